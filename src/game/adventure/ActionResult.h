#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/adventure/Ability.h"
#include "game/content/AbilityData.h"

namespace game {

class Combatant;

// Works out one use of an ability: rolls, damage, heals, buffs, statuses and the passive and status
// triggers of everyone involved. The construction does all the work and writes the outcome into the
// participants' results; the object is dropped afterwards. A preview (isForDisplay) draws nothing and
// changes nothing outside the results.
class ActionResult {
public:
    struct Params {
        const Ability* move = nullptr;
        Combatant* attacker = nullptr;
        // One combatant, or the whole living side of an area move; never changed.
        std::vector<Combatant*> defenderArray;
        bool isForDisplay = false;
    };

    // Throws std::invalid_argument when move or attacker is null or defenderArray is empty or holds a
    // null entry, instead of resolving against nothing.
    explicit ActionResult(const Params& params);

    const Ability& move;
    Combatant& attacker;
    const std::vector<Combatant*> defenderArray;
    const bool isForDisplay;
    bool crit = false;

    // Positions counted from 1 as in the rules: entry 0 is position 1 (the attacker), entry 1 is
    // position 2 (the first remaining defender) and so on.
    std::vector<Combatant*> targetArray;

    // True when trigger fires for check ("Physical Skill Hit" and the like); exposed for tests.
    static bool checkEffectTrigger(const std::string& trigger, const std::string& check);

private:
    // One damage amount and the kind of entry it goes into ("physicalDmg", "magicalDmg", "trueDmg").
    struct DamageAmount {
        const char* kind;
        int amount;
    };
    using Consult = void (ActionResult::*)(std::size_t, const std::string&);

    // The combatant at a position (from 1), or nullptr past the end.
    Combatant* at(std::size_t position) const;
    bool hasDefender() const { return targetArray.size() >= 2; }
    const std::vector<EffectEntry>& targetEffects() const;
    const std::vector<EffectEntry>& selfEffects() const;

    // The five stages, in their order.
    void checkForMiss();
    void checkForEvade();
    void checkForCrit();
    void getInitialResults();
    void getPassiveResults();
    void getStatusResults();
    void checkForDeflect();
    void checkForResist();
    void addTurnMeter();

    // The " Hit" and " Use" walk over the move's effects shared by the passive and the status pass.
    void walkChecks(Consult consult);
    void getPassives(std::size_t position, const std::string& check);
    void getStatuses(std::size_t position, const std::string& check);
    static bool selfPassiveCheck(const EffectEntry& effect);

    void getEffect(const EffectEntry& entry, std::size_t position, bool isSelfEffect);
    // The position an entry lands on; none when it names the defender and none is left.
    std::optional<std::size_t> getTargets(const EffectEntry& entry, std::size_t position) const;

    void getDamage(const EffectEntry& entry, Combatant& receiver);
    // None when the entry names no amount field.
    std::optional<DamageAmount> calculateDamage(const EffectEntry& entry, Combatant& receiver);
    std::optional<double> getSpecialCheck(const EffectEntry& entry, const Combatant& receiver) const;
    void getHeal(const EffectEntry& entry, Combatant& receiver);
    void getStatBuff(const EffectEntry& entry, Combatant& receiver, bool isSelfEffect);
    void getStatusEffect(const EffectEntry& entry, Combatant& receiver, bool isSelfEffect);
    void getLifesteal(const EffectEntry& entry);
    void getReflect(const EffectEntry& entry);
    void getDmgMod(const EffectEntry& entry, std::size_t position);
    void getManaSteal(const EffectEntry& entry, std::size_t position);

    void compileResults();
    void compileDamage(std::size_t position);
    // Nets the first heal against the compiled totals; false when nothing of the heal is left.
    static bool offSetDmg(EffectEntry& firstHeal, double& physical, double& magical, double& trueDamage);

    double focusFactor() const;
};

} // namespace game
