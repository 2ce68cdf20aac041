#include "game/adventure/Buff.h"

#include <algorithm>

#include "game/base/RecordFields.h"
#include "game/base/Utilities.h"

namespace game {

namespace {
// Buffs last some turns of a battle; a saved duration past this is none a battle gave.
constexpr int DURATION_BOUND = 1000000;
} // namespace

Buff::Buff(const engine::Json& entry)
    : type(entry.contains("type") ? textAt(entry, "type") : std::string("Stat Buff")), stat(textAt(entry, "stat")),
      tier(wholeAt<int>(entry, "tier", -2, 2).value_or(0)),
      duration(wholeAt<int>(entry, "duration", -DURATION_BOUND, DURATION_BOUND).value_or(0)) {}

int Buff::addBuff(double unbuffed) const {
    return static_cast<int>(mathRound(getTier() * unbuffed));
}

void Buff::compileBuff(const engine::Json& entry) {
    // A step of more than four tiers lands at a bound from any tier.
    tier = std::clamp(tier + wholeAt<int>(entry, "tier", -4, 4).value_or(0), -2, 2);
    duration = wholeAt<int>(entry, "duration", -DURATION_BOUND, DURATION_BOUND).value_or(duration);
}

double Buff::getTier() const {
    return 1.0 + 0.25 * std::clamp(tier, -2, 2);
}

engine::Json Buff::getSaveData() const {
    return engine::Json{{"type", type}, {"stat", stat}, {"tier", tier}, {"duration", duration}};
}

} // namespace game
