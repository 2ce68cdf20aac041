#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/content/AbilityData.h"
#include "game/economy/Character.h"
#include "game/base/Utilities.h"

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

// The scores of one ability: one value per candidate target, with that target's battle position
// (none for the single 0 of an ability without a usable target).
struct AIValueList {
    std::vector<double> values;
    std::vector<std::optional<int>> targetIds;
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
    // An actor without abilities (or an AI that is no Combatant) gets an empty answer and no draw.
    // Nothing of the battle is changed; only the AI logger is written.
    AIDecision checkDecision(const std::vector<Combatant*>& enemies, const std::vector<Combatant*>& allies,
                             const AIContext& context);

    // ---- The steps of a decision, in the order they run ----

    // The positions in abilityList worth scoring: the first alone while silenced, otherwise all.
    std::vector<std::size_t> silenceCheck() const;
    // The scores of one ability against its candidate targets: weights for a single-target ability;
    // for an area ability the first entry is the weight of the mean and the rest stay raw values.
    AIValueList checkAbilityValues(const Ability& ability, const std::vector<Combatant*>& enemies,
                                   const AIContext& context);
    // True when the actor has the mana the ability costs.
    bool checkMana(const Ability& ability) const;
    // The factor every effect's value is multiplied by: 1 for an enemy; for a hero it grows with
    // the stage reached and is highest in a boss battle.
    double getManaMod(const AIContext& context) const;
    // One weighted draw over the list: the target and the value that stands for the ability.
    AIDecision sortAbilityValues(const AIValueList& valueList) const;
    // One weighted draw over the abilities' weights; abilityID is the position among `choices`.
    AIDecision makeFinalDecision(const std::vector<AIDecision>& choices) const;

    // Who the ability may be aimed at: the actor for "Self", the taunt and fade rules over the
    // enemies for "Enemy", the whole own side for "Ally", nobody for any other kind.
    std::vector<Combatant*> getTargets(const Ability& ability, const std::vector<Combatant*>& enemies);
    // The members holding "Taunt"; empty when none does.
    static std::vector<Combatant*> tauntCheck(const std::vector<Combatant*>& side);
    // The members not holding "Fade", or the whole side when every one fades.
    static std::vector<Combatant*> fadeCheck(const std::vector<Combatant*>& side);

    // The value of the ability on one target: the product of each effect's value times manaMod.
    double getValues(const Ability& ability, const Combatant& target, double manaMod) const;
    // A strike followed by a lowering of the defence it meets: the strike itself is left unscored.
    static bool checkForAttackDebuff(const Ability& ability);
    // The product of the values (1 for none).
    static double compileValueMods(const std::vector<double>& values);
    // The mean of the values (0 for none).
    static double compileAOEValueMods(const std::vector<double>& values);
    // 100 * value ^ AILv, held within 0 and 10000 and rounded half up.
    double finalCompile(double value) const;

    // The value of one effect on the target, by the effect's kind. An unscored kind is worth 1 and
    // prints a warning.
    double getValueMod(const EffectEntry& effect, const Combatant& target) const;
    // Power of the actor against its level's average, times the target's defence against its
    // average, times the target's health part.
    double checkDmgValue(const EffectEntry& effect, const Combatant& target) const;
    // maxHP / hp: 1 at full health, larger as the target weakens.
    static double checkHpValue(const Combatant& target);
    // The average of a stat at the combatant's level, from the "Average" row of the hero classes
    // for a hero and of the enemies for anyone else; 0 for a stat those rows do not hold.
    static double getStatAverage(const Combatant& combatant, const std::string& stat);
    // 0 at full health, rising from just above 0.2 to about 3 as hit points run out.
    static double checkHealValue(const Combatant& target);
    // The target's stat against its average; 0 when its buff of that stat is already at +2 or -2.
    static double checkBuffValue(const EffectEntry& effect, const Combatant& target);
    // The tier of the target's buff of that stat; none when it holds none.
    static std::optional<int> lookForBuff(const Combatant& target, const std::string& stat);
    double checkMpStealValue(const EffectEntry& effect, const Combatant& target) const;
    double checkStatusValue(const EffectEntry& effect, const Combatant& target) const;

    double checkDefendValue(const Combatant& target) const;
    double checkBlockValue() const;
    double checkProtectValue() const;
    static double checkPoisonValue(const Combatant& target);
    static double checkBleedValue(const Combatant& target);
    double checkTauntValue() const;
    static double checkStunValue(const Combatant& target);
    static double checkSilenceValue(const Combatant& target);
    double checkFadeValue(const Combatant& target) const;

private:
    // This object as the combatant it always is in a battle.
    const Combatant& actor() const;
    Combatant& actor();
    // True when `allies` holds nobody but the actor.
    bool isLastOfSide() const;
};

} // namespace game
