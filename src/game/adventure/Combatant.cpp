/*
 * Applies what an action or a lasting status does to one combatant, words it for the screen, and
 * saves and restores that state. Outcomes wait in results: applyEffects turns them into changes of
 * hp, mp, buffs and statuses, while getEffectText turns the same entries into combatText and
 * leaves the stats alone. resetCombatInfo empties both, so it has to run before the next action's
 * results are filled in. Buffed values are written straight into atk, matk, spd, def and mdef,
 * with origStats keeping the unbuffed ones they are worked out from.
 */
#include "game/adventure/Combatant.h"

#include <algorithm>
#include <functional>

#include "engine/system/Console.h"
#include "game/base/RecordFields.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/content/StatusData.h"
#include "game/world/World.h"

namespace game {

namespace {

// " x3", or nothing for an entry without duration.
std::string durationSuffix(const engine::Json& entry) {
    const std::optional<double> duration = numberAt(entry, "duration");
    return duration ? " x" + std::to_string(wholeValue(*duration)) : std::string();
}

bool isNegativeStatus(const std::string& statusName) {
    const auto& negatives = negativeStatuses();
    return std::find(negatives.begin(), negatives.end(), statusName) != negatives.end();
}

} // namespace

Combatant::Combatant(const engine::Json& params) : AI(params) {}

engine::Json Combatant::getSaveData() const {
    return engine::Json::object();
}

// ---- Restoring a battle ------------------------------------------------------------------------

void Combatant::createQuestVars(const engine::Json& params) {
    // Only a record whose onQuest is exactly true restores anything; any other leaves the
    // combatant as it was built.
    if (!params.is_object() || !params.contains("onQuest") || params["onQuest"] != true) return;
    onQuest = true;
    Stats saved = unbuffedStats();
    if (params.contains("origStats") && params["origStats"].is_object()) {
        const engine::Json& orig = params["origStats"];
        saved.atk = wholeAt(orig, "atk", saved.atk);
        saved.matk = wholeAt(orig, "matk", saved.matk);
        saved.spd = wholeAt(orig, "spd", saved.spd);
        saved.def = wholeAt(orig, "def", saved.def);
        saved.mdef = wholeAt(orig, "mdef", saved.mdef);
    }
    // Has to be set before createBuffs: applyStatBuff works from origStats and would otherwise
    // take its own snapshot of the current stats, ignoring the saved ones.
    origStats = saved;
    hp = wholeAt(params, "hp", hp);
    mp = wholeAt(params, "mp", mp);
    if (const auto savedId = numberAt(params, "id")) id = wholeValue(*savedId);
    focusAvailable = wholeAt(params, "focusAvailable", focusAvailable);
    if (const auto savedSpd = numberAt(params, "turnSpd")) turnSpd = *savedSpd;
    // Death comes from the saved flag and is not worked out from hp.
    if (params.contains("dead") && params["dead"].is_boolean()) dead = params["dead"].get<bool>();
    createBuffs(params);
    createStatus(params);
}

void Combatant::createBuffs(const engine::Json& params) {
    if (!params.is_object() || !params.contains("buffList") || !params["buffList"].is_array()) return;
    // Replaying each record through applyStatBuff works the buffed stat out again from origStats,
    // so the record needs no buffed values.
    for (const auto& record : params["buffList"])
        applyStatBuff(record);
}

void Combatant::createStatus(const engine::Json& params) {
    if (!params.is_object() || !params.contains("statusList") || !params["statusList"].is_array()) return;
    // Goes through the same path as a fresh status, so a name missing from the status table is
    // dropped with a warning.
    for (const auto& record : params["statusList"])
        applyStatusEffect(record);
}

// ---- Statuses over time -------------------------------------------------------------------------

void Combatant::statusTick(std::size_t index) {
    // Applies one turn's worth of a status without shortening it; statusProc does the counting
    // down. Statuses other than these four have no effect here.
    if (index >= statusList.size()) return;
    const Status& status = statusList[index];
    engine::Json entry = engine::Json::object();
    if (status.name == "Poison") {
        entry["magicalDmg"] = status.magicalDmg.value_or(0);
        // Uses the ordinary damage path, so a tick also obeys the first-quest floor of 1 hp.
        // Amounts are signed: a magicalDmg of -4 takes 4 hp.
        applyDamage(entry);
    } else if (status.name == "Bleed") {
        entry["physicalDmg"] = status.physicalDmg.value_or(0);
        applyDamage(entry);
    } else if (status.name == "Mend") {
        entry["healAmnt"] = status.healAmnt.value_or(0);
        applyHeal(entry);
    } else if (status.name == "Refresh") {
        restoreMana(static_cast<int>(mathRound(status.refreshAmnt.value_or(0))));
    }
}

void Combatant::statusProc(std::size_t index) {
    if (index >= statusList.size()) return;
    Status& status = statusList[index];
    // A duration of 2 drops to 1 and the status stays; the next call brings it to 0 and removes
    // it. A status without a duration skips the countdown and goes on its first use.
    if (status.duration) {
        *status.duration -= 1;
        if (*status.duration > 0) return;
    }
    removeStatuses({index});
}

// ---- Results ------------------------------------------------------------------------------------

void Combatant::resetCombatInfo() {
    results.reset();
    combatText.clear();
}

void Combatant::removeMana(int amount) {
    mp = std::max(0, mp - amount);
}

void Combatant::restoreMana(int amount) {
    // A negative amount drains mana, stopping at 0. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp requires.
    mp = std::clamp(mp + amount, 0, std::max(0, maxMP));
}

// Order matters. Statuses go first, so a "Cleanse" strips old debuffs before this action's own
// buffs land. Damage precedes healing: at 90 of 100 hp, -30 then +20 ends at 80, while the reverse
// would cap at 100 and end at 70. The results are not cleared, so a second call would apply them
// again.
void Combatant::applyEffects() {
    for (const auto& entry : results.status)
        applyStatusEffect(entry);
    for (const auto& entry : results.buff)
        applyStatBuff(entry);
    for (const auto& entry : results.dmg)
        applyDamage(entry);
    for (const auto& entry : results.heal)
        applyHeal(entry);
}

void Combatant::applyStatusEffect(const engine::Json& entry) {
    const std::string statusName = textAt(entry, "status");
    // "Cleanse" acts at once and is never stored in statusList.
    if (statusName == "Cleanse") {
        removeNegativeEffects();
        return;
    }
    if (!game::findStatus(statusName)) {
        engine::Console::warn("No status named \"" + statusName + "\"; not given");
        return;
    }
    std::vector<std::size_t> held;
    for (std::size_t i = 0; i < statusList.size(); ++i)
        if (statusList[i].name == statusName) held.push_back(i);
    // A repeated status replaces the held one instead of stacking, so its duration and amounts are
    // those of the new entry, and it moves to the end of the list.
    removeStatuses(held);
    statusList.emplace_back(entry);
}

void Combatant::applyStatBuff(const engine::Json& entry) {
    const std::string stat = textAt(entry, "stat");
    // Unknown stats are refused here, before anything changes. This also makes the later
    // origStats->get(stat) sure to hold a value, as long as both lookups know the same keys.
    int* value = statByKey(stat);
    if (!value) {
        engine::Console::warn("No stat named \"" + stat + "\"; buff not given");
        return;
    }
    // A buff is always worked out from the unbuffed stat; fix it before the first buff changes it.
    if (!origStats) setOrigStats();
    auto held = std::find_if(buffList.begin(), buffList.end(), [&](const Buff& b) { return b.stat == stat; });
    // One buff is kept per stat: a further entry for the same stat is merged into the held buff.
    if (held != buffList.end()) {
        held->compileBuff(entry);
    } else {
        buffList.emplace_back(entry);
        held = std::prev(buffList.end());
    }
    *value = held->addBuff(*origStats->get(stat));
    // A merge can cancel a buff out to tier 0. The stat is written first because erasing
    // invalidates held.
    if (held->tier == 0) buffList.erase(held);
}

void Combatant::applyDamage(const engine::Json& entry) {
    // Only the first amount found counts, in the order physical, magical, true. The value is added
    // because damage is stored as a negative change: 40 hp with -15 leaves 25.
    std::optional<double> amount = numberAt(entry, "physicalDmg");
    if (!amount) amount = numberAt(entry, "magicalDmg");
    if (!amount) amount = numberAt(entry, "trueDmg");
    if (!amount) return;
    hp += wholeValue(*amount);
    // A hero cannot fall during the world's first quest. Otherwise hp may go below 0 here, and the
    // dead flag is not touched.
    if (hp <= 0 && type == "Hero" && _world && _world->firstQuest) hp = 1;
}

void Combatant::applyHeal(const engine::Json& entry) {
    if (const auto heal = numberAt(entry, "healAmnt")) {
        // Capped at maxHP: 95 of 100 with +20 gives 100. An entry holding both amounts heals hp
        // only.
        hp = std::min(hp + wholeValue(*heal), maxHP);
    } else if (const auto refresh = numberAt(entry, "refreshAmnt")) {
        restoreMana(wholeValue(*refresh));
    }
}

// ---- Result texts -------------------------------------------------------------------------------

const std::vector<CombatTextEntry>& Combatant::getEffectText(bool isPreview) {
    // Lines are appended in display order, which differs from the order of applyEffects. Without a
    // resetCombatInfo in between, a second call adds the lines again. The returned reference is to
    // combatText itself, so a later reset empties what the caller sees.
    getDefendText();
    for (const auto& entry : results.heal)
        getHealText(entry, isPreview);
    for (const auto& entry : results.status)
        getStatusText(entry, isPreview);
    for (const auto& entry : results.buff)
        getBuffText(entry, isPreview);
    for (const auto& entry : results.dmg)
        getDamageText(entry, isPreview);
    return combatText;
}

void Combatant::getDefendText() {
    // Several flags may be set together, each giving its own line in this order. A crit has no
    // word; it shows in the colour of the damage lines.
    const std::pair<bool, const char*> words[] = {
        {results.defended, "Defend"}, {results.blocked, "Block"}, {results.protected_, "Protect"},
        {results.evaded, "Evade"},    {results.missed, "Miss"},   {results.deflected, "Deflect"},
        {results.resisted, "Resist"}, {results.dodged, "Dodge"},
    };
    for (const auto& [isSet, word] : words)
        if (isSet) combatText.emplace_back(std::string(word), "White");
}

void Combatant::getHealText(const engine::Json& entry, bool) {
    if (const auto heal = numberAt(entry, "healAmnt")) {
        combatText.emplace_back("+" + std::to_string(wholeValue(*heal)), "Red");
    } else if (const auto refresh = numberAt(entry, "refreshAmnt")) {
        const int amount = wholeValue(*refresh);
        // A gain becomes text because it needs the plus sign; zero or a loss stays a number, so
        // amount() returns it.
        if (amount > 0)
            combatText.emplace_back("+" + std::to_string(amount), "Blue");
        else
            combatText.emplace_back(amount, "Blue");
    }
}

void Combatant::getStatusText(const engine::Json& entry, bool isPreview) {
    const std::string statusName = textAt(entry, "status");
    std::string color = "White";
    std::string text = statusName;
    if (statusName == "Poison") {
        color = "Purple";
    } else if (statusName == "Bleed" || statusName == "Taunt" || statusName == "Mend") {
        color = "Red";
    } else if (statusName == "Stun") {
        color = "Yellow";
    } else if (statusName == "Silence" || statusName == "Refresh") {
        color = "Blue";
    } else if (statusName == "Enchant Weapon" || statusName == "Enchant Armor") {
        text = "Enchant";
    } else if (statusName == "Dread Spikes") {
        text = "Spikes";
    }
    // A preview swaps the name for the amount where the status has one: Poison with magicalDmg -4
    // and duration 3 reads "-4 x3". Statuses not listed below keep the text chosen above, without
    // a duration.
    if (isPreview) {
        const std::string times = durationSuffix(entry);
        if (statusName == "Poison") {
            text = std::to_string(wholeAt(entry, "magicalDmg", 0)) + times;
        } else if (statusName == "Bleed") {
            text = std::to_string(wholeAt(entry, "physicalDmg", 0)) + times;
        } else if (statusName == "Mend") {
            text = "+" + std::to_string(wholeAt(entry, "healAmnt", 0)) + times;
        } else if (statusName == "Refresh") {
            text = "+" + std::to_string(wholeAt(entry, "refreshAmnt", 0)) + times;
        } else if (statusName == "Enchant Weapon") {
            // This amount sits one level deeper, inside the entry's effect object; without that
            // object the preview shows "+0".
            const engine::Json effect = entry.contains("effect") ? entry["effect"] : engine::Json::object();
            text = "+" + std::to_string(wholeAt(effect, "magicalDmg", 0)) + times;
            color = "Purple";
        } else if (statusName == "Taunt" || statusName == "Stun" || statusName == "Silence" ||
                   statusName == "Fade") {
            text = statusName + times;
        }
    }
    combatText.emplace_back(text, color);
}

void Combatant::getBuffText(const engine::Json& entry, bool isPreview) {
    const std::string stat = textAt(entry, "stat");
    CombatTextEntry line(isPreview ? makeStatUppercase(stat) : stat,
                         std::string(statColors(stat).value_or("White")));
    // Tier and duration travel beside the text, not in it; a missing one reads as 0.
    line.tier = wholeAt(entry, "tier", 0);
    line.duration = wholeAt(entry, "duration", 0);
    combatText.push_back(std::move(line));
}

void Combatant::getDamageText(const engine::Json& entry, bool) {
    CombatTextEntry line;
    if (const auto physical = numberAt(entry, "physicalDmg")) {
        line = CombatTextEntry(wholeValue(*physical), "Red");
    } else if (const auto magical = numberAt(entry, "magicalDmg")) {
        line = CombatTextEntry(wholeValue(*magical), "Purple");
    } else if (const auto trueDamage = numberAt(entry, "trueDmg")) {
        line = CombatTextEntry(wholeValue(*trueDamage), "White");
    } else {
        return;
    }
    // A crit overrides the colour of its damage type, so it looks the same as true damage.
    if (results.crit) line.color = "White";
    line.isDamage = true;
    combatText.push_back(std::move(line));
}

// ---- Stats --------------------------------------------------------------------------------------

void Combatant::setOrigStats() {
    // Takes the stats as they stand, so it must run while no buff is changing them; otherwise
    // buffed values would become the base.
    origStats = currentStats();
}

void Combatant::resetStats() {
    // Without a snapshot no buff has changed the stats through applyStatBuff, so there is nothing
    // to put back. The buffs themselves stay listed.
    if (!origStats) return;
    atk = origStats->atk;
    matk = origStats->matk;
    spd = origStats->spd;
    def = origStats->def;
    mdef = origStats->mdef;
}

Combatant::Stats Combatant::unbuffedStats() const {
    return origStats ? *origStats : currentStats();
}

Combatant::Stats Combatant::currentStats() const {
    // Filled by position, so this order has to match the members of Stats.
    return Stats{atk, matk, spd, def, mdef};
}

// Gives a pointer into this combatant so callers can write the stat in place; null for an unknown
// key. Keep its keys in step with Stats::get.
int* Combatant::statByKey(const std::string& stat) {
    if (stat == "atk") return &atk;
    if (stat == "matk") return &matk;
    if (stat == "spd") return &spd;
    if (stat == "def") return &def;
    if (stat == "mdef") return &mdef;
    return nullptr;
}

std::optional<int> Combatant::Stats::get(const std::string& stat) const {
    if (stat == "atk") return atk;
    if (stat == "matk") return matk;
    if (stat == "spd") return spd;
    if (stat == "def") return def;
    if (stat == "mdef") return mdef;
    return std::nullopt;
}

// ---- Removing -----------------------------------------------------------------------------------

namespace {

// Highest first and each once, so earlier removals do not move the entries still to go.
template <class T>
std::vector<std::size_t> removalOrder(std::vector<std::size_t> indices, const std::vector<T>& list) {
    std::sort(indices.begin(), indices.end(), std::greater<>());
    // std::unique drops only neighbouring repeats, hence the sort before it. With five entries in
    // the list, {1, 3, 3, 9} becomes 9, 3, 1 and then, with 9 out of range, 3, 1.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    indices.erase(
        std::remove_if(indices.begin(), indices.end(), [&](std::size_t i) { return i >= list.size(); }),
        indices.end());
    return indices;
}

} // namespace

