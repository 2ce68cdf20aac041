#include "game/adventure/ActionResult.h"

#include <stdexcept>

#include "game/adventure/Combatant.h"

namespace game {

namespace {
const ActionResult::Params& checked(const ActionResult::Params& params) {
    if (!params.move || !params.attacker || params.defenderArray.empty())
        throw std::invalid_argument("an action needs a move, an attacker and a defender");
    for (const Combatant* defender : params.defenderArray)
        if (!defender) throw std::invalid_argument("an action was given an empty defender");
    return params;
}
} // namespace

ActionResult::ActionResult(const Params& params)
    : move(*checked(params).move), attacker(*params.attacker), defenderArray(params.defenderArray),
      isForDisplay(params.isForDisplay) {}

bool ActionResult::checkEffectTrigger(const std::string&, const std::string&) {
    return false;
}

} // namespace game
