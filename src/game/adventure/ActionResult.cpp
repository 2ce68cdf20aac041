/*
 * Works out, within the constructor, what one move does to its attacker and defenders. The outcome
 * gathers in the `results` of each combatant as lists of damage, heal, buff and status entries
 * plus flags; cures, used-up statuses and turn speed act on the combatants directly. Misses and
 * evasions first shrink targetArray, then the move's own effects are entered, then passives and
 * held statuses react to them, and last come the deflect and resist halvings. Damage amounts are
 * negative and heals positive, which lets the two be added up. For display the random draws and
 * the direct changes are left out.
 */
#include "game/adventure/ActionResult.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/system/Random.h"
#include "game/adventure/Combatant.h"
#include "game/base/RecordFields.h"
#include "game/base/Utilities.h"

namespace game {

namespace {

// The constructor's member initialisers dereference these pointers, so this test sits inside the
// initialiser of `move`, which has to stay the first of them to run. It hands its argument back to
// make that possible.
const ActionResult::Params& checked(const ActionResult::Params& params) {
    if (!params.move || !params.attacker || params.defenderArray.empty())
        throw std::invalid_argument("an action needs a move, an attacker and a defender");
    for (const Combatant* defender : params.defenderArray)
        if (!defender) throw std::invalid_argument("an action was given an empty defender");
    return params;
}

// Static, because callers keep a reference to the list after this returns.
const std::vector<EffectEntry>& noEffects() {
    static const std::vector<EffectEntry> none;
    return none;
}

// An absent key, false, zero and a value that is neither boolean nor number all count as not set,
// so the text "true" does not switch a flag on.
bool isSet(const EffectEntry& entry, const char* key) {
    if (!entry.is_object()) return false;
    auto it = entry.find(key);
    if (it == entry.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    return it->is_number() && it->get<double>() != 0;
}

// Amounts are whole numbers after rounding; a defence that breaks the formula must not turn into an
// out-of-range conversion.
int whole(double x) {
    // std::clamp cannot repair a NaN, and converting one to int is undefined. Infinities become 0
    // here as well, not the limit.
    if (!std::isfinite(x)) return 0;
    constexpr double LIMIT = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(x, -LIMIT, LIMIT));
}

// These groups serve the triggers, not the damage formula: "True Physical Skill" wakes a "Physical
// Damage" trigger although its amount may be entered as trueDmg.
const std::vector<std::string>& physicalGroup() {
    static const std::vector<std::string> kinds = {"Basic Attack", "Physical Damage", "Physical Skill",
                                                   "True Physical Skill"};
    return kinds;
}
const std::vector<std::string>& magicalGroup() {
    static const std::vector<std::string> kinds = {"Magical Damage", "Magical Skill", "True Magical Skill"};
    return kinds;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The attacker and the defenders for which takenOut is false. Each defender is asked once, in
// order, before the caller's list is replaced.
template <class Pred>
std::vector<Combatant*> withoutDefenders(const std::vector<Combatant*>& targets, Pred takenOut) {
    // The first entry is the attacker and is kept without being asked, so the list must not be
    // empty and position 1 keeps its meaning.
    std::vector<Combatant*> remaining{targets.front()};
    for (std::size_t i = 1; i < targets.size(); ++i)
        if (!takenOut(*targets[i])) remaining.push_back(targets[i]);
    return remaining;
}

// Halves every amount of that kind; true when there was one.
bool halveDamage(CombatResults& results, const char* kind) {
    // An entry of that kind counts even when its amount is 0, so the caller's flag tells that the
    // kind occurred, not that anything was saved. -80 becomes -40.
    bool any = false;
    for (auto& damage : results.dmg) {
        if (auto amount = numberAt(damage, kind)) {
            damage[kind] = whole(mathRound(*amount / 2));
            any = true;
        }
    }
    return any;
}

} // namespace

ActionResult::ActionResult(const Params& params)
    : move(*checked(params).move), attacker(*params.attacker), defenderArray(params.defenderArray),
      isForDisplay(params.isForDisplay) {
    // Positions used throughout are 1-based: 1 is the attacker, 2 and up are the defenders still
    // in play. defenderArray keeps the full list the move was aimed at.
    targetArray.push_back(&attacker);
    targetArray.insert(targetArray.end(), defenderArray.begin(), defenderArray.end());
    // These rolls come before any effect: effects reach just the defenders left in targetArray,
    // and calculateDamage reads the crit flag.
    if (!isForDisplay) {
        checkForMiss();
        checkForEvade();
        checkForCrit();
    }
    // The order matters: passives and statuses such as "Dmg Mod", "Lifesteal" and "Reflect" work
    // on damage entries that must already be there.
    getInitialResults();
    getPassiveResults();
    getStatusResults();
    // These halvings come after the last compile, when each combatant has at most one entry per
    // damage kind, and they depend on the blocked, protected and defended flags set by getDmgMod.
    if (!isForDisplay) {
        checkForDeflect();
        checkForResist();
        addTurnMeter();
    }
}

// ---- Positions and the move -------------------------------------------------------------------

Combatant* ActionResult::at(std::size_t position) const {
    // Position 0 and positions past the end give null, which getEffect, getPassives and
    // getStatuses rely on to skip them.
    if (position < 1 || position > targetArray.size()) return nullptr;
    return targetArray[position - 1];
}

const std::vector<EffectEntry>& ActionResult::targetEffects() const {
    return move.targetEffects ? *move.targetEffects : noEffects();
}

const std::vector<EffectEntry>& ActionResult::selfEffects() const {
    return move.selfEffects ? *move.selfEffects : noEffects();
}

// Each focus level adds half of the base power: level 0 gives 1, level 1 gives 1.5, level 2 gives
// 2.
double ActionResult::focusFactor() const {
    return 1 + attacker.focusLv / 2.0;
}

// ---- Rolls before the effects -----------------------------------------------------------------

void ActionResult::checkForMiss() {
    // Combatants of the same type cannot miss or evade each other, and no draw is made for them.
    // Only the first defender's type is looked at, so it stands for the whole group.
    if (!hasDefender() || attacker.type == at(2)->type) return;
    targetArray = withoutDefenders(targetArray, [&](Combatant& defender) {
        // The chance in percent is 5 plus the levels the defender is ahead, capped at 20, less the
        // attacker's focus. A defender 3 levels above an attacker with focusLv 1 gives 8 - 1 = 7,
        // so a roll of 1 to 7 misses. A defender of lower level does not reduce the 5.
        const int gap = std::max(0, defender.level - attacker.level);
        const int chance = std::min(5 + gap, 20) - attacker.focusLv;
        if (engine::Random::between(1, 100) > chance) return false;
        defender.results.missed = true;
        return true;
    });
}

void ActionResult::checkForEvade() {
    // Works on the list checkForMiss left, so a defender already missed makes no evade draw.
    if (!hasDefender() || attacker.type == at(2)->type) return;
    targetArray = withoutDefenders(targetArray, [](Combatant& defender) {
        if (static_cast<double>(engine::Random::between(1, 100)) > defender.evade) return false;
        defender.results.evaded = true;
        return true;
    });
}

void ActionResult::checkForCrit() {
    // The draw is made even when "100 Crit" settles the matter, which keeps the sequence of draws
    // the same. One result holds for the whole action, and only the first target effect's "mod" is
    // read.
    const bool rolled = static_cast<double>(engine::Random::between(1, 100)) <= attacker.crit;
    const bool always = !targetEffects().empty() && textAt(targetEffects().front(), "mod") == "100 Crit";
    crit = rolled || always;
}

// ---- The three passes ---------------------------------------------------------------------------

void ActionResult::getInitialResults() {
    // Each effect goes over all remaining defenders before the next one starts, so a later effect
    // finds the entries of the earlier ones. Once everybody has missed or evaded, only the self
    // effects are left to apply.
    for (const EffectEntry& effect : targetEffects())
        for (std::size_t position = 2; position <= targetArray.size(); ++position)
            getEffect(effect, position, false);
    for (const EffectEntry& effect : selfEffects())
        getEffect(effect, 1, true);
}

void ActionResult::getPassiveResults() {
    walkChecks(&ActionResult::getPassives);
}

void ActionResult::getStatusResults() {
    walkChecks(&ActionResult::getStatuses);
}

// Tells the holders what happened, effect by effect. Each remaining defender is asked about
// "<type> Hit", the attacker once per effect about "<type> Use", however many defenders there are.
// For a self effect the attacker is both sides and is asked both.
void ActionResult::walkChecks(Consult consult) {
    for (const EffectEntry& effect : targetEffects()) {
        const std::string kind = textAt(effect, "type");
        for (std::size_t position = 2; position <= targetArray.size(); ++position)
            (this->*consult)(position, kind + " Hit");
        (this->*consult)(1, kind + " Use");
    }
    for (const EffectEntry& effect : selfEffects()) {
        const std::string kind = textAt(effect, "type");
        (this->*consult)(1, kind + " Hit");
        (this->*consult)(1, kind + " Use");
    }
    // Merging waits for the end of the walk so that reactions see the separate entries. It closes
    // the passive walk and the status walk alike, so statuses start from the amounts the passive
    // walk compiled, and those are compiled again with whatever the statuses add.
    compileResults();
}

// An effect that names no target lands on its holder, so it is treated as a self effect and its
// duration gets the extra turn.
bool ActionResult::selfPassiveCheck(const EffectEntry& effect) {
    return textAt(effect, "target").empty();
}

void ActionResult::getPassives(std::size_t position, const std::string& check) {
    Combatant* holder = at(position);
    if (!holder) return;
    // The walk runs over a copy, so a change to the holder's list while an effect is applied
    // cannot disturb the loop.
    const auto passives = holder->passiveList;
    for (const auto& passive : passives)
        if (passive && checkEffectTrigger(passive->trigger, check))
            getEffect(passive->effect, position, selfPassiveCheck(passive->effect));
}

void ActionResult::getStatuses(std::size_t position, const std::string& check) {
    Combatant* holder = at(position);
    if (!holder) return;
    // The walk runs over the statuses held when it starts: a cure fired by one of them may remove
    // others from the live list meanwhile.
    const std::vector<Status> held = holder->statusList;
    // Holds indexes into `held`, not into the live list, which may shrink while effects are
    // applied.
    std::vector<std::size_t> fired;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (!checkEffectTrigger(held[i].trigger, check)) continue;
        fired.push_back(i);
        getEffect(held[i].effect, position, selfPassiveCheck(held[i].effect));
    }
    // A preview reads the statuses' effects but uses none of them up.
    if (isForDisplay) return;
    // Each fired status is used once, found again by what it is rather than where it stood: the
    // highest first, so a status used up and removed moves none of the ones still to be used. A status
    // is known by its name and how many of that name stand before it.
    for (auto it = fired.rbegin(); it != fired.rend(); ++it) {
        // With Poison, Mend, Poison held and both Poisons fired, index 2 comes first: one Poison
        // stands before it, so its rank is 1 and the second live Poison is used. Index 0 then has
        // rank 0 and finds the first. A status no longer in the live list is simply not found.
        const std::string& name = held[*it].name;
        const auto rank = std::count_if(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(*it),
                                        [&](const Status& s) { return s.name == name; });
        std::ptrdiff_t seen = 0;
        for (std::size_t live = 0; live < holder->statusList.size(); ++live) {
            if (holder->statusList[live].name != name) continue;
            // The loop has to stop right after statusProc, since that call may have removed the
            // entry and shifted the rest.
            if (seen++ == rank) {
                holder->statusProc(live);
                break;
            }
        }
    }
}

// Both texts end in a four-character tag that must agree before a group is considered. The trigger
// "Physical Damage Hit" answers the check "Basic Attack Hit", because "Basic Attack" is in the
// physical group, but not "Basic Attack Use". Triggers outside the three groups need the exact
// text.
bool ActionResult::checkEffectTrigger(const std::string& trigger, const std::string& check) {
    constexpr std::size_t TAG = 4;
    if (check.size() < TAG) return false;
    const std::string tag = check.substr(check.size() - TAG);
    if (tag != " Hit" && tag != " Use") return false;
    if (trigger.size() > TAG && trigger.substr(trigger.size() - TAG) == tag) {
        const std::string group = trigger.substr(0, trigger.size() - TAG);
        const std::string kind = check.substr(0, check.size() - TAG);
        if (group == "Damage") return isDamageKind(kind);
        if (group == "Physical Damage") return contains(physicalGroup(), kind);
        if (group == "Magical Damage") return contains(magicalGroup(), kind);
    }
    return trigger == check;
}

// ---- Effects ------------------------------------------------------------------------------------

void ActionResult::getEffect(const EffectEntry& entry, std::size_t position, bool isSelfEffect) {
    // `position` is the one the effect comes from: the holder for a passive or status, the
    // defender or attacker for the move's own effects. The first four kinds translate it into a
    // receiver through getTargets. "Lifesteal" and "Reflect" pay into the attacker's results
    // whoever holds them, while "Dmg Mod" and "Mana Steal" stay with `position`.
    if (!entry.is_object() || entry.empty() || !at(position)) return;
    const std::string kind = textAt(entry, "type");
    if (isDamageKind(kind)) {
        if (auto receiver = getTargets(entry, position)) getDamage(entry, *at(*receiver));
    } else if (kind == "Heal Skill") {
        if (auto receiver = getTargets(entry, position)) getHeal(entry, *at(*receiver));
    } else if (kind == "Stat Buff") {
        if (auto receiver = getTargets(entry, position)) getStatBuff(entry, *at(*receiver), isSelfEffect);
    } else if (kind == "Status Effect") {
        if (auto receiver = getTargets(entry, position)) getStatusEffect(entry, *at(*receiver), isSelfEffect);
    } else if (kind == "Lifesteal") {
        getLifesteal(entry);
    } else if (kind == "Reflect") {
        getReflect(entry);
    } else if (kind == "Dmg Mod") {
        getDmgMod(entry, position);
    } else if (kind == "Mana Steal") {
        getManaSteal(entry, position);
    }
    // "Heal Mod" and unknown kinds change nothing.
}

// "Defender" means the first defender still in play, not all of them, and none when nobody is
// left. Any other non-empty text means the attacker.
std::optional<std::size_t> ActionResult::getTargets(const EffectEntry& entry, std::size_t position) const {
    const std::string target = textAt(entry, "target");
    if (target.empty()) return position;
    if (target == "Defender") return hasDefender() ? std::optional<std::size_t>(2) : std::nullopt;
    return 1;
}

void ActionResult::getDamage(const EffectEntry& entry, Combatant& receiver) {
    if (auto damage = calculateDamage(entry, receiver))
        receiver.results.dmg.push_back(engine::Json{{damage->kind, damage->amount}});
}

// Gives the modifier that replaces the ordinary one when its condition holds: "Ambush" at full
// health, "Execute" at half health or less, so at 50 of 100 hit points. Without a result, also
// when the entry lacks that number, the ordinary modifier stays in force.
std::optional<double> ActionResult::getSpecialCheck(const EffectEntry& entry,
                                                    const Combatant& receiver) const {
    const std::string check = textAt(entry, "check");
    if (check == "Ambush" && receiver.hp == receiver.maxHP) return numberAt(entry, "ambushMod");
    if (check == "Execute" && receiver.hp <= mathRound(receiver.maxHP / 2.0))
        return numberAt(entry, "executeMod");
    return std::nullopt;
}

// Power and level are the attacker's whoever holds the effect; only defence and level difference
// come from the receiver. The first modifier key found, in the order of the branches, decides the
// formula and the damage kind. An entry with none of them yields no amount.
std::optional<ActionResult::DamageAmount> ActionResult::calculateDamage(const EffectEntry& entry,
                                                                        Combatant& receiver) {
    const Combatant& a = attacker;
    double critical = 1;
    if (crit) {
        // critDmg adds to a fixed 1.25, so 0.25 makes a critical hit worth 1.5 times.
        critical = 1.25 + a.critDmg;
        receiver.results.crit = true;
    }
    const std::optional<double> special = getSpecialCheck(entry, receiver);
    const double c1 = 50 + 4.0 * a.level;
    const double c2 = 50 + 2.0 * a.level;
    // A receiver far below the attacker counts as at most 5 levels lower; there is no cap upwards.
    const double levelDifference = std::max(receiver.level - a.level, -5);
    const double base = numberAt(entry, "baseDamage").value_or(0);
    const double physicalPower = (a.atk + base) * focusFactor();
    const double magicalPower = (a.matk + base) * focusFactor();
    // The penetration value multiplies the defence, so 1 lets it count in full and a smaller
    // number ignores part of it.
    const double physicalRatio = c1 / (c2 + receiver.def * a.amrPen);
    const double magicalRatio = c1 / (c2 + receiver.mdef * a.magPen);

    double total = 0;
    double ratio = 1;
    const char* kind = nullptr;
    // A flat amount takes no power, focus or special modifier, but the critical factor and the
    // magical defence still apply. It must be positive in the entry, since the sign is turned at
    // the end.
    if (auto flat = numberAt(entry, "magicalDmg")) {
        total = *flat * critical;
        ratio = magicalRatio;
        kind = "magicalDmg";
    } else if (auto mod = numberAt(entry, "physicalMod")) {
        total = physicalPower * special.value_or(*mod) * critical;
        ratio = physicalRatio;
        kind = "physicalDmg";
    } else if (auto mod = numberAt(entry, "magicalMod")) {
        total = magicalPower * special.value_or(*mod) * critical;
        ratio = magicalRatio;
        kind = "magicalDmg";
    } else if (auto mod = numberAt(entry, "truePhysicalMod")) {
        total = physicalPower * special.value_or(*mod) * critical;
        kind = "trueDmg";
    } else if (auto mod = numberAt(entry, "trueMagicalMod")) {
        total = magicalPower * special.value_or(*mod) * critical;
        kind = "trueDmg";
    } else if (auto mod = numberAt(entry, "missingHpMod")) {
        // Grows with the attacker's own lost hit points, not with the receiver's.
        total = (a.maxHP - a.hp + base) * *mod * critical;
        ratio = physicalRatio;
        kind = "physicalDmg";
    } else {
        return std::nullopt;
    }
    // At attacker level 10, defence 50 and penetration 1 the ratio is 90 / 120 = 0.75, so 25
    // percent is taken off and a total of 200 becomes 150. A receiver 4 levels higher raises the
    // 25 to 30, leaving 140. True damage keeps ratio 1, hence a reduction of 0 that no level
    // difference can change.
    const double flip = mathRound(100 - 100 * ratio);
    const double reduction = mathRound(flip * (1 + 0.05 * levelDifference));
    const double damage = mathRound((100 - reduction) / 100 * total);
    // Stored negative. A reduction beyond 100 percent gives 0, never a heal.
    return DamageAmount{kind, damage > 0 ? whole(-damage) : 0};
}

// All amounts scale with the attacker's stats, even when somebody else receives the heal. The base
// is added after focus and healPotency, which therefore do not enlarge it: matk 40, modifier 1.5,
// potency 1, no focus and base 10 give 70. "missingMpMod" restores mana, so it is entered as
// refreshAmnt.
void ActionResult::getHeal(const EffectEntry& entry, Combatant& receiver) {
    const Combatant& a = attacker;
    const double base = numberAt(entry, "baseHeal").value_or(0);
    std::optional<engine::Json> heal;
    if (auto mod = numberAt(entry, "physicalMod")) {
        heal =
            engine::Json{{"healAmnt", whole(mathRound(a.atk * focusFactor() * *mod * a.healPotency) + base)}};
    } else if (auto mod = numberAt(entry, "magicalMod")) {
        heal = engine::Json{
            {"healAmnt", whole(mathRound(a.matk * focusFactor() * *mod * a.healPotency) + base)}};
    } else if (auto mod = numberAt(entry, "missingHpMod")) {
        heal = engine::Json{{"healAmnt", whole(mathRound((a.maxHP - a.hp) * *mod * a.healPotency) + base)}};
    } else if (auto mod = numberAt(entry, "missingMpMod")) {
        heal =
            engine::Json{{"refreshAmnt", whole(mathRound((a.maxMP - a.mp) * *mod * a.healPotency) + base)}};
    }
    if (heal) receiver.results.heal.push_back(std::move(*heal));
    // At once, so the negative effects go before anything this action gives is applied.
    if (!isForDisplay && isSet(entry, "cure")) receiver.removeNegativeEffects();
}

void ActionResult::getStatBuff(const EffectEntry& entry, Combatant& receiver, bool isSelfEffect) {
    // The change is made on a copy because the entry belongs to the move, passive or status and
    // will be read again.
    EffectEntry copy = entry;
    if (auto duration = numberAt(entry, "duration")) {
        double lasting = *duration;
        // A buff on oneself counts down at the end of this very turn: one more keeps its full length.
        if (!isForDisplay && isSelfEffect) lasting += 1;
        // A duration of 3 on oneself with focusLv 1 is entered as 3 + 1 + 1 = 5, and a preview
        // shows 4. An entry without a duration passes through unchanged.
        lasting += attacker.focusLv;
        // Durations and mana amounts stay whole in the records when they are whole.
        copy["duration"] = engine::wholeNumbersAsIntegers(lasting);
    }
    receiver.results.buff.push_back(std::move(copy));
}

void ActionResult::getStatusEffect(const EffectEntry& entry, Combatant& receiver, bool isSelfEffect) {
    EffectEntry copy = entry;
    std::optional<double> duration = numberAt(entry, "duration");
    if (duration && !isForDisplay && isSelfEffect) *duration += 1;
    const std::string name = textAt(entry, "status");
    const double magicalMod = numberAt(entry, "magicalMod").value_or(0);
    if (name == "Poison" || name == "Bleed") {
        // Fixed now, with this moment's power, focus, critical factor and defence.
        const auto damage = calculateDamage(entry, receiver);
        // The amount is negative like other damage, and 0 when the entry holds no damage modifier.
        copy[name == "Poison" ? "magicalDmg" : "physicalDmg"] = damage ? damage->amount : 0;
    } else if (name == "Mend") {
        copy["healAmnt"] = whole(mathRound(attacker.matk * focusFactor() * magicalMod));
    } else if (name == "Refresh") {
        if (auto amount = numberAt(entry, "refreshAmnt"))
            copy["refreshAmnt"] = engine::wholeNumbersAsIntegers(*amount);
    } else if (name == "Enchant Weapon" || name == "Enchant Armor" || name == "Dread Spikes") {
        // Builds a nested effect with a flat positive amount, the form calculateDamage takes in
        // its magicalDmg branch. The power is fixed now without the focus factor; for these three
        // statuses focus lengthens the duration instead.
        copy["effect"] = engine::Json{{"type", "Magical Damage"},
                                      {"magicalDmg", whole(mathRound(attacker.matk * magicalMod))},
                                      {"target", name == "Enchant Weapon" ? "Defender" : "Attacker"}};
        if (duration) *duration += attacker.focusLv;
    }
    if (duration) copy["duration"] = engine::wholeNumbersAsIntegers(*duration);
    receiver.results.status.push_back(std::move(copy));
}

void ActionResult::getLifesteal(const EffectEntry& entry) {
    if (!hasDefender()) return;
    // Damage is negative, hence the fabs on the result. In battle all entries of that kind over
    // the remaining defenders count: -80 and -40 with a modifier of 0.25 heal 30. A preview looks
    // at the first defender's first entry alone.
    auto dealt = [&](const char* kind) {
        if (isForDisplay) {
            const auto& first = at(2)->results.dmg;
            return first.empty() ? 0.0 : numberAt(first.front(), kind).value_or(0);
        }
        double sum = 0;
        for (std::size_t position = 2; position <= targetArray.size(); ++position)
            for (const auto& damage : at(position)->results.dmg)
                sum += numberAt(damage, kind).value_or(0);
        return sum;
    };
    double heal = 0;
    if (auto mod = numberAt(entry, "physicalMod"))
        heal = mathRound(std::fabs(dealt("physicalDmg")) * *mod);
    else if (auto mod = numberAt(entry, "magicalMod"))
        heal = mathRound(std::fabs(dealt("magicalDmg")) * *mod);
    else
        return;
    attacker.results.heal.push_back(engine::Json{{"healAmnt", whole(heal)}});
}

void ActionResult::getReflect(const EffectEntry& entry) {
    if (isForDisplay) return;
    // The first defender the move was aimed at, whether or not it is still in play.
    const auto& taken = defenderArray.front()->results.dmg;
    const double firstPhysical = taken.empty() ? 0 : numberAt(taken.front(), "physicalDmg").value_or(0);
    const double firstMagical = taken.empty() ? 0 : numberAt(taken.front(), "magicalDmg").value_or(0);
    double both = 0;
    for (const auto& damage : taken)
        both += numberAt(damage, "physicalDmg").value_or(0) + numberAt(damage, "magicalDmg").value_or(0);
    // The amounts read are already negative and keep their sign, so they enter the attacker's list
    // as damage. A defender that was missed has no damage, which reflects as 0.
    auto& dmg = attacker.results.dmg;
    if (auto mod = numberAt(entry, "physicalMod"))
        dmg.push_back(engine::Json{{"physicalDmg", whole(mathRound(firstPhysical * *mod))}});
    else if (auto mod = numberAt(entry, "magicalMod"))
        dmg.push_back(engine::Json{{"magicalDmg", whole(mathRound(firstMagical * *mod))}});
    else if (auto mod = numberAt(entry, "trueMod"))
        dmg.push_back(engine::Json{{"trueDmg", whole(mathRound(both * *mod))}});
}

void ActionResult::getDmgMod(const EffectEntry& entry, std::size_t position) {
    Combatant* holder = at(position);
    // Without damage there is nothing to modify, and the flags stay unset. A dodge therefore does
    // not strip the buffs and statuses of a move that deals no damage.
    if (!holder || holder->results.dmg.empty()) return;
    CombatResults& results = holder->results;
    auto scale = [&](const char* kind, double factor) {
        for (auto& damage : results.dmg)
            if (auto amount = numberAt(damage, kind)) damage[kind] = whole(mathRound(*amount * factor));
    };
    // One branch applies per entry, and its flag later rules out a roll: defended stops both
    // deflect and resist, blocked stops deflect, protected_ stops resist. None of the three
    // scalings touches trueDmg.
    if (auto mod = numberAt(entry, "dmgMod")) {
        scale("physicalDmg", *mod);
        scale("magicalDmg", *mod);
        results.defended = true;
    } else if (auto mod = numberAt(entry, "physicalMod")) {
        scale("physicalDmg", *mod);
        results.blocked = true;
    } else if (auto mod = numberAt(entry, "magicalMod")) {
        scale("magicalDmg", *mod);
        results.protected_ = true;
    } else if (isSet(entry, "dodge")) {
        // Heals already entered are kept; only what the blow would have done is dropped.
        results.dmg.clear();
        results.buff.clear();
        results.status.clear();
        results.dodged = true;
    }
}

void ActionResult::getManaSteal(const EffectEntry& entry, std::size_t position) {
    Combatant* receiver = at(position);
    if (!hasDefender() || !receiver) return;
    engine::Json mana;
    // The mana goes into the heal list as refreshAmnt of the combatant at `position`. manaStolen
    // is entered with its sign turned and manaDrained as it stands, so equal numbers move mana in
    // opposite directions.
    if (auto mod = numberAt(entry, "physicalMod")) {
        const auto& first = at(2)->results.dmg;
        const double physical = first.empty() ? 0 : numberAt(first.front(), "physicalDmg").value_or(0);
        mana = engine::Json{{"refreshAmnt", whole(mathRound(std::fabs(physical) * *mod))}};
    } else if (auto stolen = numberAt(entry, "manaStolen")) {
        mana = engine::Json{{"refreshAmnt", engine::wholeNumbersAsIntegers(-*stolen)}};
    } else if (auto drained = numberAt(entry, "manaDrained")) {
        mana = engine::Json{{"refreshAmnt", engine::wholeNumbersAsIntegers(*drained)}};
    } else {
        return;
    }
    receiver->results.heal.push_back(std::move(mana));
}

// ---- Compiling ----------------------------------------------------------------------------------

void ActionResult::compileResults() {
    // Starts at 1 because reflected damage can leave entries on the attacker too.
    for (std::size_t position = 1; position <= targetArray.size(); ++position)
        if (!at(position)->results.dmg.empty()) compileDamage(position);
}

void ActionResult::compileDamage(std::size_t position) {
    CombatResults& results = at(position)->results;
    double physical = 0, magical = 0, trueDamage = 0;
    // The flags remember which kinds occurred, so a kind reduced to 0 is still listed as 0 and can
    // be told from one that was never dealt.
    bool hasPhysical = false, hasMagical = false, hasTrue = false;
    for (const auto& damage : results.dmg) {
        if (auto amount = numberAt(damage, "physicalDmg")) {
            physical += *amount;
            hasPhysical = true;
        }
        if (auto amount = numberAt(damage, "magicalDmg")) {
            magical += *amount;
            hasMagical = true;
        }
        if (auto amount = numberAt(damage, "trueDmg")) {
            trueDamage += *amount;
            hasTrue = true;
        }
    }
    // Amounts are negative, so the factor 1.05 gives the lower bound: -100 is drawn between -105
    // and -95. A preview shows the unvaried amount.
    if (!isForDisplay) {
        // All three are drawn, whichever kinds occurred, so a replay makes the same draws.
        physical = static_cast<double>(engine::Random::between(physical * 1.05, physical * 0.95));
        magical = static_cast<double>(engine::Random::between(magical * 1.05, magical * 0.95));
        trueDamage = static_cast<double>(engine::Random::between(trueDamage * 1.05, trueDamage * 0.95));
    }
    results.dmg.clear();
    // Only the first heal entry is set against the damage, and only when it restores hit points.
    // This comes after the draws, so the varied amounts are what the heal absorbs.
    if (!results.heal.empty() && numberAt(results.heal.front(), "healAmnt")) {
        if (!offSetDmg(results.heal.front(), physical, magical, trueDamage)) results.heal.clear();
    }
    if (hasPhysical) results.dmg.push_back(engine::Json{{"physicalDmg", whole(physical)}});
    if (hasMagical) results.dmg.push_back(engine::Json{{"magicalDmg", whole(magical)}});
    if (hasTrue) results.dmg.push_back(engine::Json{{"trueDmg", whole(trueDamage)}});
}

// Lets the heal absorb physical, then magical, then true damage, carrying the remainder along. A
// heal of 50 against -30 and -10 leaves 20, then 10, and the heal becomes 10 with all damage at 0.
// Against -30 and -40 it runs out at magical -20, which stays as damage. A heal that is used up
// exactly also returns false.
bool ActionResult::offSetDmg(EffectEntry& firstHeal, double& physical, double& magical, double& trueDamage) {
    physical = *numberAt(firstHeal, "healAmnt") + physical;
    if (physical <= 0) return false;
    magical = physical + magical;
    physical = 0;
    if (magical <= 0) return false;
    trueDamage = magical + trueDamage;
    magical = 0;
    if (trueDamage <= 0) return false;
    firstHeal["healAmnt"] = whole(trueDamage);
    trueDamage = 0;
    return true;
}

// ---- Rolls after the effects --------------------------------------------------------------------

void ActionResult::checkForDeflect() {
    // Blocked or defended combatants are passed over before the draw and use none. The others draw
    // even without physical damage, but deflected is set only when there was such an entry to
    // halve.
    for (std::size_t position = 2; position <= targetArray.size(); ++position) {
        CombatResults& results = at(position)->results;
        if (results.blocked || results.defended) continue;
        if (static_cast<double>(engine::Random::between(1, 100)) > at(position)->deflect) continue;
        if (halveDamage(results, "physicalDmg")) results.deflected = true;
    }
}

void ActionResult::checkForResist() {
    // Mirrors checkForDeflect for magical damage; it is a separate loop, so all deflect draws come
    // before the first resist draw.
    for (std::size_t position = 2; position <= targetArray.size(); ++position) {
        CombatResults& results = at(position)->results;
        if (results.protected_ || results.defended) continue;
        if (static_cast<double>(engine::Random::between(1, 100)) > at(position)->resist) continue;
        if (halveDamage(results, "magicalDmg")) results.resisted = true;
    }
}

// Applied to the attacker at once, whether or not the move hit anybody.
void ActionResult::addTurnMeter() {
    attacker.turnSpd += move.turnMeter;
}

} // namespace game
