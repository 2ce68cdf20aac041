#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/system/Json.h"

namespace engine {
class Group;
struct TouchEvent;
} // namespace engine

namespace game {

class SkillIconGroup;

// One row of the ability or passive table; names its tiers and gives its saved record.
class Skill {
public:
    explicit Skill(std::string name);
    virtual ~Skill() = default;

    std::string name;
    std::string skillType;
    int level = 1;
    std::string parent;
    std::string image;

    std::string getImage() const;
    // parent + tier suffix for levels 1 to 5; the family name alone otherwise
    std::string getNewName(int newLevel = 1) const;
    // "I", " II" ... " VII"; none outside 1 to 7
    static std::optional<std::string> getNumeral(int level);
    engine::Json getSaveData() const;

    // Gets every touch phase of the icon's button; true claims the touch.
    using SkillAction = std::function<bool(engine::TouchEvent&)>;
    // The icon group last built by newIcon.
    std::shared_ptr<SkillIconGroup> skillGroup;
    // The 72-unit icon at (x, y) in group: picture, an ability's mana bubble and, with an action, a
    // touch button carrying id, isPassive, xReal and yReal. Also kept in skillGroup.
    std::shared_ptr<SkillIconGroup> newIcon(int id, float x, float y, bool isPassive, SkillAction action,
                                            engine::Group* group);
    // The description panel at (x, y) in group: the name over the two description lines.
    std::shared_ptr<engine::Group> newSkillDesc(float x, float y, engine::Group* group);

    // The number in the icon's mana bubble; a skill without a cost shows no bubble.
    virtual std::optional<int> manaCost() const { return std::nullopt; }
    // The description panel's two lines; by default those of the skill's row.
    virtual std::pair<std::string, std::string> descLines() const;
};

} // namespace game