void Combatant::removeBuffs(std::vector<std::size_t> indices) {
    const Stats unbuffed = unbuffedStats();
    for (std::size_t index : removalOrder(std::move(indices), buffList)) {
        const std::string& stat = buffList[index].stat;
        // With one buff per stat, removing it puts the stat fully back to its unbuffed value. This
        // comes before the erase, since stat refers into the entry being erased.
        if (int* value = statByKey(stat)) *value = unbuffed.get(stat).value_or(*value);
        buffList.erase(buffList.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void Combatant::removeStatuses(std::vector<std::size_t> indices) {
    for (std::size_t index : removalOrder(std::move(indices), statusList))
        statusList.erase(statusList.begin() + static_cast<std::ptrdiff_t>(index));
}

void Combatant::removeNegativeEffects() {
    // Positions are gathered first and removed in one call, so the loop never walks a list that is
    // shrinking. Buffs of positive tier and statuses outside the negative list survive.
    std::vector<std::size_t> buffs;
    for (std::size_t i = 0; i < buffList.size(); ++i)
        if (buffList[i].tier < 0) buffs.push_back(i);
    removeBuffs(buffs);
    std::vector<std::size_t> statuses;
    for (std::size_t i = 0; i < statusList.size(); ++i)
        if (isNegativeStatus(statusList[i].name)) statuses.push_back(i);
    removeStatuses(statuses);
}

// Drops everything, helpful effects included, unlike the "Cleanse" status, which goes through
// removeNegativeEffects. Stats return to origStats, which is kept.
void Combatant::applyCleanse() {
    buffList.clear();
    statusList.clear();
    resetStats();
}

bool Combatant::checkForStatus(const std::string& statusName) const {
    return findStatus(statusName).has_value();
}

// The position holds only until statusList next changes. applyStatusEffect keeps one entry per
// name, so the first match is the one.
std::optional<std::size_t> Combatant::findStatus(const std::string& statusName) const {
    for (std::size_t i = 0; i < statusList.size(); ++i)
        if (statusList[i].name == statusName) return i;
    return std::nullopt;
}

// ---- Saving -------------------------------------------------------------------------------------

void Combatant::writeBattleFields(engine::Json& record, bool withId) const {
    engine::Json buffs = engine::Json::array();
    for (const auto& buff : buffList)
        buffs.push_back(buff.getSaveData());
    engine::Json statuses = engine::Json::array();
    for (const auto& status : statusList)
        statuses.push_back(status.getSaveData());
    // Unbuffed stats are saved because createQuestVars rebuilds the buffs on top of them; saving
    // buffed values would count each buff twice. That method also needs onQuest set to true in the
    // record, which is not written here.
    const Stats unbuffed = unbuffedStats();
    record["buffList"] = std::move(buffs);
    record["statusList"] = std::move(statuses);
    record["origStats"] = {{"atk", unbuffed.atk},
                           {"matk", unbuffed.matk},
                           {"spd", unbuffed.spd},
                           {"def", unbuffed.def},
                           {"mdef", unbuffed.mdef}};
    record["hp"] = hp;
    record["mp"] = mp;
    // A combatant without an id is saved with null, keeping the key present.
    if (withId) record["id"] = id ? engine::Json(*id) : engine::Json(nullptr);
    record["focusAvailable"] = focusAvailable;
    record["turnSpd"] = turnSpd;
    record["dead"] = dead;
}

} // namespace game
