#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/system/Json.h"

namespace engine {
class Group;
}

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
};

} // namespace game
