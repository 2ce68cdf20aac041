#pragma once
#include <optional>
#include <string>
#include <utility>

#include "engine/system/Json.h"

namespace game {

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

    // The number in the icon's mana bubble; a skill without a cost shows no bubble.
    virtual std::optional<int> manaCost() const { return std::nullopt; }
    // The description panel's two lines; by default those of the skill's row.
    virtual std::pair<std::string, std::string> descLines() const;
};

} // namespace game
