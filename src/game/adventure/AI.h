#pragma once
#include "engine/system/Json.h"
#include "game/economy/Character.h"

namespace game {

// The battle AI that plays enemies and auto-battling heroes. For now only the link between Character
// and Combatant: the decision logic of the battle AI will be filled in here.
class AI : public Character {
public:
    AI() = default;
    explicit AI(const engine::Json& params);
};

} // namespace game
