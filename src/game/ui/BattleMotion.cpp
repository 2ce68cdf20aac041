#include "game/ui/BattleMotion.h"

#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"

namespace game {

double battleSpeed() {
    auto* shell = Shell::currentPtr();
    if (!shell || !shell->world.Game) return 0.1;
    return shell->world.Game->animationSpeedMod;
}

} // namespace game
