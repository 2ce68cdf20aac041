#pragma once
#include <optional>
#include <vector>

#include "engine/system/Json.h"
#include "game/economy/Character.h"
#include "game/frame/Utilities.h"

namespace game {

class Combatant;
class Ability;

// What the combat engine tells the AI about the battle of one decision.
struct AIContext {
    bool isHero = false;
    int currentStage = 1;
    int maxStage = 1;
    bool isBoss = false;  // hero actors only
    bool isElite = false; // hero actors only
};

// Chooses ability and target for every combatant the player does not steer, by scored and weighted
// draws. Base of Combatant, so every hero and enemy has one.
class AI : public Character {
public:
    AI() = default;
    explicit AI(const engine::Json& params);

    int AILv = 1;
    // The own side given to the current decision (replaced at each decision).
    std::vector<Combatant*> allies;
    int numSinceAttack = 0, numSinceSkill = 0, numSinceDefend = 0;

    // enemies: the living other side; allies: the living own side, the actor included. The actor is
    // this object, which must be a Combatant. Makes one draw per candidate ability, then one more.
    // The answer: abilityValue = the chosen ability's weight, targetID = the battle position (`id`)
    // of its target (none when it had no candidate), abilityID = its 0-based index in abilityList.
    AIDecision checkDecision(const std::vector<Combatant*>& enemies, const std::vector<Combatant*>& allies,
                           const AIContext& context);
};

} // namespace game
