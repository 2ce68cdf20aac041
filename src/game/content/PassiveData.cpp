#include "game/content/PassiveData.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "game/content/RowIndex.h"
#include "game/content/StatusData.h"

namespace game {

namespace {

using J = engine::Json;

std::string num(double n) {
    if (std::fabs(n - std::round(n)) < 1e-9) return std::to_string(long(std::lround(n)));
    std::string s = std::to_string(n);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    return s;
}
std::string percent(double factor) {
    return num(std::round(factor * 1000) / 10) + "%";
}
// Tier steps such as 0.05 x 3 are kept to the decimals a person would write.
double exact(double x) {
    return std::round(x * 1e6) / 1e6;
}

class Table {
public:
    explicit Table(std::vector<PassiveRow>& rows) : _rows(rows) {}

    // Tiers 1..count of a family. The class learns tiers 1..classTiers; higher tiers come from items.
    void family(const std::string& name, int count, const std::string& className, int classTiers,
                const std::function<void(PassiveRow&, int)>& fill) {
        for (int t = 1; t <= count; ++t) {
            PassiveRow r;
            r.name = tierName(name, t);
            r.level = t;
            r.parent = name;
            r.className = t <= classTiers ? className : "None";
            r.effect = J::object();
            fill(r, t);
            _rows.push_back(std::move(r));
        }
    }

