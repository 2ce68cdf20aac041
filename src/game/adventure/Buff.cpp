#include "game/adventure/Buff.h"

#include <algorithm>

#include "game/base/Utilities.h"

namespace game {

Buff::Buff(const engine::Json& entry)
    : type(entry.value("type", std::string("Stat Buff"))), stat(entry.value("stat", std::string())),
      tier(std::clamp(entry.value("tier", 0), -2, 2)), duration(entry.value("duration", 0)) {}

int Buff::addBuff(double unbuffed) const {
    return static_cast<int>(mathRound(getTier() * unbuffed));
}

void Buff::compileBuff(const engine::Json& entry) {
    tier = std::clamp(tier + entry.value("tier", 0), -2, 2);
    duration = entry.value("duration", duration);
}

double Buff::getTier() const {
    return 1.0 + 0.25 * std::clamp(tier, -2, 2);
}

engine::Json Buff::getSaveData() const {
    return engine::Json{{"type", type}, {"stat", stat}, {"tier", tier}, {"duration", duration}};
}

} // namespace game
