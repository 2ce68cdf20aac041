/*
 * Holds the battle statuses in one table that is built on first use and stays unchanged
 * afterwards. Lookups by name go through an index of pointers into that table, and the test for
 * givable names also accepts "Cleanse", which has no row. A separate pass walks the table and
 * gathers what it finds wrong as text, handing each non-empty effect to the shared effect checks.
 */
#include "game/content/StatusData.h"

#include <set>

#include "game/content/RowIndex.h"

namespace game {

namespace {

using J = engine::Json;

std::vector<StatusRow> buildStatuses() {
    const J none = J::object();
    // Wraps one modifier key in an effect object: dmgMod("dodge", true) gives the type "Dmg Mod"
    // with dodge set to true. The value is Json so that numbers and booleans both fit.
    auto dmgMod = [](const char* key, J value) { return J{{"type", "Dmg Mod"}, {key, value}}; };
    return {
        {"Defend", "Damage Hit", dmgMod("dmgMod", 0.5), true},
        {"Block", "Physical Damage Hit", dmgMod("physicalMod", 0), true},
        {"Protect", "Magical Damage Hit", dmgMod("magicalMod", 0), true},
        {"Deflect", "Physical Damage Hit", dmgMod("physicalMod", 0.5), false},
        {"Resist", "Magical Damage Hit", dmgMod("magicalMod", 0.5), false},
        {"Taunt", "On Turn Start", none, true},
        {"Stun", "On Turn End", none, true},
        {"Silence", "On Turn End", none, true},
        {"Mend", "On Turn Start", none, true},
        {"Refresh", "On Turn Start", none, true},
        {"Fade", "On Turn End", none, false},
        {"Poison", "On Turn Start", none, false},
        {"Bleed", "On Turn Start", none, true},
        // The enchants get their effect, with its amount, when they are given.
        {"Enchant Weapon", "Basic Attack Use", none, true},
        {"Enchant Armor", "Basic Attack Hit", none, true},
        {"Dread Spikes", "Basic Attack Hit", none, true},
        {"Counter", "Damage Hit", J{{"type", "Reflect"}, {"trueMod", 1}}, false},
        {"Dodge", "Damage Hit", dmgMod("dodge", true), false},
        // Their triggers never fire: they only mark a status for the AI and the screens.
        {"Silent Killer", "Silence Status", none, false},
        {"Stonewall", "Stun Status", none, false},
        {"Low Blow", "Stun Status", none, false},
    };
}

} // namespace

const std::vector<StatusRow>& statusData() {
    static const std::vector<StatusRow> rows = buildStatuses();
    return rows;
}

const StatusRow* findStatus(const std::string& name) {
    // Calling statusData() here builds the table before the index takes pointers into it. Both are
    // static, so a returned row stays valid and may be kept.
    static const RowIndex<StatusRow> index(statusData());
    return index.find(name);
}

bool isGivableStatus(const std::string& name) {
    // "Cleanse" passes although findStatus gives nullptr for it, so true does not promise a row to
    // read.
    return name == "Cleanse" || findStatus(name) != nullptr;
}

const std::vector<std::string>& negativeStatuses() {
    static const std::vector<std::string> names = {"Poison", "Bleed", "Stun", "Silence"};
    return names;
}

std::vector<std::string> statusDataProblems() {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const auto& row : statusData()) {
        const std::string where = "status \"" + row.name + "\"";
        if (!seen.insert(row.name).second) problems.push_back(where + ": listed twice");
        if (row.name == "Cleanse") problems.push_back(where + ": \"Cleanse\" is never held and has no row");
        if (row.trigger.empty()) problems.push_back(where + ": no trigger");
        // The object test comes first because only an object goes on to the entry checks. An empty
        // one means no effect and is skipped, so "Taunt" adds nothing here.
        if (!row.effect.is_object())
            problems.push_back(where + ": effect is not an entry");
        else if (!row.effect.empty())
            for (auto& p : effectEntryProblems(row.effect, where))
                problems.push_back(p);
    }
    return problems;
}

} // namespace game