    // A stat passive whose every tier adds the same step.
    void stat(const std::string& name, int count, const std::string& className, int classTiers,
              const std::string& key, double step, const std::string& word, const std::string& unit) {
        family(name, count, className, classTiers, [&](PassiveRow& r, int t) {
            r.stats = {{key, exact(step * t)}};
            r.desc1 = word + " +" + num(step * t) + unit;
        });
    }

private:
    std::vector<PassiveRow>& _rows;
};

std::vector<PassiveRow> buildPassives() {
    std::vector<PassiveRow> rows;
    Table t(rows);

    // The classes' own passives: two tiers each from class levels, up to VI with items.
    t.stat("Strength", 6, "Marauder", 2, "atkPct", 3, "Atk", "%");
    t.stat("Vitality", 6, "Marauder", 2, "hpPct", 4, "Hp", "%");
    t.stat("Precision", 6, "Stalker", 2, "crit", 2, "Critical hit chance", "%");
    t.stat("Evasion", 6, "Stalker", 2, "evade", 2, "Chance to evade attacks", "%");
    t.stat("Intellect", 6, "Shaman", 2, "matkPct", 3, "Matk", "%");
    t.stat("Wisdom", 6, "Shaman", 2, "mpPct", 5, "Mp", "%");
    t.family("Devotion", 6, "Cleric", 2, [](PassiveRow& r, int n) {
        r.stats = {{"healPotency", exact(0.05 * n)}};
        r.desc1 = "Heals restore " + num(5 * n) + "% more";
    });
    t.stat("Piety", 6, "Cleric", 2, "mdefPct", 4, "Mdef", "%");
    t.family("Dark Pact", 6, "Dark Knight", 2, [](PassiveRow& r, int n) {
        r.stats = {{"atkPct", 2.0 * n}, {"matkPct", 2.0 * n}};
        r.desc1 = "Atk and Matk +" + num(2 * n) + "%";
    });
    t.stat("Endurance", 6, "Dark Knight", 2, "defPct", 4, "Def", "%");

    // Passives that only items give.
    t.family("Mana Steal", 6, "None", 0, [](PassiveRow& r, int n) {
        r.trigger = "Basic Attack Use";
        r.effect = J{{"type", "Mana Steal"}, {"physicalMod", exact(0.1 * n)}};
        r.desc1 = "Basic attacks restore Mp equal to " + percent(0.1 * n);
        r.desc2 = "of the physical damage they deal";
    });

    t.family("Lifesteal", 6, "None", 0, [](PassiveRow& r, int n) {
        r.trigger = "Physical Damage Use";
        r.effect = J{{"type", "Lifesteal"}, {"physicalMod", exact(0.05 * n)}};
        r.desc1 = "Heals you for " + percent(0.05 * n) + " of the physical damage";
        r.desc2 = "you deal";
    });
    t.stat("Agility", 6, "None", 0, "spdPct", 3, "Spd", "%");

    // Luck is the table's last family.
    t.stat("Luck", 5, "None", 0, "luck", 3, "Luck", "");
    for (auto& r : rows)
        if (r.parent == "Luck") r.desc2 = "Rare rewards are found more often";
    return rows;
}

} // namespace

const std::vector<PassiveRow>& passiveData() {
    static const std::vector<PassiveRow> rows = buildPassives();
    return rows;
}

const PassiveRow* findPassive(const std::string& name) {
    static const RowIndex<PassiveRow> index(passiveData());
    return index.find(name);
}

const PassiveRow* findPassiveTier(const std::string& family, int level) {
    const PassiveRow* row = findPassive(tierName(family, level));
    return row && row->parent == family && row->level == level ? row : nullptr;
}

int maxPassiveTier(const std::string& family) {
    int best = 0;
    for (const auto& row : passiveData())
        if (row.parent == family && row.level > best) best = row.level;
    return best;
}

const std::vector<std::string>& passiveFamilies() {
    static const std::vector<std::string> families = [] {
        std::vector<std::string> out;
        for (const auto& row : passiveData())
            if (row.level == 1) out.push_back(row.name);
        return out;
    }();
    return families;
}

std::vector<std::string> passiveDataProblems() {
    return passiveTableProblems(passiveData());
}

std::vector<std::string> passiveTableProblems(const std::vector<PassiveRow>& rows) {
    std::vector<std::string> problems;
    static const std::set<std::string> statKeys = {
        "hp",      "mp",      "atk",   "matk",   "spd",     "def",         "mdef",
        "crit",    "hpPct",   "mpPct", "atkPct", "matkPct", "spdPct",      "defPct",
        "mdefPct", "critDmg", "evade", "amrPen", "magPen",  "healPotency", "luck"};
    std::set<std::string> seen;
    std::map<std::string, int> lastTier;
    for (const auto& row : rows) {
        const std::string where = "passive \"" + row.name + "\"";
        if (!seen.insert(row.name).second) problems.push_back(where + ": listed twice");
        if (row.level < 1 || row.level > MAX_NAMED_TIER)
            problems.push_back(where + ": tier " + std::to_string(row.level) + " has no name");
        else if (row.name != tierName(row.parent, row.level))
            problems.push_back(where + ": a tier " + std::to_string(row.level) + " of \"" + row.parent +
                               "\" must be named \"" + tierName(row.parent, row.level) + "\"");
        auto it = lastTier.emplace(row.parent, 0).first;
        if (row.level != it->second + 1)
            problems.push_back(where + ": follows tier " + std::to_string(it->second) + " of its family");
        it->second = row.level;
        for (const auto& [key, value] : row.stats) {
            (void)value;
            if (!statKeys.count(key)) problems.push_back(where + ": stat \"" + key + "\" counts for nothing");
        }
        if (!row.effect.is_object()) {
            problems.push_back(where + ": effect is not an entry");
        } else if (row.trigger == "Passive") {
            if (!row.effect.empty()) problems.push_back(where + ": a stat passive's effect never fires");
            if (row.stats.empty()) problems.push_back(where + ": a stat passive without stats");
        } else {
            if (row.effect.empty())
                problems.push_back(where + ": trigger \"" + row.trigger + "\" fires nothing");
            for (auto& p : effectEntryProblems(row.effect, where))
                problems.push_back(p);
            if (!isEffectTrigger(row.trigger))
                problems.push_back(where + ": \"" + row.trigger + "\" is no trigger");
        }
        if (row.className != "None" && row.className != "Marauder" && row.className != "Stalker" &&
            row.className != "Shaman" && row.className != "Cleric" && row.className != "Dark Knight")
            problems.push_back(where + ": class \"" + row.className + "\" is no hero class");
        if (row.desc1.empty()) problems.push_back(where + ": no description");
    }
    return problems;
}

} // namespace game
