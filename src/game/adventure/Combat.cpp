/*
 * Runs a turn-based battle in which speed gauges decide who acts, one skill or item is resolved
 * per turn, and the fight goes on until one side has fallen. Heroes come first in the shared
 * combatants list and enemies after them; turn, spdIndex and target ids are positions in it,
 * counted from 1. begin has to fill that list and its totals before anything else works. A command
 * from combatantSelect or aiDecision goes to useSkill or useItem, which applies it and calls
 * isQuestOver. That either closes the battle or runs finishTurn, checkSpeed and startTurn, so the
 * next actor is already in place when the command returns.
 */
#include "game/adventure/Combat.h"

#include <algorithm>

#include "engine/system/Console.h"
#include "game/adventure/ActionResult.h"
#include "game/adventure/Combatant.h"
#include "game/adventure/Enemy.h"
#include "game/base/Switches.h"
#include "game/economy/Consumable.h"
#include "game/economy/Inventory.h"

namespace game {

namespace {

// The debug hook that gives position 3 every turn; never on without DEBUG_MODE.
constexpr bool COMBAT_DEBUG_ON = DEBUG_MODE && COMBAT_DEBUG;
constexpr int COMBAT_DEBUG_TURN = 3;

constexpr double GAUGE_FULL = 100;
// At this gain a gauge starting from 0 fills in 200 visits at the latest, which keeps the loop in
// checkSpeed finite.
constexpr double SMALLEST_GAIN = 0.5;

// Both texts are compared exactly with the trigger of each buff and status; a Buff starts out with
// "On Turn End".
const char* const TURN_START = "On Turn Start";
const char* const TURN_END = "On Turn End";

// The only area moves that also give the user its own share.
bool isSoulDrain(const std::string& name) {
    return name == "Soul Drain" || name == "Soul Drain II" || name == "Soul Drain III";
}

// The ability in that slot (counted from 1); nullptr for no actor or an empty or unknown slot.
std::shared_ptr<Ability> abilityInSlot(const Combatant* actor, int id) {
    if (!actor || id < 1 || id > int(actor->abilityList.size())) return nullptr;
    return actor->abilityList[id - 1];
}

} // namespace

// The commands lock weak_from_this to keep the battle alive, which works only while a shared_ptr
// owns it.
std::shared_ptr<Combat> Combat::create(const Params& params) {
    return createAs<Combat>(params);
}

// Only settings are taken over here; the combatants arrive in begin. A backpack passed in takes
// precedence over the one of the quest.
Combat::Combat(const Params& params)
    : quest(params.quest), type(params.type.empty() ? "Normal" : params.type), _backpack(params.backpack) {}

// Heroes must go in before enemies, because totalEnemies is what remains after subtracting
// totalHeroes.
void Combat::begin(const Params& params) {
    initializeHeroes(params.questHeroes, params.newCombat);
    initializeEnemies(params);
    // The totals have to be set before the death check below, since setDead asks checkEndStage,
    // which walks the enemies by them. A hero entering with no hp is thus marked dead before the
    // first turn.
    totalCombatants = static_cast<int>(combatants.size());
    for (int position = 1; position <= totalHeroes; ++position)
        if (combatants[position - 1]->hp <= 0) checkDeath({position});
    skillID = 1;
    itemID = 1;
    skillSelected = true;
    itemSelected = false;

    if (params.newCombat) {
        autoBattle = params.autoBattle;
        spdIndex = 1;
        if constexpr (COMBAT_DEBUG_ON) turn = std::min(COMBAT_DEBUG_TURN, std::max(1, totalCombatants));
        startStage();
        return;
    }

    // A rebuilt battle resumes the saved actor's turn, which had already started.
    autoBattle = false;
    turn = params.turn;
    spdIndex = params.spdIndex;
    if constexpr (COMBAT_DEBUG_ON) turn = std::min(COMBAT_DEBUG_TURN, std::max(1, totalCombatants));
    if (totalCombatants == 0) return;
    // The gauge walk needs a real position to start from, so an index outside the list goes back
    // to the first combatant.
    if (spdIndex < 1 || spdIndex > totalCombatants) spdIndex = 1;
    // A record whose actor is missing or fallen would leave the battle stuck: find the next actor.
    const Combatant* actor = getTurnChar();
    if ((!actor || actor->dead) && bothSidesLive()) {
        engine::Console::warn("Saved battle turn " + std::to_string(turn) + " names no living combatant");
        // The search moves on from spdIndex, and whoever fills a gauge first replaces the saved
        // turn.
        checkTurn();
        checkSpeed();
    }
}

// Null heroes are skipped without leaving a gap, so each id matches the position getCharacter
// expects. The heroes are shared with the caller, so what happens to them in battle stays with
// them.
void Combat::initializeHeroes(const std::vector<std::shared_ptr<Combatant>>& questHeroes, bool isNew) {
    for (const auto& hero : questHeroes) {
        if (!hero) continue;
        combatants.push_back(hero);
        hero->id = static_cast<int>(combatants.size());
        // A rebuilt battle takes the heroes as their records left them.
        if (isNew) hero->dead = false;
    }
    totalHeroes = static_cast<int>(combatants.size());
}

// A new battle shares the given enemies and resets their gauge and dead flag. A rebuilt one
// creates them from records and leaves those values as the record gave them.
void Combat::initializeEnemies(const Params& params) {
    if (params.newCombat) {
        for (const auto& enemy : params.questEnemies) {
            if (!enemy) continue;
            combatants.push_back(enemy);
            enemy->turnSpd = 0;
            enemy->dead = false;
            enemy->id = static_cast<int>(combatants.size());
            enemy->onQuest = true;
            enemy->setOrigStats();
        }
    } else {
        for (const auto& record : params.questEnemyRecords) {
            auto enemy = std::make_shared<Enemy>(record);
            combatants.push_back(enemy);
            enemy->id = static_cast<int>(combatants.size());
            enemy->onQuest = true;
        }
    }
    // With 3 heroes and 5 combatants in the list this gives 2 enemies, at positions 4 and 5.
    totalEnemies = static_cast<int>(combatants.size()) - totalHeroes;
}

// ---- Reading the battle -------------------------------------------------------------------------

Combatant* Combat::getTurnChar() const {
    return getCharacter(turn);
}

// Position 1 is entry 0. Anything outside the list gives nullptr, which callers use as their check
// for an unknown target or a missing actor.
Combatant* Combat::getCharacter(int id) const {
    return id >= 1 && id <= int(combatants.size()) ? combatants[id - 1].get() : nullptr;
}

std::vector<Combatant*> Combat::getHeroes() const {
    std::vector<Combatant*> heroes;
    for (int i = 0; i < totalHeroes; ++i)
        heroes.push_back(combatants[i].get());
    return heroes;
}

// The fallen are included, which isQuestOver relies on when it hands the defeated enemies to the
// quest.
std::vector<Combatant*> Combat::getEnemies() const {
    std::vector<Combatant*> enemies;
    for (int i = totalHeroes; i < totalCombatants; ++i)
        enemies.push_back(combatants[i].get());
    return enemies;
}

std::vector<Combatant*> Combat::getLivingEnemies() const {
    return sortCombatants().enemyArray;
}

// The pointer leads into the combatant's own list, so its contents change as buffs are added or
// expire.
const std::vector<Buff>* Combat::getBuffs(int id) const {
    const Combatant* combatant = getCharacter(id);
    return combatant ? &combatant->buffList : nullptr;
}

// The dead flag decides, not hp: a combatant at 0 hp still counts as living until checkDeath has
// marked it.
Combat::Sides Combat::sortCombatants() const {
    Sides sides;
    for (int i = 0; i < totalCombatants; ++i) {
        Combatant* combatant = combatants[i].get();
        if (combatant->dead) continue;
        (i < totalHeroes ? sides.heroArray : sides.enemyArray).push_back(combatant);
    }
    return sides;
}

// A side without members is not a defeated side, here and in checkEndStage. bothSidesLive does see
// it as down, so checkSpeed starts no turn and the battle stays open.
bool Combat::checkHeroLoss() const {
    if (totalHeroes == 0) return false;
    for (int i = 0; i < totalHeroes; ++i)
        if (!combatants[i]->dead) return false;
    return true;
}

bool Combat::checkEndStage() const {
    if (totalEnemies == 0) return false;
    for (int i = totalHeroes; i < totalCombatants; ++i)
        if (!combatants[i]->dead) return false;
    return true;
}

bool Combat::checkEndQuest() const {
    // A lost quest may already be gone; the question is moot then.
    if (!quest || _lost) return false;
    // The stage number must have moved past the last one: with 5 stages this holds at 6.
    // isQuestOver therefore asks only after endStage.
    return quest->currentStage() == quest->stageCount() + 1;
}

bool Combat::bothSidesLive() const {
    const Sides sides = sortCombatants();
    return !sides.heroArray.empty() && !sides.enemyArray.empty();
}

Inventory* Combat::backpack() const {
    if (_backpack) return _backpack;
    return quest && !_lost ? quest->questBackpack() : nullptr;
}

// The caller shares ownership, so the item outlives its removal from the backpack and can still go
// into the action record.
std::shared_ptr<Consumable> Combat::backpackItem(int id) const {
    const Inventory* inventory = backpack();
    if (!inventory || id < 1 || id > int(inventory->backpackList.size())) return nullptr;
    return inventory->backpackList[id - 1];
}

// ---- The pending command --------------------------------------------------------------------------

bool Combat::selectSkill(int id) {
    // A refused slot leaves the earlier choice pending. Here and in selectItem one flag is set and
    // the other cleared, since combatantSelect looks at skillSelected alone.
    if (!abilityInSlot(getTurnChar(), id)) return false;
    skillID = id;
    skillSelected = true;
    itemSelected = false;
    return true;
}

bool Combat::selectItem(int id) {
    if (!backpackItem(id)) return false;
    itemID = id;
    itemSelected = true;
    skillSelected = false;
    return true;
}

void Combat::useFocus() {
    Combatant* actor = getTurnChar();
    if (!actor) return;
    // Each call raises the level by one and wraps at the limit: with 2 available it runs 0, 1, 2,
    // 0. Going through -1 makes the next line land on 0, also when nothing is available.
    if (actor->focusLv == actor->focusAvailable) actor->focusLv = -1;
    if (actor->focusLv < actor->focusAvailable) actor->focusLv += 1;
}

void Combat::resetFocus() {
    if (Combatant* actor = getTurnChar()) actor->focusLv = 0;
}

// ---- The speed gauge ------------------------------------------------------------------------------

double Combat::calcRealSpeed(const Combatant& combatant) {
    // The gain per visit weighs spd against level. At level 10 with spd 100 it is 0.5 + 450 / 200
    // = 2.75, so an empty gauge fills on the 37th visit.
    return 0.5 + 4.5 * combatant.spd / (50.0 + 15.0 * combatant.level);
}

// Gauges restart at zero and the first actor is found before focus is handed out; a battle that is
// over by then gives none. Heroes below 3 gain one point, whether standing or fallen.
bool Combat::startStage() {
    resetSpeed();
    if (checkSpeed()) return true;
    for (int i = 0; i < totalHeroes; ++i)
        if (combatants[i]->focusAvailable < 3) combatants[i]->focusAvailable += 1;
    return _over;
}

void Combat::resetSpeed() {
    for (const auto& combatant : combatants)
        combatant->turnSpd = 0;
}

// Fills the gauges one combatant per step until one is full, then starts that combatant's turn.
bool Combat::checkSpeed() {
    // True means the battle is over, not that a turn was started.
    if (_over) return true;
    // With a side down there is nobody to fight: the end-of-action check has the last word.
    if (!bothSidesLive()) return _over;
    // Both sides have a living member here and each visit to one adds at least the smallest gain,
    // so some gauge must fill.
    for (;;) {
        Combatant* combatant = getCharacter(spdIndex);
        if (combatant && !combatant->dead) {
            // The negated comparison below also catches a gain that is not a number, which a plain
            // less-than would let through.
            double gain = calcRealSpeed(*combatant);
            // Only broken stats (a negative spd or level) could stall the walk.
            if (!(gain >= SMALLEST_GAIN)) gain = SMALLEST_GAIN;
            combatant->turnSpd += gain;
            if (combatant->turnSpd >= GAUGE_FULL) {
                // The excess is kept for the next round, so a gauge at 102.5 restarts at 2.5.
                // spdIndex stays on the actor until finishTurn moves it on.
                combatant->turnSpd -= GAUGE_FULL;
                turn = spdIndex;
                return startTurn();
            }
        }
        checkTurn();
    }
}

// Moves to the next living position and wraps at the end: with 5 combatants, 5 leads to 1. One
// round is the limit, so the walk also ends when everyone is dead, and an empty list never reaches
// the modulo.
void Combat::checkTurn() {
    for (int step = 0; step < totalCombatants; ++step) {
        spdIndex = spdIndex % totalCombatants + 1;
        if (!combatants[spdIndex - 1]->dead) return;
    }
}

// ---- Turn start and end ---------------------------------------------------------------------------

bool Combat::startTurn() {
    if constexpr (COMBAT_DEBUG_ON) turn = std::min(COMBAT_DEBUG_TURN, totalCombatants);
    Combatant* actor = getTurnChar();
    if (!actor) return _over;
    // Focus picked in an earlier turn must not strengthen this one; the available points stay
    // untouched.
    actor->focusLv = 0;
    checkBuffs(TURN_START);
    checkStatuses(TURN_START);
    // A tick at turn start can kill the actor, and checkStatuses has then already moved the battle
    // on, maybe to its end. The flag is therefore read only now.
    return _over;
}

bool Combat::endTurn() {
    if (_over || !getTurnChar()) return false;
    // Ending a stage or quest may release the last other owner of this battle; the local pointer
    // keeps it alive until the call returns.
    auto self = weak_from_this().lock();
    // The meaning flips here: finishTurn reports true for a finished battle, endTurn reports true
    // while it goes on.
    return !finishTurn();
}

bool Combat::finishTurn() {
    skillID = 1;
    // A new turn starts with Attack pending, not the item the previous actor used.
    skillSelected = true;
    itemSelected = false;
    checkBuffs(TURN_END);
    // When the actor dies of its tick, the isQuestOver call inside has already finished this turn
    // and found the next actor. Advancing again would skip that actor's turn.
    if (checkStatuses(TURN_END)) return _over;
    checkTurn();
    return checkSpeed();
}

// Only the combatant whose turn it is counts down, so durations are measured in its own turns.
// Expired positions are collected first, because removing during the walk would shift the ones
// still to come.
void Combat::checkBuffs(const std::string& trigger) {
    Combatant* actor = getTurnChar();
    if (!actor) return;
    std::vector<std::size_t> expired;
    for (std::size_t i = 0; i < actor->buffList.size(); ++i) {
        Buff& buff = actor->buffList[i];
        if (buff.trigger != trigger) continue;
        buff.duration -= 1;
        if (buff.duration <= 0) expired.push_back(i);
    }
    actor->removeBuffs(expired);
}

// Returns true only when Poison or Bleed has killed the actor; the battle has then ended or moved
// on, and the caller must not advance it.
bool Combat::checkStatuses(const std::string& trigger) {
    Combatant* actor = getTurnChar();
    if (!actor) return false;
    std::vector<std::size_t> expired;
    for (std::size_t i = 0; i < actor->statusList.size(); ++i) {
        if (actor->statusList[i].trigger != trigger) continue;
        actor->statusTick(i);
        // Fetched after the tick, so a tick that alters the list cannot leave a stale reference. A
        // status without a duration is never counted down here.
        Status& status = actor->statusList[i];
        if (status.duration) {
            *status.duration -= 1;
            if (*status.duration <= 0) expired.push_back(i);
        }
        if ((status.name == "Poison" || status.name == "Bleed") && actor->hp <= 0) {
            // The actor falls at its own tick: the rest of this pass never happens.
            checkDeath({turn});
            isQuestOver();
            return true;
        }
    }
    actor->removeStatuses(expired);
    return false;
}

// ---- Commands ---------------------------------------------------------------------------------------

void Combat::resolveAction(const Ability& move, Combatant& attacker, const std::vector<Combatant*>& defenders,
                           bool isPreview) {
    // The temporary does its work while being built, and the braces follow the field order of
    // Params. It throws on an empty defender list, so callers make sure of a target first.
    ActionResult({&move, &attacker, defenders, isPreview});
}

AIDecision Combat::decide(Combatant& actor, const std::vector<Combatant*>& enemies,
                          const std::vector<Combatant*>& allies, const AIContext& context) {
    return actor.checkDecision(enemies, allies, context);
}

// Tells useSkill whether the attacker's own results count: yes for single-target moves and the
// drains above, no for other area moves.
bool Combat::getJankyAOECheck(const Ability& move) {
    return !move.aoe || isSoulDrain(move.name);
}

// Enemy and Ally are seen from the actor. With 3 heroes among 5 combatants and turn 4, Enemy gives
// positions 1 to 3 and Ally gives 4 and 5, less the dead. Any other word gives an empty list.
std::vector<int> Combat::getAOEcombatants(const std::string& target) const {
    const bool actorIsHero = turn <= totalHeroes;
    bool heroSide = false;
    if (target == "Enemy")
        heroSide = !actorIsHero;
    else if (target == "Ally")
        heroSide = actorIsHero;
    else
        return {};
    std::vector<int> positions;
    const int first = heroSide ? 1 : totalHeroes + 1;
    const int last = heroSide ? totalHeroes : totalCombatants;
    for (int position = first; position <= last; ++position)
        if (!combatants[position - 1]->dead) positions.push_back(position);
    return positions;
}

// The chosen target is ignored for such area moves. An empty answer means nobody living can be
// hit, and useSkill then refuses the action.
std::vector<int> Combat::getTargetIDs(const Ability& move, int targetID) const {
    // Area moves reach a whole side; any other target kind falls back to the one chosen target.
    if (move.aoe && (move.target == "Enemy" || move.target == "Ally")) return getAOEcombatants(move.target);
    const Combatant* target = getCharacter(targetID);
    if (!target || target->dead) return {};
    return {targetID};
}

// Every refusal comes before the first change, so an empty result means the turn is still open.
// Otherwise the order is resolve, apply, pay, record, mark deaths, move on.
std::optional<ActionRecord> Combat::useSkill(int abilityID, int targetID) {
    Combatant* actor = getTurnChar();
    const std::shared_ptr<Ability> move = abilityInSlot(actor, abilityID);
    if (!move) {
        engine::Console::warn("No ability in slot " + std::to_string(abilityID) + " of the actor");
        return std::nullopt;
    }
    const std::vector<int> targetIDs = getTargetIDs(*move, targetID);
    if (targetIDs.empty()) {
        engine::Console::warn("No living target at " + std::to_string(targetID) + " for " + move->name);
        return std::nullopt;
    }
    std::vector<Combatant*> targets;
    for (int position : targetIDs)
        targets.push_back(getCharacter(position));

    // Results left over from a preview must never join a real action.
    actor->resetCombatInfo();
    for (Combatant* target : targets)
        target->resetCombatInfo();
    resolveAction(*move, *actor, targets, false);

    ActionRecord record;
    // An actor that is the first target gets its results in the loop below instead; applying them
    // here as well would count them twice.
    if (getJankyAOECheck(*move) && targetIDs.front() != turn) {
        actor->applyEffects();
        record.attackerText = actor->getEffectText();
    }
    actor->removeMana(move->mana);
    actor->focusAvailable -= actor->focusLv;
    for (Combatant* target : targets) {
        target->applyEffects();
        record.defenderText.push_back(target->getEffectText());
    }
    // The record must be complete before isQuestOver, which may give turn to someone else and
    // reset the focus level.
    record.attackerID = turn;
    record.defenderIDs = targetIDs;
    record.skill = move;
    record.focusLv = actor->focusLv;

    actor->resetCombatInfo();
    for (Combatant* target : targets)
        target->resetCombatInfo();

    // The actor is checked too, as its own results may have cost it hp. It can also be among the
    // targets; checkDeath skips the repeat.
    std::vector<int> fallen = targetIDs;
    fallen.push_back(turn);
    // Deaths are marked first because the end-of-battle checks read the dead flags.
    checkDeath(fallen);
    isQuestOver();
    return record;
}

// Only queues entries in the target's results; hp, mp and buffs wait for applyEffects. That lets
// getItemResult use it for a preview.
void Combat::fillItemResults(const Consumable& item, Combatant& target) {
    for (const auto& effect : item.effects) {
        if (effect.type == "Heal") {
            target.results.heal.push_back(engine::Json{{"healAmnt", effect.hp}});
        } else if (effect.type == "Restore") {
            target.results.heal.push_back(engine::Json{{"refreshAmnt", effect.mp}});
        } else if (effect.type == "Stat Buff") {
            // The duration goes in one higher because the end of the current turn takes one off
            // when the user is the target: 3 is stored as 4 and is back at 3 once this turn ends.
            target.results.buff.push_back(engine::Json{{"type", effect.type},
                                                       {"stat", effect.stat},
                                                       {"tier", effect.tier},
                                                       {"duration", effect.duration + 1}});
        }
        // Anything else (a revive) does nothing in battle.
    }
}

std::optional<ActionRecord> Combat::useItem(int itemID, int targetID) {
    Combatant* actor = getTurnChar();
    Combatant* target = getCharacter(targetID);
    const std::shared_ptr<Consumable> item = backpackItem(itemID);
    if (!item) {
        engine::Console::warn("No backpack item at " + std::to_string(itemID));
        return std::nullopt;
    }
    if (!actor || !target || target->dead) return std::nullopt;
    // An item the battle cannot apply (a revive) is refused before a unit of it is spent.
    const bool usable =
        std::any_of(item->effects.begin(), item->effects.end(), [](const ConsumableEffect& effect) {
            // These must stay the same types that fillItemResults handles; otherwise an item could
            // be spent without effect or refused although it works.
            return effect.type == "Heal" || effect.type == "Restore" || effect.type == "Stat Buff";
        });
    if (!usable) {
        engine::Console::warn("No effect of " + item->name + " works in battle");
        return std::nullopt;
    }

    actor->resetCombatInfo();
    target->resetCombatInfo();
    fillItemResults(*item, *target);

    ActionRecord record;
    // For an item used on oneself this is the only application. For another target it runs on the
    // actor's freshly cleared results.
    actor->applyEffects();
    record.attackerText = actor->getEffectText();
    if (target != actor) {
        target->applyEffects();
        record.defenderText.push_back(target->getEffectText());
    } else {
        // An empty text keeps defenderText in step with defenderIDs when the result already stands
        // in attackerText.
        record.defenderText.emplace_back();
    }
    record.attackerID = turn;
    record.defenderIDs = {targetID};
    record.skill = item;
    record.isItem = true;

    actor->resetCombatInfo();
    target->resetCombatInfo();
    if (Inventory* inventory = backpack()) {
        inventory->countItems("used", *item, 1);
        // The backpack list counts from 0 while item ids count from 1. The use is counted before
        // the unit is removed.
        inventory->removeBackpackItem(static_cast<std::size_t>(itemID - 1));
    }
    // An item takes the whole turn just as a skill does, so this call also brings in the next
    // actor.
    isQuestOver();
    return record;
}

std::optional<ActionRecord> Combat::combatantSelect(int targetID) {
    const Combatant* target = getCharacter(targetID);
    // Player commands are accepted only on a hero's turn. The clicked target must be alive even
    // for an area move, which then picks its own targets.
    if (_over || !target || target->dead || turn > totalHeroes || !getTurnChar()) {
        engine::Console::print("It's not your turn");
        return std::nullopt;
    }
    auto self = weak_from_this().lock();
    return skillSelected ? useSkill(skillID, targetID) : useItem(itemID, targetID);
}

// Serves both sides: enemies on their turn and heroes when the battle runs by itself.
std::optional<ActionRecord> Combat::aiDecision() {
    Combatant* actor = getTurnChar();
    if (_over || !actor || actor->dead) return std::nullopt;
    auto self = weak_from_this().lock();

    AIContext context;
    context.isHero = turn <= totalHeroes;
    // Without a quest the AI is told it is in stage 1 of 1.
    context.currentStage = quest ? quest->currentStage() : 1;
    context.maxStage = quest ? quest->stageCount() : 1;
    if (context.isHero) {
        context.isBoss = type == "Boss";
        context.isElite = type == "Elite";
    }
    const Sides sides = sortCombatants();
    // Sides are swapped to the actor's view, so an enemy sees the heroes as its enemies.
    const auto& enemies = context.isHero ? sides.enemyArray : sides.heroArray;
    const auto& allies = context.isHero ? sides.heroArray : sides.enemyArray;
    const AIDecision decision = decide(*actor, enemies, allies, context);
    // Without a full decision nothing is spent and the turn does not move; the caller has to deal
    // with the empty result.
    if (!decision.abilityID || !decision.targetID) {
        engine::Console::warn("The AI of " + actor->name + " chose no ability or no target");
        return std::nullopt;
    }
    // The AI counts abilities from 0 and slots start at 1, so choice 0 becomes slot 1. The target
    // is already a position.
    return useSkill(static_cast<int>(*decision.abilityID) + 1, *decision.targetID);
}

// ---- Previews ---------------------------------------------------------------------------------------

bool Combat::getActionResult(int targetID, int abilityID) {
    Combatant* actor = getTurnChar();
    Combatant* target = getCharacter(targetID);
    const std::shared_ptr<Ability> move = abilityInSlot(actor, abilityID);
    if (!move || !target) return false;
    // A preview looks at the one given target, even for an area move, and applies nothing. What it
    // leaves in the results is cleared by useSkill before a real action.
    resolveAction(*move, *actor, {target}, true);
    if (target != actor) actor->getEffectText(false);
    target->getEffectText(true);
    return true;
}

bool Combat::getItemResult(int targetID, int itemID) {
    Combatant* target = getCharacter(targetID);
    const std::shared_ptr<Consumable> item = backpackItem(itemID);
    if (!target || !item) return false;
    fillItemResults(*item, *target);
    target->getEffectText(false);
    return true;
}

// ---- Deaths and the end of the battle ---------------------------------------------------------------

bool Combat::checkDeath(const std::vector<int>& positions) {
    bool anyDied = false;
    std::vector<int> seen;
    for (int position : positions) {
        // A position listed twice, such as an actor that targeted itself, is handled once.
        if (std::find(seen.begin(), seen.end(), position) != seen.end()) continue;
        seen.push_back(position);
        Combatant* combatant = getCharacter(position);
        if (!combatant || combatant->hp > 0) continue;
        // The flag must be set before setDead, which asks checkEndStage whether this was the last
        // enemy standing.
        combatant->dead = true;
        setDead(*combatant);
        anyDied = true;
    }
    return anyDied;
}

// Clearing the statuses also matters for turn order: after a deadly tick finishTurn runs again for
// the fallen actor, and a status left on it would tick once more.
void Combat::setDead(Combatant& combatant) {
    // The stats of the fallen are not put back.
    combatant.buffList.clear();
    combatant.hp = 0;
    combatant.mp = 0;
    // The last enemy to fall keeps its statuses for the closing display.
    if (!checkEndStage()) combatant.statusList.clear();
}

// Called after each action: it closes the battle or finishes the turn. Losing is checked first, so
// the battle counts as lost when both sides fall in the same action.
bool Combat::isQuestOver() {
    if (_over) return true;
    if (checkHeroLoss()) {
        // Both flags are set before the quest is told, so a call coming back in stops at once and
        // the quest is not used again after a loss.
        _over = true;
        _lost = true;
        if (quest) {
            quest->endStage(true);
            quest->endQuest(true);
        }
        return true;
    }
    if (checkEndStage()) {
        _over = true;
        if (quest) {
            // The enemies are handed over before endStage, while the battle and its quest are
            // still in the state the fight ended in.
            quest->addToDeathList(getEnemies());
            quest->endStage();
            if (checkEndQuest()) quest->endQuest();
        }
        return true;
    }
    return finishTurn();
}

void Combat::turnAuto() {
    autoBattle = !autoBattle;
    if (quest && !_lost) quest->setAutoBattle(autoBattle);
}

// Fallen enemies are saved as well, since leaving one out would shift the positions that turn and
// spdIndex refer to. Heroes are not part of this record; begin receives them separately.
engine::Json Combat::getSaveData() const {
    engine::Json enemies = engine::Json::array();
    for (int i = totalHeroes; i < totalCombatants; ++i)
        enemies.push_back(combatants[i]->getSaveData());
    engine::Json record = engine::Json::object();
    record["turn"] = turn;
    record["type"] = type;
    record["spdIndex"] = spdIndex;
    record["questEnemies"] = std::move(enemies);
    return record;
}

} // namespace game
