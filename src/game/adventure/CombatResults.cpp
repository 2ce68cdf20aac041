/*
 * Clears or tests one action's outcome; isEmpty() needs all four lists empty and all nine flags
 * false.
 */
#include "game/adventure/CombatResults.h"

namespace game {

void CombatResults::reset() {
    *this = CombatResults{};
}

bool CombatResults::isEmpty() const {
    return dmg.empty() && heal.empty() && buff.empty() && status.empty() && !defended && !blocked &&
           !protected_ && !evaded && !crit && !missed && !deflected && !resisted && !dodged;
}

} // namespace game
