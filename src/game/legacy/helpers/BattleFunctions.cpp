/*
 * Scales speed along a line: 0 gives 10, 50 gives 20.
 */
#include "game/legacy/helpers/BattleFunctions.h"

namespace game::legacy {

double calcRealSpeed(double baseSpeed) {
    return ((3.0 - 1.0) / (100.0 - 0.0) * baseSpeed + 1) * 10;
}

} // namespace game::legacy
