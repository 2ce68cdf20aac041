#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/adventure/Skill.h"
#include "game/content/AbilityData.h"

namespace game {

// An active battle skill, copied from its abilityData row.
class Ability : public Skill {
public:
    // Throws engine::Error when the name has no row.
    explicit Ability(const std::string& name);
    explicit Ability(const engine::Json& record);
    explicit Ability(const char* name) : Ability(std::string(name)) {}

    std::string desc1, desc2;
    std::string target;
    int mana = 0;
    double turnMeter = 0;
    std::string moveAnim;
    std::optional<std::vector<std::string>> targetAnim, selfAnim;
    std::optional<std::string> check;
    std::optional<std::vector<EffectEntry>> targetEffects, selfEffects;
    bool aoe = false;

    std::optional<int> manaCost() const override { return mana; }
    std::pair<std::string, std::string> descLines() const override { return {desc1, desc2}; }
};

} // namespace game
