#pragma once
#include <string>

#include "game/adventure/Skill.h"
#include "game/content/PassiveData.h"

namespace game {

// An always-on skill; its stats are the row's own (shared, not copied).
class Passive : public Skill {
public:
    // Throws engine::Error("No data for passive named " + name) when the name has no row.
    explicit Passive(const std::string& name);
    explicit Passive(const engine::Json& record);
    explicit Passive(const char* name) : Passive(std::string(name)) {}

    std::string trigger;
    EffectEntry effect;
    const StatMap& stats() const { return *_stats; }

private:
    const StatMap* _stats = nullptr;
};

} // namespace game
