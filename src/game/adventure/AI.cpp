/*
 * Picks an ability and a target for a combatant by two weighted random draws. checkDecision scores
 * each usable ability against its possible targets, draws one target per ability, then draws among
 * the abilities with the values those first draws returned. Scores are mostly ratios around 1 that
 * compare stats with the average for the level; they are multiplied together, raised to the power
 * AILv and capped. checkDecision stores the side's allies before scoring, because target choice
 * and several status checks read them.
 */
#include "game/adventure/AI.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "engine/system/Console.h"
#include "game/adventure/Ability.h"
#include "game/adventure/Combatant.h"
#include "game/content/EnemyData.h"
#include "game/content/HeroClassData.h"
#include "game/base/GlobalLoggers.h"
#include "game/base/RecordFields.h"

namespace game {

namespace {

// Cap on a final weight. With AILv at 2 a value of 10 reaches it: 100 * 10^2.
constexpr double MAX_WEIGHT = 10000;

// Scores divide by a target's def, mdef or hit points and by the averages of a level. Any of them at
// 0 would give an infinite score, and 0 / 0 a NaN that no clamp can hold, so a divisor at or below 0
// counts as 1, the smallest whole stat: the score stays finite, a defenceless or nearly dead target
// still ranks highest, and the weight cap does the rest.
double divisor(double x) {
    return x > 0 ? x : 1.0;
}

bool hasField(const EffectEntry& effect, const char* key) {
    // A key that is present but null counts as absent. The object test comes first, so that keys
    // are looked up only in an object.
    return effect.is_object() && effect.contains(key) && !effect[key].is_null();
}

// Works on hero and enemy rows alike, as both name their columns the same way. The level counts in
// full: base 20 with growth 3 gives 35 at level 5. An unknown stat name gives no value instead of
// a wrong one.
template <class Row> std::optional<double> averageOf(const Row& row, const std::string& stat, int level) {
    auto at = [level](double base, double growth) { return base + growth * level; };
    if (stat == "hp") return at(row.hp, row.hpPlv);
    if (stat == "mp") return at(row.mp, row.mpPlv);
    if (stat == "atk") return at(row.atk, row.atkPlv);
    if (stat == "matk") return at(row.matk, row.matkPlv);
    if (stat == "spd") return at(row.spd, row.spdPlv);
    if (stat == "def") return at(row.def, row.defPlv);
    if (stat == "mdef") return at(row.mdef, row.mdefPlv);
    return std::nullopt;
}

// hp / maxHP to one decimal, halves up.
double hpShare(const Combatant& c) {
    // A share under 0.05 rounds to 0: 4 of 100 hit points gives 0, which also zeroes the score
    // built on it.
    return mathRound(c.hp / divisor(c.maxHP), 1);
}

const std::string& abilityName(const std::shared_ptr<Ability>& ability) {
    // Static, so the reference returned for an empty slot stays valid after the call.
    static const std::string none;
    return ability ? ability->name : none;
}

} // namespace

AI::AI(const engine::Json& params) : Character(params) {}

const Combatant& AI::actor() const {
    // The reference cast throws std::bad_cast when this object is not a Combatant. checkDecision
    // tests with the pointer form first and returns an empty decision instead.
    return dynamic_cast<const Combatant&>(*this);
}

Combatant& AI::actor() {
    return dynamic_cast<Combatant&>(*this);
}

bool AI::isLastOfSide() const {
    const Combatant* me = &actor();
    // True for an empty list too, so it depends on allies having been set.
    return std::all_of(allies.begin(), allies.end(), [me](const Combatant* c) { return c == me; });
}

// ---- Decision ----

AIDecision AI::checkDecision(const std::vector<Combatant*>& enemies,
                             const std::vector<Combatant*>& sideAllies, const AIContext& context) {
    globalLoggers().aiLogger.logEvent("ai check decisions " + name);
    auto* me = dynamic_cast<Combatant*>(this);
    if (!me) return {};
    const std::vector<std::size_t> candidates = silenceCheck();
    allies = sideAllies;

    std::vector<AIValueList> valueLists;
    valueLists.reserve(candidates.size());
    for (std::size_t slot : candidates) {
        // An empty slot still adds an entry of value 0, which keeps the lists in step with
        // candidates.
        const auto& ability = me->abilityList[slot];
        valueLists.push_back(ability ? checkAbilityValues(*ability, enemies, context)
                                     : AIValueList{{0.0}, {std::nullopt}});
    }

    std::vector<AIDecision> choices;
    choices.reserve(valueLists.size());
    for (const auto& list : valueLists)
        choices.push_back(sortAbilityValues(list));

    AIDecision decision = makeFinalDecision(choices);
    if (!decision.abilityID) return {};
    // The draw yields a position among the choices; candidates turns it back into a slot of
    // abilityList.
    decision.abilityID = candidates[*decision.abilityID];
    globalLoggers().aiLogger.logEvent("ai check decisions - selected " +
                                      abilityName(me->abilityList[*decision.abilityID]));
    return decision;
}

std::vector<std::size_t> AI::silenceCheck() const {
    const Combatant& me = actor();
    if (me.abilityList.empty()) return {};
    // Silence leaves only the first slot usable.
    if (me.checkForStatus("Silence")) return {0};
    std::vector<std::size_t> slots(me.abilityList.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = i;
    return slots;
}

AIValueList AI::checkAbilityValues(const Ability& ability, const std::vector<Combatant*>& enemies,
                                   const AIContext& context) {
    // One entry of weight 0 with no target, so that the two lists have equal length even when the
    // ability cannot be used.
    const AIValueList nothing{{0.0}, {std::nullopt}};
    if (!checkMana(ability)) return nothing;
    const double manaMod = getManaMod(context);
    globalLoggers().aiLogger.logEvent("ai thinking about " + ability.name);

    const std::vector<Combatant*> targets = getTargets(ability, enemies);
    if (targets.empty()) return nothing;
    AIValueList list;
    for (Combatant* target : targets) {
        const double value = getValues(ability, *target, manaMod);
        // Single-target values become final weights here, while area values stay raw until their
        // mean is taken. Area values 1 and 3 have mean 2, which at AILv 2 weighs 100 * 2^2 = 400.
        list.values.push_back(ability.aoe ? value : finalCompile(value));
        list.targetIds.push_back(target->id);
    }
    // The area weight stands on the mean; the per-target values behind it are kept as they are,
    // so a rare draw past the first entry takes a raw value as the ability's weight.
    if (ability.aoe) list.values.front() = finalCompile(compileAOEValueMods(list.values));
    return list;
}

bool AI::checkMana(const Ability& ability) const {
    return ability.mana <= actor().mp;
}

// Scales a hero's scores with progress through the stages: at stage 3 of 6 an elite fight gives
// 0.5 + 0.5 = 1 and an ordinary one 0.75, while a boss gives 1.5 at any stage. Others stay at the
// neutral 1.
double AI::getManaMod(const AIContext& context) const {
    if (!context.isHero) return 1;
    if (context.isBoss) return 1.5;
    const double start = context.isElite ? 0.5 : 0.25;
    return start + static_cast<double>(context.currentStage) / divisor(context.maxStage);
}

AIDecision AI::sortAbilityValues(const AIValueList& valueList) const {
    // A draw rather than a pick of the highest, so a weaker target can still be chosen.
    return weightedRandom2(valueList.values, valueList.targetIds);
}

AIDecision AI::makeFinalDecision(const std::vector<AIDecision>& choices) const {
    std::vector<double> weights;
    std::vector<std::optional<int>> targetIds;
    for (const auto& choice : choices) {
        // A choice without a value weighs 0 but keeps its place, as the drawn index must still
        // match the candidates.
        weights.push_back(choice.abilityValue.value_or(0));
        targetIds.push_back(choice.targetID);
    }
    return weightedRandom2(weights, targetIds);
}

// ---- Targets ----

std::vector<Combatant*> AI::getTargets(const Ability& ability, const std::vector<Combatant*>& enemies) {
    // An unknown target kind falls through to an empty list, which checkAbilityValues scores as
    // nothing.
    if (ability.target == "Self") return {&actor()};
    if (ability.target == "Enemy") {
        // Taunt is looked at before Fade: if any enemy taunts, only the taunting ones can be
        // chosen, even those that are also faded.
        std::vector<Combatant*> taunting = tauntCheck(enemies);
        return taunting.empty() ? fadeCheck(enemies) : taunting;
    }
    if (ability.target == "Ally") {
        std::vector<Combatant*> side;
        std::copy_if(allies.begin(), allies.end(), std::back_inserter(side), [](Combatant* c) { return c; });
        return side;
    }
    return {};
}

std::vector<Combatant*> AI::tauntCheck(const std::vector<Combatant*>& side) {
    std::vector<Combatant*> taunting;
    for (Combatant* c : side)
        if (c && c->checkForStatus("Taunt")) taunting.push_back(c);
    return taunting;
}

std::vector<Combatant*> AI::fadeCheck(const std::vector<Combatant*>& side) {
    std::vector<Combatant*> visible, everyone;
    for (Combatant* c : side) {
        if (!c) continue;
        everyone.push_back(c);
        if (!c->checkForStatus("Fade")) visible.push_back(c);
    }
    // When everyone is faded, Fade hides no one, so an attack still has targets.
    return visible.empty() ? everyone : visible;
}

// ---- Values ----

double AI::getValues(const Ability& ability, const Combatant& target, double manaMod) const {
    // The mana factor is applied to each effect before they are multiplied, so it compounds: two
    // effects at 1.5 carry 2.25.
    std::vector<double> values;
    if (ability.targetEffects)
        for (const auto& effect : *ability.targetEffects)
            values.push_back(manaMod * getValueMod(effect, target));
    // Drops the attack's own score when the second effect works on the defence it strikes against.
    // With def 40 against an average of 20, the attack scores 0.5 for defence and a Stat Buff on
    // def scores 2, and the two would cancel. The check requires two target effects, so values is
    // not empty here.
    if (checkForAttackDebuff(ability)) values.erase(values.begin());
    // An ability for allies scores only what it does to them.
    if (ability.target != "Ally" && ability.selfEffects)
        for (const auto& effect : *ability.selfEffects)
            values.push_back(manaMod * getValueMod(effect, actor()));
    return compileValueMods(values);
}

// Looks at the first two effects only, and in that order: the attack, then the effect on the
// matching stat.
bool AI::checkForAttackDebuff(const Ability& ability) {
    if (!ability.targetEffects || ability.targetEffects->size() < 2) return false;
    const std::string first = textAt((*ability.targetEffects)[0], "type");
    const std::string stat = textAt((*ability.targetEffects)[1], "stat");
    return (first == "Physical Skill" && stat == "def") || (first == "Magical Skill" && stat == "mdef");
}

// A single 0 rules the whole ability out, which is how the checks below reject a pointless effect.
// No effects at all give the neutral 1.
double AI::compileValueMods(const std::vector<double>& values) {
    double product = 1;
    for (double value : values)
        product *= value;
    return product;
}

double AI::compileAOEValueMods(const std::vector<double>& values) {
    if (values.empty()) return 0;
    double total = 0;
    for (double value : values)
        total += value;
    return total / static_cast<double>(values.size());
}

double AI::finalCompile(double value) const {
    // A value of 1 weighs 100 at any AILv. A higher AILv widens the gaps: at 2, a value of 0.5
    // weighs 25 and a value of 2 weighs 400.
    const double weight = 100 * std::pow(value, AILv);
    // A negative value raised to a fractional power gives NaN, which would pass through the clamp.
    // Infinite and negative weights are left to the clamp.
    if (std::isnan(weight)) return 0;
    return mathRound(clamp(weight, 0.0, MAX_WEIGHT));
}

// Sends each effect to the check for its type. An unknown type prints a warning and returns 1,
// leaving the score to the other effects.
double AI::getValueMod(const EffectEntry& effect, const Combatant& target) const {
    const std::string kind = textAt(effect, "type");
    if (kind == "Basic Attack" || kind == "Physical Skill" || kind == "Magical Skill" ||
        kind == "True Physical Skill" || kind == "True Magical Skill" || kind == "Lifesteal")
        return checkDmgValue(effect, target);
    if (kind == "Heal Skill") return checkHealValue(target);
    if (kind == "Stat Buff") return checkBuffValue(effect, target);
    if (kind == "Status Effect") return checkStatusValue(effect, target);
    if (kind == "Mana Steal") return checkMpStealValue(effect, target);
    engine::Console::print("warning: UNKNOWN ABILITY TYPE\t'" + kind + "'\tFix this for AI!");
    return 1;
}

// Multiplies how strong the actor is for its level, how weak the target's defence is for its
// level, and how hurt the target is. With atk 30 against 20, def 10 against 20 and half its hit
// points left, the score is 1.5 * 2 * 2 = 6. The true kinds leave defence at 1, and an effect with
// none of the keys is judged by hit points alone.
double AI::checkDmgValue(const EffectEntry& effect, const Combatant& target) const {
    const Combatant& me = actor();
    double power = 1;
    double defence = 1;
    const auto physicalDefence = [&] { return getStatAverage(target, "def") / divisor(target.def); };
    if (hasField(effect, "physicalMod")) {
        power = me.atk / divisor(getStatAverage(me, "atk"));
        defence = physicalDefence();
    } else if (hasField(effect, "magicalMod")) {
        power = me.matk / divisor(getStatAverage(me, "matk"));
        defence = getStatAverage(target, "mdef") / divisor(target.mdef);
    } else if (hasField(effect, "truePhysicalMod")) {
        power = me.atk / divisor(getStatAverage(me, "atk"));
    } else if (hasField(effect, "trueMagicalMod")) {
        power = me.matk / divisor(getStatAverage(me, "matk"));
    } else if (hasField(effect, "missingHpMod")) {
        // Grows as the actor loses health: 0 at full hit points, which rules the ability out, and
        // 3 at a quarter.
        power = me.maxHP / divisor(me.hp) - 1;
        defence = physicalDefence();
    }
    return power * defence * checkHpValue(target);
}

double AI::checkHpValue(const Combatant& target) {
    // Favours hurt targets: 20 of 80 hit points gives 4.
    return target.maxHP / divisor(target.hp);
}

// Reads the row named "Average" from the hero or enemy table at the combatant's own level. A
// missing row or unknown stat gives 0, which divisor() turns into 1 where the average is divided
// by.
double AI::getStatAverage(const Combatant& combatant, const std::string& stat) {
    std::optional<double> average;
    if (combatant.type == "Hero") {
        if (const HeroClassRow* row = findHeroClass("Average"))
            average = averageOf(*row, stat, combatant.level);
    } else if (const EnemyRow* row = findEnemy("Average")) {
        average = averageOf(*row, stat, combatant.level);
    }
    return average.value_or(0);
}

double AI::checkHealValue(const Combatant& target) {
    if (target.hp >= target.maxHP) return 0;
    // A straight line from 0.2 just below full health to 3 at 1% health; half health gives about
    // 1.61. Full health was rejected above, so a heal is never scored for a target that lacks
    // nothing.
    return (3 - 0.2) / (1 - 0.01) * (1 - target.hp / divisor(target.maxHP)) + 0.2;
}

double AI::checkBuffValue(const EffectEntry& effect, const Combatant& target) {
    const std::string stat = textAt(effect, "stat");
    const std::optional<int> tier = lookForBuff(target, stat);
    // A tier of 2 either way scores 0, so a stat already that far up or down is not worked on
    // again.
    if (tier && std::abs(*tier) == 2) return 0;
    // A stat no average is kept for cannot be compared, so it neither helps nor hurts the score.
    const std::optional<int> value = target.currentStats().get(stat);
    if (!value) return 1;
    // The same ratio serves raising and lowering: a stat of 60 against an average of 40 gives 1.5,
    // so the effect goes to whoever stands out in it.
    return *value / divisor(getStatAverage(target, stat));
}

std::optional<int> AI::lookForBuff(const Combatant& target, const std::string& stat) {
    std::optional<int> tier;
    // Runs to the end of the list, so the last buff on the stat decides. No buff is reported as no
    // value, distinct from a tier of 0.
    for (const Buff& buff : target.buffList)
        if (buff.stat == stat) tier = buff.tier;
    return tier;
}

double AI::checkMpStealValue(const EffectEntry& effect, const Combatant& target) const {
    const Combatant& me = actor();
    double value = 0;
    if (const auto drained = numberAt(effect, "manaDrained")) {
        const double missing = me.maxMP - me.mp;
        // Counts only when the drained amount is less than the actor's missing mana. With 25 of
        // 100 mana and 20 drained, 75 is missing and the score is 8 * 0.75 = 6.
        if (*drained < missing) value += 8 * missing / divisor(me.maxMP);
    }
    // The target must hold more than 80% of the amount for the full point: stealing 50 needs over
    // 40. An effect with neither key scores 0.
    if (const auto stolen = numberAt(effect, "manaStolen")) value += target.mp > 0.8 * *stolen ? 1 : 0.25;
    return value;
}

// Most of these checks return 0 when the status is already in place, which keeps the ability from
// being spent on it again. A status without a check of its own counts as the neutral 1.
double AI::checkStatusValue(const EffectEntry& effect, const Combatant& target) const {
    const std::string status = textAt(effect, "status");
    if (status == "Defend") return checkDefendValue(target);
    if (status == "Block") return checkBlockValue();
    if (status == "Protect") return checkProtectValue();
    if (status == "Poison") return checkPoisonValue(target);
    if (status == "Bleed") return checkBleedValue(target);
    if (status == "Taunt") return checkTauntValue();
    if (status == "Stun") return checkStunValue(target);
    if (status == "Silence") return checkSilenceValue(target);
    if (status == "Fade") return checkFadeValue(target);
    return 1;
}

double AI::checkDefendValue(const Combatant& target) const {
    if (actor().checkForStatus("Defend")) return 0;
    // Worth 0.2 at full health and more as health falls: 25 of 100 hit points gives 0.8, cut to
    // 0.16 when no one else is on the side.
    const double value = 0.2 * target.maxHP / divisor(target.hp);
    return isLastOfSide() ? value * 0.2 : value;
}

double AI::checkBlockValue() const {
    return actor().checkForStatus("Block") ? 0 : 1;
}

double AI::checkProtectValue() const {
    return actor().checkForStatus("Protect") ? 0 : 1;
}

double AI::checkPoisonValue(const Combatant& target) {
    // Unlike checkHpValue, hpShare favours healthy targets: 90 of 100 hit points gives 0.9. Bleed,
    // Stun and Silence are scored the same way.
    return target.checkForStatus("Poison") ? 0 : hpShare(target);
}

double AI::checkBleedValue(const Combatant& target) {
    return target.checkForStatus("Bleed") ? 0 : hpShare(target);
}

double AI::checkTauntValue() const {
    // Worth nothing when the actor stands alone, or when it or an ally already taunts, so one
    // taunt per side is enough.
    if (isLastOfSide() || actor().checkForStatus("Taunt")) return 0;
    for (const Combatant* c : allies)
        if (c && c->checkForStatus("Taunt")) return 0;
    return 1;
}

double AI::checkStunValue(const Combatant& target) {
    return target.checkForStatus("Stun") ? 0 : hpShare(target);
}

double AI::checkSilenceValue(const Combatant& target) {
    return target.checkForStatus("Silence") ? 0 : hpShare(target);
}

double AI::checkFadeValue(const Combatant& target) const {
    if (isLastOfSide() || actor().checkForStatus("Fade")) return 0;
    for (const Combatant* c : allies)
        if (c && c->checkForStatus("Fade")) return 0;
    // Rises with the target's wounds, from 0 at full health toward 2: 30 of 100 hit points gives
    // 1.4. As with Taunt, one holder on the side is enough to make it 0.
    return 2 * (1 - target.hp / divisor(target.maxHP));
}

} // namespace game
