#include "game/adventure/AI.h"

#include "game/adventure/Combatant.h"

namespace game {

AI::AI(const engine::Json& params) : Character(params) {}

AIDecision AI::checkDecision(const std::vector<Combatant*>&, const std::vector<Combatant*>& sideAllies,
                             const AIContext&) {
    allies = sideAllies;
    AIDecision decision;
    decision.abilityID = 0;
    return decision;
}

} // namespace game
