/*
 * Builds the game's ability table in code, serves lookups on it and checks it for mistakes. The
 * add functions hand fill callbacks to a Table, which appends one row per tier of a family; small
 * helpers make the JSON effect entries and the wording of the descriptions. buildAbilities runs
 * the add functions in a fixed order, and abilityData keeps the result from its first call on, so
 * the lookups by name, tier and family share one table. The checks change nothing and return lists
 * of messages: the table check walks the rows in order and passes their effect entries to the
 * entry check, which also consults the status data.
 */
#include "game/content/AbilityData.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "game/content/RowIndex.h"
#include "game/content/StatusData.h"

namespace game {

namespace {

using J = engine::Json;
using Fill = std::function<void(AbilityRow&, int)>;

// ---- Effect entries ----

// Factors worked out per tier (0.2 + 0.05 x 2) are kept to the decimals a person would write.
double exact(double x) {
    // Keeps six decimals. In binary floating point 0.2 + 0.05 x 2 comes out as
    // 0.30000000000000004, and this turns it back into 0.3 before it is stored in an entry.
    return std::round(x * 1e6) / 1e6;
}

// Shared base of the four damage helpers below. `key` names the stat factor and must be one that
// effectEntryProblems accepts for a damage kind; that check wants exactly one factor per entry, so
// a blow with two factors takes two entries, as in Punish.
J damage(const char* kind, const char* key, double mod, int base) {
    J e{{"type", kind}, {key, exact(mod)}};
    // A base of 0 is left out of the entry altogether, so readers of an entry must treat a missing
    // baseDamage as no flat part.
    if (base != 0) e["baseDamage"] = base;
    return e;
}
// physical(0.8, 15) gives type "Physical Skill", physicalMod 0.8 and baseDamage 15, which amount()
// words as "15 + 80% Atk".
J physical(double mod, int base) {
    return damage("Physical Skill", "physicalMod", mod, base);
}
J magical(double mod, int base) {
    return damage("Magical Skill", "magicalMod", mod, base);
}
// The descriptions word the true kinds as damage "which no defence reduces". The factor has its
// own key as well as its own type, so changing only the type would leave the wrong key behind.
J truePhysical(double mod, int base) {
    return damage("True Physical Skill", "truePhysicalMod", mod, base);
}
J trueMagical(double mod, int base) {
    return damage("True Magical Skill", "trueMagicalMod", mod, base);
}

// The entry carries both factors: the plain one and the one that replaces it on a target at full
// Hp. The row that uses it must set its own check to "Ambush" too, as the tables below do.
J ambush(double mod, int base, double ambushMod) {
    J e = physical(mod, base);
    e["check"] = "Ambush";
    e["ambushMod"] = exact(ambushMod);
    return e;
}
// Works like ambush, but the second factor is worded as the one for a target at half Hp or less.
// The key must be executeMod, because the entry check looks for that name when check is "Execute".
J execute(double mod, int base, double executeMod) {
    J e = physical(mod, base);
    e["check"] = "Execute";
    e["executeMod"] = exact(executeMod);
    return e;
}

// `key` picks what the heal scales with: magicalMod for Matk, or missingHpMod for a share of the
// Hp the receiver lacks. The cure flag is written only when true, so a plain heal has no such key.
J heal(const char* key, double mod, int base, bool cure = false) {
    J e{{"type", "Heal Skill"}, {key, exact(mod)}};
    if (base != 0) e["baseHeal"] = base;
    if (cure) e["cure"] = true;
    return e;
}

// One tier is a step of 25%, and a negative tier lowers the stat: buff("def", -1, 3) is Def -25%
// for 3 turns. The entry check refuses tier 0 and anything beyond 2 either way.
J buff(const char* stat, int tier, int duration) {
    return J{{"type", "Stat Buff"}, {"stat", stat}, {"tier", tier}, {"duration", duration}};
}

// The meaning of `duration` depends on the status. The descriptions count turns for Stun, Silence
// or Taunt, but hits for Defend, Dodge or Block, and basic attacks for Enchant Weapon, so the
// number can't be read without the name.
J status(const char* name, int duration) {
    return J{{"type", "Status Effect"}, {"status", name}, {"duration", duration}};
}
// Poison and Bleed: the damage of one tick is worked out once, from these keys.
J dot(const char* name, int duration, const char* key, double mod, int base) {
    // Starts from a plain status entry and adds the damage keys. The entry check requires exactly
    // one of physicalMod and magicalMod for Poison and Bleed, so `key` must be one of those two.
    J e = status(name, duration);
    e[key] = exact(mod);
    if (base != 0) e["baseDamage"] = base;
    return e;
}
// Mend, Enchant Weapon, Enchant Armor, Dread Spikes: an amount of magicalMod x Matk.
J magicStatus(const char* name, int duration, double mod) {
    // The entry check insists on a numeric magicalMod for these four statuses, so an entry for
    // them made with plain status() would be reported.
    J e = status(name, duration);
    e["magicalMod"] = exact(mod);
    return e;
}
// The amount is flat Mp per turn, not a factor, so it is stored as a whole number: refresh(3, 6)
// restores 6 Mp at the start of 3 turns, 18 in all.
J refresh(int duration, int amount) {
    J e = status("Refresh", duration);
    e["refreshAmnt"] = amount;
    return e;
}

// `mod` is the share of the damage that comes back as Hp. The tables pair physicalMod with a
// physical blow and magicalMod with a magical one, so the key must follow the kind of the damage
// entry beside it.
J lifesteal(const char* key, double mod) {
    return J{{"type", "Lifesteal"}, {key, exact(mod)}};
}
// `value` is an amount of Mp in the uses below and is stored without rounding. The whole numbers
// passed in become doubles here, which the entry check allows, since it asks only for a number of
// at least 0.
J manaSteal(const char* key, double value) {
    return J{{"type", "Mana Steal"}, {key, value}};
}

// ---- Description wording ----

std::string percent(double factor) {
    // Rounds to the nearest whole instead of cutting off, because products such as 0.29 x 100 come
    // out just below the whole number and would otherwise read as 28%.
    return std::to_string(int(std::lround(factor * 100))) + "%";
}
std::string num(int n) {
    return std::to_string(n);
}
// "15 + 80% Atk"; the base is left out when it is 0.
std::string amount(int base, double mod, const char* stat) {
    // amount(10, 0.5, "Atk") gives "10 + 50% Atk", and amount(0, 0.2, "Matk") gives "20% Matk".
    // The base follows the same rule as in the effect entries, where 0 is also dropped.
    return (base != 0 ? num(base) + " + " : std::string()) + percent(mod) + " " + stat;
}
std::string turns(int n) {
    return n == 1 ? "1 turn" : num(n) + " turns";
}
// Carries its own article, so it fits after words like "Halves the damage of": 1 gives "the next
// hit" and 3 gives "the next 3 hits".
std::string hits(int n) {
    return n == 1 ? "the next hit" : "the next " + num(n) + " hits";
}
// The sign comes from the tier and the size from its absolute value: 2 gives "+50%" and -1 gives
// "-25%". Tier 0 would read "-0%", so callers with a 0 in their list test for it first.
std::string buffWord(int tier) {
    return (tier > 0 ? "+" : "-") + num(std::abs(tier) * 25) + "%";
}

// ---- Rows ----

class Table {
public:
    explicit Table(std::vector<AbilityRow>& rows) : _rows(rows) {}

    // Tiers 1..count of a family; `fill` gets each new row with its name, level, parent and sfx set.
    void family(const std::string& name, int count, const Fill& fill) {
        // The callback runs inside this loop and isn't kept, which is why the lambdas below may
        // capture their local number lists by reference. Tiers are appended in rising order with
        // no gaps, as the table check demands of a family.
        for (int t = 1; t <= count; ++t) {
            AbilityRow r;
            r.name = tierName(name, t);
            r.level = t;
            r.parent = name;
            // Runs before the row is moved into the table, so a callback must do all its work on
            // `r` here and must not keep a reference to it.
            fill(r, t);
            _rows.push_back(std::move(r));
        }
    }

    // A class placeholder: no effect, held by no one.
    void placeholder(const std::string& name) {
        // A parent of "None" is what marks a placeholder: the table check then tests it by
        // separate rules and abilityFamilies leaves it out. Target "None" and moveAnim "false" are
        // the values those rules expect, and the level keeps its default.
        AbilityRow r;
        r.name = name;
        r.parent = "None";
        r.target = "None";
        r.moveAnim = "false";
        _rows.push_back(std::move(r));
    }

private:
    std::vector<AbilityRow>& _rows;
};

// Reads a per-tier list with tiers counted from 1, so tier 3 is the third value. vector::at throws
// if a list is shorter than the family's tier count, so a forgotten value stops the building of
// the table instead of reading past the end.
template <typename T> T at(const std::vector<T>& values, int tier) {
    return values.at(size_t(tier - 1));
}

// A single-target strike that runs up to its target.
void strike(AbilityRow& r, const std::string& anim) {
    // Leaves `aoe` alone, so a strike meant for the whole enemy side, such as Cleave or Trample,
    // sets it afterwards.
    r.target = "Enemy";
    r.moveAnim = "Attack";
    r.targetAnim = {anim};
}
// A spell or a stance played in place.
void cast(AbilityRow& r, const char* target, const std::string& anim, bool aoe = false) {
    // Always writes `aoe`, false unless asked for. A callback that sets the flag itself must
    // therefore do so after this call. The table check allows area moves only with the targets
    // "Enemy" and "Ally".
    r.target = target;
    r.moveAnim = "Skill";
    r.targetAnim = {anim};
    r.aoe = aoe;
}

// ---- The Attack family and the off-hand's Defend ----

void addCommon(Table& t) {
    const std::vector<double> mod = {0.5, 0.6, 0.7, 0.8, 0.9};
    t.family("Attack", 5, [&](AbilityRow& r, int n) {
        strike(r, "Attack");
        // The table check reports an Attack row with any other cost.
        r.mana = 0;
        // Built by hand because its type is "Basic Attack", which none of the damage helpers above
        // writes.
        r.targetEffects = {J{{"type", "Basic Attack"}, {"physicalMod", at(mod, n)}, {"baseDamage", 10}}};
        r.desc1 = "Deals " + amount(10, at(mod, n), "Atk") + " physical damage";
        r.desc2 = "A basic attack";
    });
    // `uses` is a number of hits, while `def` is only a yes or no, since the buff below is always
    // one tier for 3 turns. Tier III thus costs 7 mana, halves 2 hits and adds Def +25%.
    const std::vector<int> mana = {5, 6, 7, 8, 9}, uses = {1, 2, 2, 3, 3}, def = {0, 0, 1, 1, 1};
    t.family("Defend", 5, [&](AbilityRow& r, int n) {
        cast(r, "Self", "Defend");
        r.mana = at(mana, n);
        // Stands for the 25% of the turn meter named in both versions of the second description
        // line, so the text must change along with it.
        r.turnMeter = 25;
        r.targetEffects = {status("Defend", at(uses, n))};
        if (at(def, n) > 0) r.targetEffects.push_back(buff("def", 1, 3));
        r.desc1 = "Halves the damage of " + hits(at(uses, n));
        r.desc2 = at(def, n) > 0 ? "Def +25% for 3 turns; fills 25% of the turn meter"
                                 : "Fills 25% of the turn meter";
    });
}

// ---- Marauder ----

void addMarauder(Table& t) {
    // The placeholder row goes in before the class's own families. It shares the class name but
    // has parent "None", so findAbilityTier never returns it as a tier.
    t.placeholder("Marauder");
    {
        const std::vector<int> mana = {10, 14, 18, 22, 26}, base = {15, 20, 25, 30, 35};
        const std::vector<double> mod = {0.8, 0.9, 1.0, 1.1, 1.2};
        t.family("Slash", 5, [&](AbilityRow& r, int n) {
            strike(r, "Slash");
            r.mana = at(mana, n);
            r.targetEffects = {physical(at(mod, n), at(base, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " physical damage";
        });
    }
    {
        // The duration falls back when the strength goes up: tier II gives Atk +25% for 4 turns,
        // tier III +50% for only 3, and tier IV brings the fourth turn back.
        const std::vector<int> mana = {15, 18, 21, 24, 27}, tier = {1, 1, 2, 2, 2}, dur = {3, 4, 3, 4, 4};
        t.family("Battle Cry", 5, [&](AbilityRow& r, int n) {
            cast(r, "Ally", "Battle Cry", true);
            r.mana = at(mana, n);
            r.targetEffects = {buff("atk", at(tier, n), at(dur, n))};
            // The last tier adds a second buff with its own fixed 3 turns, while the Atk buff
            // lasts 4, so the description states both lengths.
            if (n == 5) r.targetEffects.push_back(buff("spd", 1, 3));
            r.desc1 = "The party's Atk " + buffWord(at(tier, n)) + " for " + turns(at(dur, n));
            r.desc2 = n == 5 ? "and Spd +25% for 3 turns" : "";
        });
    }
    {
        // `def` holds buff tiers, with 0 for none, while `dur` applies to the taunt alone. At tier
        // II the taunt lasts 2 turns but the Def buff 3.
        const std::vector<int> mana = {8, 10, 12, 14, 16}, dur = {2, 2, 3, 3, 3}, def = {0, 1, 1, 1, 2};
        t.family("Taunt", 5, [&](AbilityRow& r, int n) {
            cast(r, "Self", "Taunt");
            r.mana = at(mana, n);
            r.targetEffects = {status("Taunt", at(dur, n))};
            if (at(def, n) > 0) r.targetEffects.push_back(buff("def", at(def, n), 3));
            if (n >= 4) r.targetEffects.push_back(buff("mdef", 1, 3));
            r.desc1 = "Enemies must attack you for " + turns(at(dur, n));
            // The Mdef part hangs on the Def part in the text, which works because the tiers with
            // Mdef, IV and V, also have Def. Tier V reads "Def +50% and Mdef +25% for 3 turns".
            if (at(def, n) > 0)
                r.desc2 = "Def " + buffWord(at(def, n)) + (n >= 4 ? " and Mdef +25%" : "") + " for 3 turns";
        });
    }
    {
        // Two counters run side by side: `uses` is the number of halved hits and `dur` the turns
        // of both buffs. Tier V halves 4 hits and gives Def and Mdef +50% for 4 turns.
        const std::vector<int> mana = {12, 14, 16, 18, 20}, uses = {2, 3, 3, 4, 4}, def = {1, 1, 1, 2, 2},
                               dur = {2, 3, 3, 3, 4}, mdef = {0, 0, 1, 1, 2};
        t.family("Defensive Stance", 5, [&](AbilityRow& r, int n) {
            cast(r, "Self", "Defensive Stance");
            r.mana = at(mana, n);
            r.targetEffects = {status("Defend", at(uses, n)), buff("def", at(def, n), at(dur, n))};
            if (at(mdef, n) > 0) r.targetEffects.push_back(buff("mdef", at(mdef, n), at(dur, n)));
            r.desc1 = "Halves the damage of " + hits(at(uses, n));
            r.desc2 = "Def " + buffWord(at(def, n)) +
                      (at(mdef, n) > 0 ? " and Mdef " + buffWord(at(mdef, n)) : std::string()) + " for " +
                      turns(at(dur, n));
        });
    }
    {
        const std::vector<int> mana = {16, 20, 24, 28, 32}, base = {10, 14, 18, 22, 26};
        const std::vector<double> mod = {0.5, 0.55, 0.6, 0.65, 0.7};
        t.family("Cleave", 5, [&](AbilityRow& r, int n) {
            strike(r, "Cleave");
            r.aoe = true;
            r.mana = at(mana, n);
            r.targetEffects = {physical(at(mod, n), at(base, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " physical damage";
            r.desc2 = "to every enemy";
        });
    }
    {
        // `uses` and `defend` count hits for two separate statuses, and 0 means that no Defend
        // entry is added. Tier V reflects 3 hits and halves 2.
        const std::vector<int> mana = {15, 17, 19, 21, 23}, uses = {1, 2, 2, 3, 3}, defend = {0, 0, 1, 1, 2};
        t.family("Counter", 5, [&](AbilityRow& r, int n) {
            cast(r, "Self", "Counter");
            r.mana = at(mana, n);
            r.targetEffects = {status("Counter", at(uses, n))};
            if (at(defend, n) > 0) r.targetEffects.push_back(status("Defend", at(defend, n)));
            r.desc1 = "Reflects " + hits(at(uses, n)) + " as true damage";
            r.desc2 = at(defend, n) > 0 ? "and halves the damage of " + hits(at(defend, n)) : "";
        });
    }
    {
        const std::vector<int> mana = {20, 22, 24, 26, 28};
        const std::vector<double> mod = {0.3, 0.35, 0.4, 0.45, 0.5};
        t.family("Last Stand", 5, [&](AbilityRow& r, int n) {
            cast(r, "Self", "Last Stand");
            r.mana = at(mana, n);
            r.targetEffects = {heal("missingHpMod", at(mod, n), 0), buff("def", 1, 3)};
            // The Mdef buff starts at tier III; the description tests the same bound two lines on,
            // so the two must move together.
            if (n >= 3) r.targetEffects.push_back(buff("mdef", 1, 3));
            r.desc1 = "Restores " + percent(at(mod, n)) + " of your missing Hp";
            r.desc2 = n >= 3 ? "Def and Mdef +25% for 3 turns" : "Def +25% for 3 turns";
        });
    }
}

// ---- Stalker ----

void addStalker(Table& t) {
    t.placeholder("Stalker");
    {
        const std::vector<int> mana = {10, 13, 16, 19, 22}, base = {10, 14, 18, 22, 26};
        const std::vector<double> mod = {0.7, 0.8, 0.9, 1.0, 1.1}, full = {1.4, 1.6, 1.8, 2.0, 2.2};
        t.family("Ambush", 5, [&](AbilityRow& r, int n) {
            strike(r, "Ambush");
            r.mana = at(mana, n);
            // Repeats the check held by the damage entry. The table check looks for a target
            // effect with the same check and reports the row if there is none.
            r.check = "Ambush";
            r.targetEffects = {ambush(at(mod, n), at(base, n), at(full, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " physical damage";
            r.desc2 = percent(at(full, n)) + " Atk instead on a target at full Hp";
        });
    }
    {
        // `spd` is a buff tier with 0 for none, and `meter` a percentage that is both stored in
        // the row and printed. The Spd buff always lasts 3 turns, whatever the length of the fade.
        const std::vector<int> mana = {10, 12, 14, 16, 18}, dur = {2, 2, 3, 3, 4}, spd = {0, 1, 1, 1, 2},
                               meter = {20, 25, 30, 35, 40};
        t.family("Fade", 5, [&](AbilityRow& r, int n) {
            cast(r, "Self", "Fade");
            r.mana = at(mana, n);
            r.turnMeter = at(meter, n);
            r.targetEffects = {status("Fade", at(dur, n))};
            if (at(spd, n) > 0) r.targetEffects.push_back(buff("spd", at(spd, n), 3));
            r.desc1 = "Enemies cannot target you for " + turns(at(dur, n));
            r.desc2 =
                (at(spd, n) > 0 ? "Spd " + buffWord(at(spd, n)) + " for 3 turns; f" : std::string("F")) +
                "ills " + num(at(meter, n)) + "% of the turn meter";
        });
    }
    {
        // The stun stays at one turn until tier V, where it becomes two; the steps before that
        // raise only damage and cost.
        const std::vector<int> mana = {15, 18, 21, 24, 27}, base = {5, 8, 11, 14, 17}, stun = {1, 1, 1, 1, 2};
        const std::vector<double> mod = {0.5, 0.6, 0.7, 0.8, 0.9};
        t.family("Low Blow", 5, [&](AbilityRow& r, int n) {
            strike(r, "Low Blow");
            r.mana = at(mana, n);
            r.targetEffects = {physical(at(mod, n), at(base, n)), status("Stun", at(stun, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " physical damage";
            r.desc2 = "and stuns the target for " + turns(at(stun, n));
        });
    }
    {
        const std::vector<int> mana = {12, 15, 18, 21, 24}, base = {8, 11, 14, 17, 20};
        const std::vector<double> mod = {0.6, 0.65, 0.7, 0.75, 0.8}, bleed = {0.2, 0.25, 0.3, 0.35, 0.4};
        t.family("Rend", 5, [&](AbilityRow& r, int n) {
            strike(r, "Rend");
            r.mana = at(mana, n);
            r.targetEffects = {physical(at(mod, n), at(base, n)),
                               dot("Bleed", 3, "physicalMod", at(bleed, n), 5)};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " physical damage";
            r.desc2 = "and bleeds for " + amount(5, at(bleed, n), "Atk") + " a turn for 3 turns";
        });
    }
    {
        // Silence grows only from 2 turns to 3, at tier IV; damage and cost rise at each step.
        const std::vector<int> mana = {18, 21, 24, 27, 30}, base = {10, 14, 18, 22, 26},
                               dur = {2, 2, 2, 3, 3};
        const std::vector<double> mod = {0.8, 0.9, 1.0, 1.1, 1.2};
        t.family("Silent Killer", 5, [&](AbilityRow& r, int n) {
            strike(r, "Silent Killer");
            r.mana = at(mana, n);
            r.targetEffects = {physical(at(mod, n), at(base, n)), status("Silence", at(dur, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " physical damage";
            r.desc2 = "and silences the target for " + turns(at(dur, n));
        });
    }
    {
        // `uses` is the number of hits dodged. `spd` merely switches the buff on, since its tier
        // is fixed at 1.
        const std::vector<int> mana = {14, 16, 18, 20, 22}, uses = {1, 1, 2, 2, 3}, spd = {0, 1, 1, 1, 1};
        t.family("Sidestep", 5, [&](AbilityRow& r, int n) {
            cast(r, "Self", "Sidestep");
            r.mana = at(mana, n);
            r.turnMeter = 20;
            r.targetEffects = {status("Dodge", at(uses, n))};
            if (at(spd, n) > 0) r.targetEffects.push_back(buff("spd", 1, 3));
            r.desc1 = "Dodges " + hits(at(uses, n));
            // The std::string around the choice is needed: both branches are literals, and two
            // literals can't be joined with +.
            r.desc2 =
                std::string(at(spd, n) > 0 ? "Spd +25% for 3 turns; f" : "F") + "ills 20% of the turn meter";
        });
    }
    {
        const std::vector<int> mana = {25, 28, 31, 34, 37}, base = {20, 25, 30, 35, 40};
        const std::vector<double> mod = {1.0, 1.1, 1.2, 1.3, 1.4}, low = {2.0, 2.2, 2.4, 2.6, 2.8};
        t.family("Assassinate", 5, [&](AbilityRow& r, int n) {
            strike(r, "Assassinate");
            r.mana = at(mana, n);
            // Must agree with the "Execute" check that execute() writes into the entry below, or
            // the table check reports the row.
            r.check = "Execute";
            r.targetEffects = {execute(at(mod, n), at(base, n), at(low, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " physical damage";
            r.desc2 = percent(at(low, n)) + " Atk instead on a target at half Hp or less";
        });
    }
}

// ---- Shaman ----

void addShaman(Table& t) {
    t.placeholder("Shaman");
    {
        // Costs, bases and factors are those of Slash, with Matk in place of Atk. Retuning one of
        // the two families breaks that match.
        const std::vector<int> mana = {10, 14, 18, 22, 26}, base = {15, 20, 25, 30, 35};
        const std::vector<double> mod = {0.8, 0.9, 1.0, 1.1, 1.2};
        t.family("Shock", 5, [&](AbilityRow& r, int n) {
            cast(r, "Enemy", "Shock");
            r.mana = at(mana, n);
            r.targetEffects = {magical(at(mod, n), at(base, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Matk") + " magical damage";
        });
    }
    {
        const std::vector<int> mana = {12, 14, 16, 18, 20}, dur = {3, 3, 4, 4, 5};
        const std::vector<double> mod = {0.3, 0.35, 0.4, 0.45, 0.5};
        t.family("Enchant Weapon", 5, [&](AbilityRow& r, int n) {
            cast(r, "Ally", "Enchant Weapon");
            r.mana = at(mana, n);
            r.targetEffects = {magicStatus("Enchant Weapon", at(dur, n), at(mod, n))};
            r.desc1 =
                "An ally's next " + num(at(dur, n)) + " basic attacks deal " + percent(at(mod, n)) + " Matk";
            r.desc2 = "more, as magical damage";
        });
    }
    {
        const std::vector<int> mana = {16, 19, 22, 25, 28}, dur = {3, 3, 3, 4, 4}, base = {5, 7, 9, 11, 13};
        const std::vector<double> mod = {0.25, 0.3, 0.35, 0.4, 0.45};
        t.family("Toxic Spores", 5, [&](AbilityRow& r, int n) {
            cast(r, "Enemy", "Toxic Spores", true);
            r.mana = at(mana, n);
            r.targetEffects = {dot("Poison", at(dur, n), "magicalMod", at(mod, n), at(base, n))};
            r.desc1 = "Poisons every enemy for " + amount(at(base, n), at(mod, n), "Matk");
            r.desc2 = "magical damage a turn for " + turns(at(dur, n));
        });
    }
    {
        // Counts basic attacks made on the ally, as Enchant Weapon counts those the ally makes.
        // Costs and counts match that family, and only the factors are higher.
        const std::vector<int> mana = {12, 14, 16, 18, 20}, dur = {3, 3, 4, 4, 5};
        const std::vector<double> mod = {0.4, 0.45, 0.5, 0.55, 0.6};
        t.family("Enchant Armor", 5, [&](AbilityRow& r, int n) {
            cast(r, "Ally", "Enchant Armor");
            r.mana = at(mana, n);
            r.targetEffects = {magicStatus("Enchant Armor", at(dur, n), at(mod, n))};
            r.desc1 = "Attackers of the ally take " + percent(at(mod, n)) + " Matk magical damage";
            r.desc2 = "for the next " + num(at(dur, n)) + " basic attacks";
        });
    }
    {
        // All three lists are the same as those of Dark Wave further down, so the two area spells
        // are equal in cost and strength.
        const std::vector<int> mana = {18, 22, 26, 30, 34}, base = {10, 14, 18, 22, 26};
        const std::vector<double> mod = {0.5, 0.55, 0.6, 0.65, 0.7};
        t.family("Chain Lightning", 5, [&](AbilityRow& r, int n) {
            cast(r, "Enemy", "Chain Lightning", true);
            r.mana = at(mana, n);
            r.targetEffects = {magical(at(mod, n), at(base, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Matk") + " magical damage";
            r.desc2 = "to every enemy";
        });
    }
    {
        const std::vector<int> mana = {14, 16, 18, 20, 22}, base = {8, 11, 14, 17, 20}, dur = {3, 3, 4, 4, 4};
        // The same duration list serves both debuffs, so at tier V Mdef and Matk come back
        // together after 4 turns.
        const std::vector<double> mod = {0.6, 0.65, 0.7, 0.75, 0.8};
        t.family("Hex", 5, [&](AbilityRow& r, int n) {
            cast(r, "Enemy", "Hex");
            r.mana = at(mana, n);
            r.targetEffects = {magical(at(mod, n), at(base, n)), buff("mdef", -1, at(dur, n))};
            // Tier V alone adds the Matk debuff; the description repeats the bound to keep its
            // wording in line.
            if (n >= 5) r.targetEffects.push_back(buff("matk", -1, at(dur, n)));
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Matk") + " magical damage";
            // Starts with a std::string so that the literals after it can be joined with +. Tier V
            // reads "and lowers Mdef and Matk by 25% for 4 turns".
            r.desc2 = std::string("and lowers Mdef") + (n >= 5 ? " and Matk" : "") + " by 25% for " +
                      turns(at(dur, n));
        });
    }
    {
        const std::vector<int> mana = {30, 34, 38, 42, 46}, base = {20, 25, 30, 35, 40};
        // The slow has a fixed strength and length in all tiers, so a higher tier raises only the
        // damage: 20 + 70% Matk at tier I, 40 + 90% at tier V.
        const std::vector<double> mod = {0.7, 0.75, 0.8, 0.85, 0.9};
        t.family("Thunderstorm", 5, [&](AbilityRow& r, int n) {
            cast(r, "Enemy", "Thunderstorm", true);
            r.mana = at(mana, n);
            r.targetEffects = {magical(at(mod, n), at(base, n)), buff("spd", -1, 2)};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Matk") + " magical damage to every enemy";
            r.desc2 = "and lowers their Spd by 25% for 2 turns";
        });
    }
}

// ---- Cleric ----

void addCleric(Table& t) {
    t.placeholder("Cleric");
    {
        const std::vector<int> mana = {10, 14, 18, 22, 26}, base = {20, 30, 40, 50, 60};
        const std::vector<double> mod = {0.8, 0.9, 1.0, 1.1, 1.2};
        t.family("Heal", 5, [&](AbilityRow& r, int n) {
            cast(r, "Ally", "Heal");
            r.mana = at(mana, n);
            r.targetEffects = {heal("magicalMod", at(mod, n), at(base, n))};
            r.desc1 = "Restores " + amount(at(base, n), at(mod, n), "Matk") + " Hp to an ally";
        });
    }
    {
        const std::vector<int> mana = {15, 18, 21, 24, 27}, base = {5, 8, 11, 14, 17};
        const std::vector<double> mod = {0.5, 0.55, 0.6, 0.65, 0.7};
        t.family("Punish", 5, [&](AbilityRow& r, int n) {
            // The animation here is "Moonfire" and not the family name, so a rename of the ability
            // must leave this string alone.
            strike(r, "Moonfire");
            r.mana = at(mana, n);
            r.targetEffects = {truePhysical(at(mod, n), at(base, n)), trueMagical(at(mod, n), at(base, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " and " +
                      amount(at(base, n), at(mod, n), "Matk");
            r.desc2 = "true damage, which no defence reduces";
        });
    }
    {
        // `uses` counts the magical hits stopped, and `mdef` switches on a buff of fixed strength
        // from tier II. The buff runs on turns, so it can outlast the protection or end before it.
        const std::vector<int> mana = {12, 14, 16, 18, 20}, uses = {1, 1, 2, 2, 3}, mdef = {0, 1, 1, 1, 1};
        t.family("Protect", 5, [&](AbilityRow& r, int n) {
            cast(r, "Ally", "Protect");
            r.mana = at(mana, n);
            r.targetEffects = {status("Protect", at(uses, n))};
            if (at(mdef, n) > 0) r.targetEffects.push_back(buff("mdef", 1, 3));
            r.desc1 = "An ally takes no magical damage";
            r.desc2 = "from " + hits(at(uses, n)) + (at(mdef, n) > 0 ? "; Mdef +25% for 3 turns" : "");
        });
    }
    {
        const std::vector<int> mana = {12, 14, 16, 18, 20}, dur = {3, 3, 4, 4, 5};
        const std::vector<double> mod = {0.25, 0.3, 0.35, 0.4, 0.45};
        t.family("Mend", 5, [&](AbilityRow& r, int n) {
            cast(r, "Ally", "Mend");
            r.mana = at(mana, n);
            r.targetEffects = {magicStatus("Mend", at(dur, n), at(mod, n))};
            r.desc1 = "Restores " + percent(at(mod, n)) + " Matk Hp to an ally";
            r.desc2 = "at the start of each turn, for " + turns(at(dur, n));
        });
    }
    {
        const std::vector<int> mana = {10, 12, 14, 16, 18}, base = {10, 15, 20, 25, 30};
        const std::vector<double> mod = {0.4, 0.45, 0.5, 0.55, 0.6};
        t.family("Purify", 5, [&](AbilityRow& r, int n) {
            cast(r, "Ally", "Purify");
            r.mana = at(mana, n);
            // The final `true` adds the cure flag to the heal entry, so one entry both heals and
            // cures. The description spells out what that flag covers.
            r.targetEffects = {heal("magicalMod", at(mod, n), at(base, n), true)};
            r.desc1 = "Restores " + amount(at(base, n), at(mod, n), "Matk") + " Hp to an ally";
            r.desc2 = "and cures Poison, Bleed, Stun, Silence, debuffs";
        });
    }
    {
        // The amounts are those of Purify tier by tier, without the cure. Reaching the whole party
        // raises the cost from 10 to 22 mana at tier I.
        const std::vector<int> mana = {22, 26, 30, 34, 38}, base = {10, 15, 20, 25, 30};
        const std::vector<double> mod = {0.4, 0.45, 0.5, 0.55, 0.6};
        t.family("Prayer", 5, [&](AbilityRow& r, int n) {
            cast(r, "Ally", "Prayer", true);
            r.mana = at(mana, n);
            r.targetEffects = {heal("magicalMod", at(mod, n), at(base, n))};
            r.desc1 = "Restores " + amount(at(base, n), at(mod, n), "Matk") + " Hp";
            r.desc2 = "to every ally";
        });
    }
    {
        const std::vector<int> mana = {25, 28, 31, 34, 37}, uses = {1, 1, 2, 2, 3},
                               base = {0, 20, 30, 40, 50};
        const std::vector<double> mod = {0, 0.2, 0.3, 0.4, 0.5};
        t.family("Divine Shield", 5, [&](AbilityRow& r, int n) {
            cast(r, "Ally", "Divine Shield");
            r.mana = at(mana, n);
            // Both statuses are needed for the promise of no damage at all: Shield Wall's text
            // gives Block the physical side, and Protect's own text the magical one. They get the
            // same count.
            r.targetEffects = {status("Block", at(uses, n)), status("Protect", at(uses, n))};
            if (n >= 2) r.targetEffects.push_back(heal("magicalMod", at(mod, n), at(base, n)));
            r.desc1 = "An ally takes no damage from " + hits(at(uses, n));
            r.desc2 = n >= 2 ? "and regains " + amount(at(base, n), at(mod, n), "Matk") + " Hp" : "";
        });
    }
}

// ---- Dark Knight ----

void addDarkKnight(Table& t) {
    t.placeholder("Dark Knight");
    {
        const std::vector<int> mana = {10, 13, 16, 19, 22}, base = {12, 16, 20, 24, 28};
        const std::vector<double> mod = {0.7, 0.8, 0.9, 1.0, 1.1}, steal = {0.3, 0.35, 0.4, 0.45, 0.5};
        t.family("Blood Strike", 5, [&](AbilityRow& r, int n) {
            strike(r, "Blood Strike");
            r.mana = at(mana, n);
            // The lifesteal entry follows the damage entry it speaks of and uses the physical key,
            // as the blow is physical.
            r.targetEffects = {physical(at(mod, n), at(base, n)), lifesteal("physicalMod", at(steal, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " physical damage";
            r.desc2 = "and heals you for " + percent(at(steal, n)) + " of it";
        });
    }
    {
        const std::vector<int> mana = {12, 14, 16, 18, 20}, uses = {3, 3, 4, 4, 5};
        const std::vector<double> mod = {0.4, 0.45, 0.5, 0.55, 0.6};
        t.family("Dread Spikes", 5, [&](AbilityRow& r, int n) {
            cast(r, "Self", "Dread Spikes");
            r.mana = at(mana, n);
            r.targetEffects = {magicStatus("Dread Spikes", at(uses, n), at(mod, n))};
            r.desc1 = "Attackers take " + percent(at(mod, n)) + " Matk magical damage";
            r.desc2 = "for the next " + num(at(uses, n)) + " basic attacks on you";
        });
    }
    {
        // The battle gives the user its share of an area move only for these three tiers: no Soul Drain IV.
        const std::vector<int> mana = {18, 22, 26}, base = {8, 11, 14};
        const std::vector<double> mod = {0.4, 0.45, 0.5}, steal = {0.3, 0.35, 0.4};
        t.family("Soul Drain", 3, [&](AbilityRow& r, int n) {
            cast(r, "Enemy", "Soul Drain", true);
            // A second animation for the healing half of the move, kept apart from the one played
            // on the targets.
            r.selfAnim = {"Soul Drain Heal"};
            r.mana = at(mana, n);
            r.targetEffects = {magical(at(mod, n), at(base, n))};
            // Stands among the self effects, unlike the lifesteal of Blood Strike. The table check
            // reports self effects on an area move for any family but this one, and reports this
            // one above tier III.
            r.selfEffects = {lifesteal("magicalMod", at(steal, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Matk") + " magical damage to every enemy";
            r.desc2 = "and heals you for " + percent(at(steal, n)) + " of it";
        });
    }
    {
        const std::vector<int> mana = {12, 14, 16, 18, 20}, dur = {3, 3, 4, 4, 4};
        t.family("Curse", 5, [&](AbilityRow& r, int n) {
            cast(r, "Enemy", "Curse");
            r.mana = at(mana, n);
            // The debuffs pile up as the tier rises: Atk alone, then Matk from II, Def from IV and
            // Mdef at V. They share one duration, so they end together.
            r.targetEffects = {buff("atk", -1, at(dur, n))};
            if (n >= 2) r.targetEffects.push_back(buff("matk", -1, at(dur, n)));
            if (n >= 4) r.targetEffects.push_back(buff("def", -1, at(dur, n)));
            if (n >= 5) r.targetEffects.push_back(buff("mdef", -1, at(dur, n)));
            // The words must follow the conditions above tier by tier. This is a plain array
            // without the bounds check of at(), so a sixth tier would need a sixth text.
            static const char* lowered[] = {"Atk", "Atk and Matk", "Atk and Matk", "Atk, Matk and Def",
                                            "Atk, Matk, Def and Mdef"};
            r.desc1 = std::string("Lowers the target's ") + lowered[n - 1];
            r.desc2 = "by 25% for " + turns(at(dur, n));
        });
    }
    {
        const std::vector<int> mana = {18, 22, 26, 30, 34}, base = {10, 14, 18, 22, 26};
        const std::vector<double> mod = {0.5, 0.55, 0.6, 0.65, 0.7};
        t.family("Dark Wave", 5, [&](AbilityRow& r, int n) {
            cast(r, "Enemy", "Dark Wave", true);
            r.mana = at(mana, n);
            r.targetEffects = {magical(at(mod, n), at(base, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Matk") + " magical damage";
            r.desc2 = "to every enemy";
        });
    }
    {
        const std::vector<int> mana = {8, 9, 10, 11, 12}, base = {8, 11, 14, 17, 20},
                               drain = {10, 14, 18, 22, 26};
        const std::vector<double> mod = {0.6, 0.65, 0.7, 0.75, 0.8};
        t.family("Mind Rend", 5, [&](AbilityRow& r, int n) {
            cast(r, "Enemy", "Mind Rend");
            r.mana = at(mana, n);
            // The drain is split in two: this entry takes the Mp from the target and the self
            // effect below gives it to the user. Both read the same list, so change them together.
            // The move hits one enemy, so its self effects pass the table check.
            r.targetEffects = {magical(at(mod, n), at(base, n)), manaSteal("manaStolen", at(drain, n))};
            r.selfEffects = {manaSteal("manaDrained", at(drain, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Matk") + " magical damage";
            r.desc2 = "and drains " + num(at(drain, n)) + " Mp from the target to you";
        });
    }
    {
        const std::vector<int> mana = {30, 34, 38, 42, 46}, base = {15, 20, 25, 30, 35},
                               dur = {1, 1, 2, 2, 2};
        const std::vector<double> mod = {0.6, 0.65, 0.7, 0.75, 0.8};
        t.family("Haunting Visions", 5, [&](AbilityRow& r, int n) {
            cast(r, "Enemy", "Haunting Visions", true);
            r.mana = at(mana, n);
            r.targetEffects = {magical(at(mod, n), at(base, n)), status("Silence", at(dur, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Matk") + " magical damage to every enemy";
            r.desc2 = "and silences them for " + turns(at(dur, n));
        });
    }
}

// ---- Families only items give ----

void addItemSkills(Table& t) {
    {
        const std::vector<int> mana = {8, 10, 12, 14, 16}, base = {10, 12, 14, 16, 18},
                               meter = {40, 45, 50, 55, 60};
        const std::vector<double> mod = {0.5, 0.55, 0.6, 0.65, 0.7};
        t.family("Quick Strike", 5, [&](AbilityRow& r, int n) {
            strike(r, "Quick Strike");
            r.mana = at(mana, n);
            r.turnMeter = at(meter, n);
            r.targetEffects = {physical(at(mod, n), at(base, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " physical damage";
            r.desc2 = "and fills " + num(at(meter, n)) + "% of the turn meter";
        });
    }
    {
        const std::vector<int> mana = {15, 18, 21, 24, 27}, base = {15, 19, 23, 27, 31};
        const std::vector<double> mod = {0.8, 0.9, 1.0, 1.1, 1.2}, low = {1.6, 1.8, 2.0, 2.2, 2.4};
        t.family("Eviscerate", 5, [&](AbilityRow& r, int n) {
            strike(r, "Eviscerate");
            r.mana = at(mana, n);
            r.check = "Execute";
            r.targetEffects = {execute(at(mod, n), at(base, n), at(low, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " physical damage";
            r.desc2 = percent(at(low, n)) + " Atk instead on a target at half Hp or less";
        });
    }
    {
        const std::vector<int> mana = {12, 14, 16, 18, 20}, base = {10, 13, 16, 19, 22};
        const std::vector<double> mod = {0.6, 0.65, 0.7, 0.75, 0.8}, poison = {0.2, 0.25, 0.3, 0.35, 0.4};
        t.family("Venom Strike", 5, [&](AbilityRow& r, int n) {
            strike(r, "Venom Strike");
            r.mana = at(mana, n);
            r.targetEffects = {physical(at(mod, n), at(base, n)),
                               dot("Poison", 3, "magicalMod", at(poison, n), 5)};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Atk") + " physical damage";
            r.desc2 = "and poisons for " + amount(5, at(poison, n), "Matk") + " a turn for 3 turns";
        });
    }
    {
        const std::vector<int> mana = {18, 21, 24, 27, 30}, base = {10, 14, 18, 22, 26};
        // One true magical hit. The factors and bases equal those of Chain Lightning, but it
        // strikes a single target and ignores defence.
        const std::vector<double> mod = {0.5, 0.55, 0.6, 0.65, 0.7};
        t.family("Spirit Drive", 5, [&](AbilityRow& r, int n) {
            cast(r, "Enemy", "Spirit Drive");
            r.mana = at(mana, n);
            r.targetEffects = {trueMagical(at(mod, n), at(base, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Matk") + " true damage";
            r.desc2 = "which no defence reduces";
        });
    }
    {
        const std::vector<int> mana = {10, 12, 14, 16, 18}, amnt = {6, 8, 10, 12, 14}, dur = {3, 3, 4, 4, 5};
        t.family("Refresh", 5, [&](AbilityRow& r, int n) {
            cast(r, "Ally", "Refresh");
            r.mana = at(mana, n);
            r.targetEffects = {refresh(at(dur, n), at(amnt, n))};
            r.desc1 = "An ally regains " + num(at(amnt, n)) + " Mp at the start of each turn";
            r.desc2 = "for " + turns(at(dur, n));
        });
    }
    {
        const std::vector<int> mana = {8, 9, 10, 11, 12}, base = {0, 10, 20, 30, 40};
        const std::vector<double> mod = {0, 0.2, 0.3, 0.4, 0.5};
        t.family("Cleanse", 5, [&](AbilityRow& r, int n) {
            cast(r, "Ally", "Cleanse");
            r.mana = at(mana, n);
            // Written out by hand because status() always adds a duration, and this entry has
            // none: the cure happens at once and leaves nothing to count down.
            r.targetEffects = {J{{"type", "Status Effect"}, {"status", "Cleanse"}}};
            if (n >= 2) r.targetEffects.push_back(heal("magicalMod", at(mod, n), at(base, n)));
            r.desc1 = "Cures an ally of Poison, Bleed, Stun, Silence";
            r.desc2 =
                "and debuffs" +
                (n >= 2 ? "; restores " + amount(at(base, n), at(mod, n), "Matk") + " Hp" : std::string());
        });
    }
}

// ---- Enemies ----
// Every enemy family has a main strike (tiers I-III), a utility skill (I-II) and three single skills that
// its bosses learn; the enemy table gives them out by strength.

void addSpiderSkills(Table& t) {
    {
        const std::vector<int> mana = {8, 10, 12}, base = {5, 8, 12}, poisonBase = {3, 5, 8};
        const std::vector<double> mod = {0.5, 0.6, 0.7}, poison = {0.2, 0.25, 0.3};
        t.family("Noxious Touch", 3, [&](AbilityRow& r, int n) {
            strike(r, "Noxious Touch");
            r.mana = at(mana, n);
            r.targetEffects = {magical(at(mod, n), at(base, n)),
                               dot("Poison", 3, "magicalMod", at(poison, n), at(poisonBase, n))};
            r.desc1 = "Deals " + amount(at(base, n), at(mod, n), "Matk") + " magical damage";
            r.desc2 = "and poisons for " + amount(at(poisonBase, n), at(poison, n), "Matk") + " a turn";
        });
    }
    // With only two tiers, a simple choice on `n` stands in for the number lists. Tier II adds the
    // Def debuff, and both last 3 turns.
    t.family("Spider Web", 2, [&](AbilityRow& r, int n) {
        cast(r, "Enemy", "Spider Web");
        r.mana = n == 1 ? 8 : 10;
        r.targetEffects = {buff("spd", -1, 3)};
        if (n == 2) r.targetEffects.push_back(buff("def", -1, 3));
        r.desc1 = n == 1 ? "Lowers the target's Spd by 25%" : "Lowers the target's Spd and Def by 25%";
        r.desc2 = "for 3 turns";
    });
    // A family of one tier. tierName adds no suffix at tier I, so the row is simply called "Web
    // Spray", and the callback ignores its tier number.
    t.family("Web Spray", 1, [&](AbilityRow& r, int) {
        cast(r, "Enemy", "Web Spray", true);
        r.mana = 14;
        r.targetEffects = {buff("spd", -1, 2)};
        r.desc1 = "Lowers every enemy's Spd by 25%";
        r.desc2 = "for 2 turns";
    });
    t.family("Poison Bite", 1, [&](AbilityRow& r, int) {
        strike(r, "Poison Bite");
        r.mana = 12;
        // The bite scales with Atk and its poison with Matk. The numbers are typed again in the
        // description lines below, so a change here must be made there too.
        r.targetEffects = {physical(0.9, 10), dot("Poison", 3, "magicalMod", 0.3, 5)};
        r.desc1 = "Deals " + amount(10, 0.9, "Atk") + " physical damage";
        r.desc2 = "and poisons for " + amount(5, 0.3, "Matk") + " a turn for 3 turns";
    });
    t.family("Creeping Death", 1, [&](AbilityRow& r, int) {
        cast(r, "Enemy", "Creeping Death", true);
        r.mana = 20;
        // The poison lasts 3 turns, so each enemy takes 10 + 40% Matk at once and 15 + 75% Matk
        // after it.
        r.targetEffects = {magical(0.4, 10), dot("Poison", 3, "magicalMod", 0.25, 5)};
        r.desc1 = "Deals " + amount(10, 0.4, "Matk") + " magical damage to every enemy";
        r.desc2 = "and poisons them for " + amount(5, 0.25, "Matk") + " a turn";
    });
}

// A main strike of three tiers: damage, then what `extra` adds at that tier.
void mainStrike(Table& t, const std::string& name, bool isMagical,
                const std::function<void(AbilityRow&, int)>& extra) {
    const std::vector<int> mana = {8, 10, 12}, base = {5, 8, 12};
    const std::vector<double> mod = {0.6, 0.7, 0.8};
    t.family(name, 3, [&](AbilityRow& r, int n) {
        // The flag decides three things together: a magical strike is cast in place, scales with
        // Matk and is worded as magical, while a physical one runs up and uses Atk.
        if (isMagical)
            cast(r, "Enemy", name);
        else
            strike(r, name);
        r.mana = at(mana, n);
        r.targetEffects = {isMagical ? magical(at(mod, n), at(base, n)) : physical(at(mod, n), at(base, n))};
        r.desc1 = "Deals " + amount(at(base, n), at(mod, n), isMagical ? "Matk" : "Atk") +
                  (isMagical ? " magical damage" : " physical damage");
        // Must come last: the assignment to targetEffects above would wipe out anything `extra`
        // had added before it. It is called without a test, so a caller with nothing to add passes
        // an empty lambda.
        extra(r, n);
    });
}

void addBatSkills(Table& t) {
    mainStrike(t, "Blood Bite", false, [](AbilityRow& r, int n) {
        // Gives 20%, 25% and 30% over the three tiers. The last sum isn't exactly 0.3 in floating
        // point; lifesteal() and percent() both round it.
        const double share = 0.2 + 0.05 * (n - 1);
        r.targetEffects.push_back(lifesteal("physicalMod", share));
        r.desc2 = "and heals the bat for " + percent(share) + " of it";
    });
    t.family("Screech", 2, [](AbilityRow& r, int n) {
        cast(r, "Enemy", "Screech");
        r.mana = n == 1 ? 10 : 12;
        r.targetEffects = {status("Silence", n)};
        r.desc1 = "Silences the target for " + turns(n);
    });
    t.family("Sonic Wave", 1, [](AbilityRow& r, int) {
        cast(r, "Enemy", "Sonic Wave", true);
        r.mana = 14;
        r.targetEffects = {magical(0.35, 8)};
        r.desc1 = "Deals " + amount(8, 0.35, "Matk") + " magical damage";
        r.desc2 = "to every enemy";
    });
    t.family("Drain Life", 1, [](AbilityRow& r, int) {
        cast(r, "Enemy", "Drain Life");
        r.mana = 12;
        // The steal uses magicalMod because the hit is magical. Its 0.5 is a share of the damage
        // dealt, worded below as "half of it".
        r.targetEffects = {magical(0.8, 10), lifesteal("magicalMod", 0.5)};
        r.desc1 = "Deals " + amount(10, 0.8, "Matk") + " magical damage";
        r.desc2 = "and heals for half of it";
    });
    t.family("Swarm", 1, [](AbilityRow& r, int) {
        strike(r, "Swarm");
        r.aoe = true;
        r.mana = 20;
        r.targetEffects = {physical(0.5, 10)};
        r.desc1 = "Deals " + amount(10, 0.5, "Atk") + " physical damage";
        r.desc2 = "to every enemy";
    });
}

void addViperSkills(Table& t) {
    mainStrike(t, "Venom Fang", false, [](AbilityRow& r, int n) {
        // Counts from `n` itself, so the tiers give 20%, 25% and 30% Matk. The poison's base stays
        // at 3 in all tiers.
        const double poison = 0.15 + 0.05 * n;
        r.targetEffects.push_back(dot("Poison", 3, "magicalMod", poison, 3));
        r.desc2 = "and poisons for " + amount(3, poison, "Matk") + " a turn";
    });
    t.family("Constrict", 2, [](AbilityRow& r, int n) {
        strike(r, "Constrict");
        r.mana = n == 1 ? 8 : 10;
        r.targetEffects = {physical(0.4, 5), buff("spd", -1, 2 + n)};
        r.desc1 = "Deals " + amount(5, 0.4, "Atk") + " physical damage";
        r.desc2 = "and lowers Spd by 25% for " + turns(2 + n);
    });
    t.family("Coil", 1, [](AbilityRow& r, int) {
        cast(r, "Self", "Coil");
        r.mana = 12;
        // Deflect is given for 2 hits and worded as halving physical damage only, unlike Defend,
        // which is worded for all damage. The Def buff beside it runs on turns.
        r.targetEffects = {status("Deflect", 2), buff("def", 1, 3)};
        r.desc1 = "Halves the physical damage of the next 2 hits";
        r.desc2 = "Def +25% for 3 turns";
    });
    t.family("Acid Spit", 1, [](AbilityRow& r, int) {
        cast(r, "Enemy", "Acid Spit");
        r.mana = 12;
        r.targetEffects = {magical(0.7, 10), buff("mdef", -1, 3)};
        r.desc1 = "Deals " + amount(10, 0.7, "Matk") + " magical damage";
        r.desc2 = "and lowers Mdef by 25% for 3 turns";
    });
    t.family("Toxic Cloud", 1, [](AbilityRow& r, int) {
        cast(r, "Enemy", "Toxic Cloud", true);
        r.mana = 20;
        // Poison with no direct hit, at a fixed 8 + 35% Matk on each of 3 turns: 24 + 105% Matk in
        // all for each enemy.
        r.targetEffects = {dot("Poison", 3, "magicalMod", 0.35, 8)};
        r.desc1 = "Poisons every enemy for " + amount(8, 0.35, "Matk");
        r.desc2 = "magical damage a turn for 3 turns";
    });
}

void addBoarSkills(Table& t) {
    mainStrike(t, "Gore", false, [](AbilityRow& r, int n) {
        // The same formula as the viper's poison, but on Atk: 20%, 25% and 30% a turn, for 3
        // turns.
        const double bleed = 0.15 + 0.05 * n;
        r.targetEffects.push_back(dot("Bleed", 3, "physicalMod", bleed, 3));
        r.desc2 = "and bleeds the target for " + amount(3, bleed, "Atk") + " a turn";
    });
    t.family("Thick Hide", 2, [](AbilityRow& r, int n) {
        cast(r, "Self", "Thick Hide");
        r.mana = n == 1 ? 8 : 10;
        r.targetEffects = {status("Defend", n + 1), buff("def", 1, 3)};
        r.desc1 = "Halves the damage of the next " + num(n + 1) + " hits";
        r.desc2 = "Def +25% for 3 turns";
    });
    t.family("Trample", 1, [](AbilityRow& r, int) {
        strike(r, "Trample");
        r.aoe = true;
        r.mana = 14;
        r.targetEffects = {physical(0.45, 8)};
        r.desc1 = "Deals " + amount(8, 0.45, "Atk") + " physical damage";
        r.desc2 = "to every enemy";
    });
    t.family("Charge", 1, [](AbilityRow& r, int) {
        strike(r, "Charge");
        r.mana = 12;
        // Comes on top of the full 12 + 100% Atk blow; the 30 is repeated as a percentage in the
        // text below.
        r.turnMeter = 30;
        r.targetEffects = {physical(1.0, 12)};
        r.desc1 = "Deals " + amount(12, 1.0, "Atk") + " physical damage";
        r.desc2 = "and fills 30% of the turn meter";
    });
    t.family("Rampage", 1, [](AbilityRow& r, int) {
        cast(r, "Self", "Rampage");
        r.mana = 20;
        // Two buffs of different strength: Atk goes up two tiers, +50%, and Spd one, +25%. Two is
        // the highest tier the entry check accepts.
        r.targetEffects = {buff("atk", 2, 3), buff("spd", 1, 3)};
        r.desc1 = "Atk +50% and Spd +25%";
        r.desc2 = "for 3 turns";
    });
}

void addCrowSkills(Table& t) {
    mainStrike(t, "Shadow Peck", true, [](AbilityRow& r, int n) {
        if (n == 3) {
            r.targetEffects.push_back(buff("mdef", -1, 2));
            r.desc2 = "and lowers Mdef by 25% for 2 turns";
        }
    });
    t.family("Omen", 2, [](AbilityRow& r, int n) {
        cast(r, "Enemy", "Omen");
        r.mana = n == 1 ? 8 : 10;
        r.targetEffects = {buff("atk", -1, 3)};
        // Tier II widens the debuff to Matk without making it longer.
        if (n == 2) r.targetEffects.push_back(buff("matk", -1, 3));
        r.desc1 = n == 1 ? "Lowers the target's Atk by 25%" : "Lowers the target's Atk and Matk by 25%";
        r.desc2 = "for 3 turns";
    });
    t.family("Caw", 1, [](AbilityRow& r, int) {
        cast(r, "Enemy", "Caw", true);
        r.mana = 16;
        r.targetEffects = {status("Silence", 1)};
        r.desc1 = "Silences every enemy for 1 turn";
    });
    t.family("Dark Talon", 1, [](AbilityRow& r, int) {
        strike(r, "Dark Talon");
        r.mana = 12;
        // Both parts scale with Atk: 10 + 80% for the blow, then 5 + 25% on each of 3 turns, which
        // comes to another 15 + 75%.
        r.targetEffects = {physical(0.8, 10), dot("Bleed", 3, "physicalMod", 0.25, 5)};
        r.desc1 = "Deals " + amount(10, 0.8, "Atk") + " physical damage";
        r.desc2 = "and bleeds the target for " + amount(5, 0.25, "Atk") + " a turn";
    });
    t.family("Murder Storm", 1, [](AbilityRow& r, int) {
        cast(r, "Enemy", "Murder Storm", true);
        r.mana = 20;
        r.targetEffects = {magical(0.5, 10)};
        r.desc1 = "Deals " + amount(10, 0.5, "Matk") + " magical damage";
        r.desc2 = "to every enemy";
    });
}

void addWolfSkills(Table& t) {
    mainStrike(t, "Savage Bite", false, [](AbilityRow& r, int n) {
        const double bleed = 0.1 + 0.05 * n;
        r.targetEffects.push_back(dot("Bleed", 2, "physicalMod", bleed, 3));
        r.desc2 = "and bleeds the target for " + amount(3, bleed, "Atk") + " a turn";
    });
    t.family("Howl", 2, [](AbilityRow& r, int n) {
        cast(r, "Ally", "Howl", true);
        // Reaches the whole side of the user. Tier II costs 2 mana more and adds Spd to the Atk
        // buff for the same 3 turns.
        r.mana = n == 1 ? 10 : 12;
        r.targetEffects = {buff("atk", 1, 3)};
        if (n == 2) r.targetEffects.push_back(buff("spd", 1, 3));
        r.desc1 = n == 1 ? "The pack's Atk +25%" : "The pack's Atk and Spd +25%";
        r.desc2 = "for 3 turns";
    });
    t.family("Pack Hunt", 1, [](AbilityRow& r, int) {
        strike(r, "Pack Hunt");
        r.aoe = true;
        r.mana = 14;
        r.targetEffects = {physical(0.45, 8)};
        r.desc1 = "Deals " + amount(8, 0.45, "Atk") + " physical damage";
        r.desc2 = "to every enemy";
    });
    t.family("Pounce", 1, [](AbilityRow& r, int) {
        strike(r, "Pounce");
        r.mana = 14;
        // Weaker than the bear's Crushing Blow, 8 + 70% Atk against 10 + 90%, for the same 14 mana
        // and the same one-turn stun.
        r.targetEffects = {physical(0.7, 8), status("Stun", 1)};
        r.desc1 = "Deals " + amount(8, 0.7, "Atk") + " physical damage";
        r.desc2 = "and stuns the target for 1 turn";
    });
    t.family("Feral Rage", 1, [](AbilityRow& r, int) {
        cast(r, "Self", "Feral Rage");
        r.mana = 20;
        // Heals a quarter of the missing Hp, so it gives more the more hurt the user is and
        // nothing at full Hp. The 0 means that no flat part is stored.
        r.targetEffects = {heal("missingHpMod", 0.25, 0), buff("atk", 2, 3)};
        r.desc1 = "Restores 25% of missing Hp";
        r.desc2 = "and Atk +50% for 3 turns";
    });
}

void addHawkSkills(Table& t) {
    mainStrike(t, "Talon Rake", false, [](AbilityRow& r, int n) {
        if (n >= 2) {
            r.turnMeter = 10 * n;
            r.desc2 = "and fills " + num(10 * n) + "% of the turn meter";
        }
    });
    t.family("Tailwind", 2, [](AbilityRow& r, int n) {
        cast(r, "Ally", "Tailwind", true);
        r.mana = n == 1 ? 10 : 12;
        // The strength is the same in both tiers, and only the length grows: 3 turns, then 4.
        r.targetEffects = {buff("spd", 1, 2 + n)};
        r.desc1 = "The flock's Spd +25%";
        r.desc2 = "for " + turns(2 + n);
    });
    t.family("Gale", 1, [](AbilityRow& r, int) {
        cast(r, "Enemy", "Gale", true);
        r.mana = 14;
        // Physical damage from a move played in place: cast() sets only target and animation, and
        // the damage kind comes from the entry.
        r.targetEffects = {physical(0.35, 6), buff("spd", -1, 2)};
        r.desc1 = "Deals " + amount(6, 0.35, "Atk") + " physical damage to every enemy";
        r.desc2 = "and lowers their Spd by 25% for 2 turns";
    });
    t.family("Dive", 1, [](AbilityRow& r, int) {
        strike(r, "Dive");
        r.mana = 12;
        r.check = "Ambush";
        // The row check above and this entry both say "Ambush", as the table check wants. The 160%
        // in the text is typed by hand, so it must follow the 1.6 here.
        r.targetEffects = {ambush(0.8, 10, 1.6)};
        r.desc1 = "Deals " + amount(10, 0.8, "Atk") + " physical damage";
        r.desc2 = "160% Atk instead on a target at full Hp";
    });
    t.family("Tempest", 1, [](AbilityRow& r, int) {
        cast(r, "Enemy", "Tempest", true);
        r.mana = 20;
        r.targetEffects = {magical(0.5, 10)};
        r.desc1 = "Deals " + amount(10, 0.5, "Matk") + " magical damage";
        r.desc2 = "to every enemy";
    });
}

void addBearSkills(Table& t) {
    mainStrike(t, "Maul", false, [](AbilityRow& r, int n) {
        // Only the top tier adds a debuff; the lower two are the bare shared strike.
        if (n == 3) {
            r.targetEffects.push_back(buff("def", -1, 2));
            r.desc2 = "and lowers Def by 25% for 2 turns";
        }
    });
    t.family("Roar", 2, [](AbilityRow& r, int n) {
        cast(r, "Enemy", "Roar", true);
        r.mana = n == 1 ? 12 : 14;
        // The tier sets the length and not the strength: 2 turns at tier I, 3 at tier II.
        r.targetEffects = {buff("atk", -1, 1 + n)};
        r.desc1 = "Lowers every enemy's Atk by 25%";
        r.desc2 = "for " + turns(1 + n);
    });
    t.family("Hibernate", 1, [](AbilityRow& r, int) {
        cast(r, "Self", "Hibernate");
        r.mana = 16;
        // Restores 30% of the missing Hp, so with 50 missing it gives 15. The Def buff applies
        // however much is healed.
        r.targetEffects = {heal("missingHpMod", 0.3, 0), buff("def", 1, 3)};
        r.desc1 = "Restores 30% of missing Hp";
        r.desc2 = "and Def +25% for 3 turns";
    });
    t.family("Crushing Blow", 1, [](AbilityRow& r, int) {
        strike(r, "Crushing Blow");
        r.mana = 14;
        r.targetEffects = {physical(0.9, 10), status("Stun", 1)};
        r.desc1 = "Deals " + amount(10, 0.9, "Atk") + " physical damage";
        r.desc2 = "and stuns the target for 1 turn";
    });
    t.family("Earthshaker", 1, [](AbilityRow& r, int) {
        strike(r, "Earthshaker");
        r.aoe = true;
        r.mana = 20;
        // Both entries go to the targets and, with `aoe` set, the move is aimed at the whole side:
        // damage first, then the slow.
        r.targetEffects = {physical(0.5, 10), buff("spd", -1, 2)};
        r.desc1 = "Deals " + amount(10, 0.5, "Atk") + " physical damage to every enemy";
        r.desc2 = "and lowers their Spd by 25% for 2 turns";
    });
}

void addUrsaSkills(Table& t) {
    mainStrike(t, "Shield Bash", false, [](AbilityRow& r, int n) {
        if (n >= 2) {
            // Starts at tier II and uses the tier as its length, so it lasts 2 turns at II and 3
            // at III.
            r.targetEffects.push_back(buff("def", -1, n));
            r.desc2 = "and lowers Def by 25% for " + turns(n);
        }
    });
    t.family("Shield Wall", 2, [](AbilityRow& r, int n) {
        cast(r, "Self", "Shield Wall");
        r.mana = n == 1 ? 10 : 12;
        // Blocks as many hits as the tier. The text limits Block to physical damage, and tier II's
        // Mdef buff lends some cover on the magical side.
        r.targetEffects = {status("Block", n)};
        if (n == 2) r.targetEffects.push_back(buff("mdef", 1, 3));
        r.desc1 = "Takes no physical damage from " + hits(n);
        r.desc2 = n == 2 ? "Mdef +25% for 3 turns" : "";
    });
    t.family("War Cry", 1, [](AbilityRow& r, int) {
        cast(r, "Ally", "War Cry", true);
        r.mana = 14;
        r.targetEffects = {buff("atk", 1, 3)};
        r.desc1 = "Every ally's Atk +25%";
        r.desc2 = "for 3 turns";
    });
    t.family("Crippling Strike", 1, [](AbilityRow& r, int) {
        strike(r, "Crippling Strike");
        r.mana = 14;
        r.targetEffects = {physical(0.8, 10), status("Stun", 1)};
        r.desc1 = "Deals " + amount(10, 0.8, "Atk") + " physical damage";
        r.desc2 = "and stuns the target for 1 turn";
    });
    t.family("Whirlwind", 1, [](AbilityRow& r, int) {
        strike(r, "Whirlwind");
        r.aoe = true;
        r.mana = 20;
        r.targetEffects = {physical(0.55, 12)};
        r.desc1 = "Deals " + amount(12, 0.55, "Atk") + " physical damage";
        r.desc2 = "to every enemy";
    });
}

void addCorvikSkills(Table& t) {
    // The plain shared strike. The empty lambda is needed because mainStrike calls its callback
    // without a test, and an empty std::function would throw there.
    mainStrike(t, "Dark Bolt", true, [](AbilityRow&, int) {});
    t.family("Dark Mending", 2, [](AbilityRow& r, int n) {
        cast(r, "Ally", "Dark Mending");
        r.mana = n == 1 ? 10 : 12;
        const double mod = n == 1 ? 0.6 : 0.8;
        r.targetEffects = {heal("magicalMod", mod, 10 * n)};
        r.desc1 = "Restores " + amount(10 * n, mod, "Matk") + " Hp to an ally";
    });
    t.family("Meditate", 1, [](AbilityRow& r, int) {
        cast(r, "Self", "Meditate");
        // Free on purpose of its effect: the Refresh below returns 8 Mp on each of 3 turns, 24 in
        // all. The table check refuses only costs below 0, apart from its stricter rule for
        // Attack.
        r.mana = 0;
        r.targetEffects = {refresh(3, 8), buff("mdef", 1, 3)};
        r.desc1 = "Regains 8 Mp at the start of each turn";
        r.desc2 = "for 3 turns; Mdef +25% for 3 turns";
    });
    t.family("Searing Light", 1, [](AbilityRow& r, int) {
        cast(r, "Enemy", "Searing Light");
        r.mana = 14;
        r.targetEffects = {trueMagical(0.6, 10)};
        r.desc1 = "Deals " + amount(10, 0.6, "Matk") + " true damage";
        r.desc2 = "which no defence reduces";
    });
    t.family("Wrath of the Sky", 1, [](AbilityRow& r, int) {
        cast(r, "Enemy", "Wrath of the Sky", true);
        r.mana = 24;
        // Pairs the area damage with a one-turn silence, so the numbers in both description lines
        // belong to this one list.
        r.targetEffects = {magical(0.5, 12), status("Silence", 1)};
        r.desc1 = "Deals " + amount(12, 0.5, "Matk") + " magical damage to every enemy";
        r.desc2 = "and silences them for 1 turn";
    });
}

// The order of these calls is the order of the rows, and so of the names in abilityFamilies. A new
// enemy's function has to be added here for its skills to reach the table.
void addEnemySkills(Table& t) {
    addSpiderSkills(t);
    addBatSkills(t);
    addViperSkills(t);
    addBoarSkills(t);
    addCrowSkills(t);
    addWolfSkills(t);
    addHawkSkills(t);
    addBearSkills(t);
    addUrsaSkills(t);
    addCorvikSkills(t);
}

std::vector<AbilityRow> buildAbilities() {
    // Local until complete: the Table appends through a reference to this vector, so nobody sees a
    // half-built list.
    std::vector<AbilityRow> rows;
    Table t(rows);
    addCommon(t);
    addMarauder(t);
    addStalker(t);
    addShaman(t);
    addCleric(t);
    addDarkKnight(t);
    addItemSkills(t);
    addEnemySkills(t);
    return rows;
}

// The kinds that deal damage. Each of them also stands in effectKinds, and a kind added here is
// then held to the damage rules of effectEntryProblems.
const std::set<std::string>& damageKinds() {
    static const std::set<std::string> kinds = {"Basic Attack",      "Physical Damage", "Physical Skill",
                                                "Magical Damage",    "Magical Skill",   "True Physical Skill",
                                                "True Magical Skill"};
    return kinds;
}

// Checks that `entry` holds only `allowed` keys besides "type" and "target".
void onlyKeys(const EffectEntry& entry, const std::set<std::string>& allowed, const std::string& where,
              std::vector<std::string>& problems) {
    // Catches misspelt keys, which would otherwise sit in an entry unread. It reads "type" as a
    // string for its message, so the caller must have tested that first, as effectEntryProblems
    // does.
    for (const auto& [key, value] : entry.items()) {
        (void)value;
        if (key != "type" && key != "target" && !allowed.count(key))
            problems.push_back(where + ": key \"" + key + "\" means nothing to a \"" +
                               entry["type"].get<std::string>() + "\" entry");
    }
}

// How many of `keys` the entry holds.
int countKeys(const EffectEntry& entry, std::initializer_list<const char*> keys) {
    // Counts keys that are present, whatever their values. Callers compare the result with 1, so
    // both a missing factor and two rival ones are reported: physicalMod with magicalMod gives 2.
    int n = 0;
    for (const char* k : keys)
        if (entry.contains(k)) ++n;
    return n;
}

// Tests for presence before reading, because a constant JSON object must not be indexed with a key
// it lacks.
bool isNumber(const EffectEntry& entry, const char* key) {
    return entry.contains(key) && entry[key].is_number();
}

} // namespace

// Built on the first call and never changed after, so references and pointers to its rows stay
// good for the rest of the run. Being a local static, it is also ready for callers that run during
// static initialisation.
const std::vector<AbilityRow>& abilityData() {
    static const std::vector<AbilityRow> rows = buildAbilities();
    return rows;
}

// Looks up the full row name, suffix included, such as "Slash III". The index is made once over
// the shared table, which works because that table doesn't change.
const AbilityRow* findAbility(const std::string& name) {
    static const RowIndex<AbilityRow> index(abilityData());
    return index.find(name);
}

std::string tierSuffix(int level) {
    static const char* suffixes[] = {"", " II", " III", " IV", " V", " VI"};
    return level >= 1 && level <= MAX_NAMED_TIER ? suffixes[level - 1] : "";
}

std::string tierName(const std::string& family, int level) {
    // Tests the range itself: without this line a level of 0 or above the limit would get an empty
    // suffix and pass for tier I. Within range, "Slash" and 3 give "Slash III".
    if (level < 1 || level > MAX_NAMED_TIER) return "";
    return family + tierSuffix(level);
}

const AbilityRow* findAbilityTier(const std::string& family, int level) {
    // The name alone isn't proof enough. findAbility("Marauder") finds the class placeholder, but
    // its parent is "None", so asking for tier 1 of "Marauder" gives nullptr. The result is also
    // nullptr for a tier the family doesn't have.
    const AbilityRow* row = findAbility(tierName(family, level));
    return row && row->parent == family && row->level == level ? row : nullptr;
}

int maxAbilityTier(const std::string& family) {
    // Scans the whole table on each call and stays 0 for an unknown family. "Soul Drain" gives 3
    // and "Slash" gives 5.
    int best = 0;
    for (const auto& row : abilityData())
        if (row.parent == family && row.level > best) best = row.level;
    return best;
}

const std::vector<std::string>& abilityFamilies() {
    static const std::vector<std::string> families = [] {
        std::vector<std::string> out;
        for (const auto& row : abilityData())
            if (row.parent != "None" && row.level == 1) out.push_back(row.name);
        return out;
    }();
    return families;
}

const std::vector<std::string>& effectKinds() {
    // The kinds an entry may have, also used by isEffectTrigger to recognise names such as "Heal
    // Skill Use". A kind added here needs a branch in effectEntryProblems too, or its entries are
    // still reported as unknown.
    static const std::vector<std::string> kinds = {"Basic Attack",
                                                   "Physical Damage",
                                                   "Magical Damage",
                                                   "Physical Skill",
                                                   "Magical Skill",
                                                   "True Physical Skill",
                                                   "True Magical Skill",
                                                   "Heal Skill",
                                                   "Stat Buff",
                                                   "Status Effect",
                                                   "Lifesteal",
                                                   "Reflect",
                                                   "Dmg Mod",
                                                   "Mana Steal",
                                                   "Heal Mod"};
    return kinds;
}

bool isDamageKind(const std::string& kind) {
    return damageKinds().count(kind) > 0;
}

// Accepts a few fixed names, or a kind followed by " Hit" or " Use". "Physical Skill Hit" splits
// into "Physical Skill" and " Hit" and passes; the match is exact, so case and spacing count.
bool isEffectTrigger(const std::string& trigger) {
    if (trigger == "Passive" || trigger == "On Turn Start" || trigger == "On Turn End") return true;
    if (trigger == "Silence Status" || trigger == "Stun Status") return true;
    // Keeps the cuts below in range and makes sure something is left in front of the four-letter
    // tag.
    if (trigger.size() <= 4) return false;
    const std::string tag = trigger.substr(trigger.size() - 4);
    if (tag != " Hit" && tag != " Use") return false;
    const std::string kind = trigger.substr(0, trigger.size() - 4);
    // "Damage" is a collective name that no entry has as its type, so the search through
    // effectKinds wouldn't find it.
    if (kind == "Damage" || kind == "Physical Damage" || kind == "Magical Damage") return true;
    for (const auto& k : effectKinds())
        if (k == kind) return true;
    return false;
}

// Returns one message per mistake and an empty list for a good entry. It goes on after most
// findings, so several can come back at once. `where` starts each message, to lead the reader to
// the entry.
std::vector<std::string> effectEntryProblems(const EffectEntry& entry, const std::string& where) {
    std::vector<std::string> problems;
    // Everything below reads the kind as a string, so an entry without one is reported and left at
    // once.
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        problems.push_back(where + ": an effect entry without a kind");
        return problems;
    }
    const std::string kind = entry["type"].get<std::string>();
    const std::string at = where + ", \"" + kind + "\" entry";
    // The target is optional, and left out by the helpers in this table. onlyKeys lets it through
    // for any kind, so its value is tested here once for all of them.
    if (entry.contains("target")) {
        const J& target = entry["target"];
        if (!target.is_string() || (target != "Defender" && target != "Attacker"))
            problems.push_back(at + ": target must be \"Defender\" or \"Attacker\"");
    }
    // An absent key passes; whether one must be there is settled by the countKeys tests. The
    // number test comes first, so the value is read as a double only when it is one.
    auto factor = [&](const char* key) {
        if (entry.contains(key) && (!entry[key].is_number() || entry[key].get<double>() < 0))
            problems.push_back(at + ": " + key + " must be a number of at least 0");
    };
    // Wants a number stored as an integer, so 10 passes and 10.0 doesn't. Like factor, it ignores
    // a missing key and makes no demand on the sign.
    auto whole = [&](const char* key) {
        if (entry.contains(key) && !entry[key].is_number_integer())
            problems.push_back(at + ": " + key + " must be a whole number");
    };

    if (isDamageKind(kind)) {
        onlyKeys(entry,
                 {"physicalMod", "magicalMod", "truePhysicalMod", "trueMagicalMod", "missingHpMod",
                  "magicalDmg", "baseDamage", "check", "ambushMod", "executeMod", "mod"},
                 at, problems);
        // A base alone isn't enough, and neither are two factors: {"physicalMod", "baseDamage"}
        // passes, while physicalMod with missingHpMod is reported. ambushMod and executeMod don't
        // count, since they only replace the main factor.
        if (countKeys(entry, {"physicalMod", "magicalMod", "truePhysicalMod", "trueMagicalMod",
                              "missingHpMod", "magicalDmg"}) != 1)
            problems.push_back(at + ": needs exactly one damage factor");
        for (const char* k : {"physicalMod", "magicalMod", "truePhysicalMod", "trueMagicalMod",
                              "missingHpMod", "ambushMod", "executeMod"})
            factor(k);
        whole("baseDamage");
        // The first two branches catch a known check without its second factor, and the last any
        // other value. A correct Ambush entry falls through all three.
        if (entry.contains("check")) {
            const J& check = entry["check"];
            if (check == "Ambush" && !isNumber(entry, "ambushMod"))
                problems.push_back(at + ": an Ambush check needs ambushMod");
            else if (check == "Execute" && !isNumber(entry, "executeMod"))
                problems.push_back(at + ": an Execute check needs executeMod");
            else if (check != "Ambush" && check != "Execute")
                problems.push_back(at + ": check must be \"Ambush\" or \"Execute\"");
        }
        if (entry.contains("mod") && entry["mod"] != "100 Crit")
            problems.push_back(at + ": mod must be \"100 Crit\"");
    } else if (kind == "Heal Skill") {
        onlyKeys(entry, {"physicalMod", "magicalMod", "missingHpMod", "missingMpMod", "baseHeal", "cure"}, at,
                 problems);
        // baseHeal isn't in the list, so a heal made only of a flat amount is reported as having
        // no factor.
        if (countKeys(entry, {"physicalMod", "magicalMod", "missingHpMod", "missingMpMod"}) != 1)
            problems.push_back(at + ": needs exactly one heal factor");
        for (const char* k : {"physicalMod", "magicalMod", "missingHpMod", "missingMpMod"})
            factor(k);
        whole("baseHeal");
        if (entry.contains("cure") && !entry["cure"].is_boolean())
            problems.push_back(at + ": cure must be true or false");
    } else if (kind == "Stat Buff") {
        onlyKeys(entry, {"stat", "tier", "duration"}, at, problems);
        // These are the keys the buff() calls use, in lower case; the descriptions write them as
        // Atk, Matk, Spd, Def and Mdef.
        static const std::set<std::string> stats = {"atk", "matk", "spd", "def", "mdef"};
        if (!entry.contains("stat") || !entry["stat"].is_string() ||
            !stats.count(entry["stat"].get<std::string>()))
            problems.push_back(at + ": stat must be one of atk, matk, spd, def, mdef");
        // The tests run from left to right, so the value is read as an int only once it is known
        // to be a whole number. Tier 0 is refused because it would change nothing.
        if (!entry.contains("tier") || !entry["tier"].is_number_integer() || entry["tier"].get<int>() == 0 ||
            std::abs(entry["tier"].get<int>()) > 2)
            problems.push_back(at + ": tier must be -2, -1, 1 or 2");
        if (!entry.contains("duration") || !entry["duration"].is_number_integer() ||
            entry["duration"].get<int>() < 1)
            problems.push_back(at + ": needs a duration of at least 1 turn");
    } else if (kind == "Status Effect") {
        onlyKeys(entry,
                 {"status", "duration", "physicalMod", "magicalMod", "baseDamage", "refreshAmnt", "effect"},
                 at, problems);
        // Gives the tests below a string to compare even when the status is missing or isn't text.
        const std::string name = entry.contains("status") && entry["status"].is_string()
                                     ? entry["status"].get<std::string>()
                                     : std::string();
        if (!isGivableStatus(name)) {
            problems.push_back(at + ": \"" + name + "\" is no status");
        } else if (const StatusRow* row = findStatus(name)) {
            // Statuses that act at the start or end of a turn are counted by turns, so one without
            // a duration is reported. For others the duration may be left out, and it is skipped
            // too when findStatus has no row for the name.
            const bool perTurn = row->trigger == "On Turn Start" || row->trigger == "On Turn End";
            if (perTurn && !entry.contains("duration"))
                problems.push_back(at + ": \"" + name + "\" counts down by turns and needs a duration");
        }
        if (entry.contains("duration") &&
            (!entry["duration"].is_number_integer() || entry["duration"].get<int>() < 1))
            problems.push_back(at + ": duration must be a whole number of at least 1");
        // One factor exactly, as dot() writes it. A flat baseDamage without a factor is reported.
        if ((name == "Poison" || name == "Bleed") && countKeys(entry, {"physicalMod", "magicalMod"}) != 1)
            problems.push_back(at + ": \"" + name + "\" needs one damage factor");
        // The four statuses that magicStatus() builds. A new status made with that helper belongs
        // in this list, or a missing factor would go unnoticed.
        if ((name == "Mend" || name == "Enchant Weapon" || name == "Enchant Armor" ||
             name == "Dread Spikes") &&
            !isNumber(entry, "magicalMod"))
            problems.push_back(at + ": \"" + name + "\" needs magicalMod");
        if (name == "Refresh" && !entry.contains("refreshAmnt"))
            problems.push_back(at + ": \"Refresh\" needs refreshAmnt");
        factor("physicalMod");
        factor("magicalMod");
        whole("baseDamage");
        whole("refreshAmnt");
        // A status can carry an effect entry of its own, checked here by the same rules. `at`
        // becomes its `where`, so the message names the outer entry first and then the inner one.
        if (entry.contains("effect"))
            for (auto& p : effectEntryProblems(entry["effect"], at))
                problems.push_back(p);
    } else if (kind == "Lifesteal") {
        onlyKeys(entry, {"physicalMod", "magicalMod"}, at, problems);
        if (countKeys(entry, {"physicalMod", "magicalMod"}) != 1)
            problems.push_back(at + ": needs physicalMod or magicalMod");
        factor("physicalMod");
        factor("magicalMod");
    } else if (kind == "Reflect") {
        onlyKeys(entry, {"physicalMod", "magicalMod", "trueMod"}, at, problems);
        if (countKeys(entry, {"physicalMod", "magicalMod", "trueMod"}) != 1)
            problems.push_back(at + ": needs one of physicalMod, magicalMod, trueMod");
        for (const char* k : {"physicalMod", "magicalMod", "trueMod"})
            factor(k);
    } else if (kind == "Dmg Mod") {
        // Four ways to change damage, of which an entry picks one. `dodge` counts as one of them
        // and must be true, so writing false isn't a way to switch it off.
        onlyKeys(entry, {"dmgMod", "physicalMod", "magicalMod", "dodge"}, at, problems);
        if (countKeys(entry, {"dmgMod", "physicalMod", "magicalMod", "dodge"}) != 1)
            problems.push_back(at + ": needs one of dmgMod, physicalMod, magicalMod, dodge");
        for (const char* k : {"dmgMod", "physicalMod", "magicalMod"})
            factor(k);
        if (entry.contains("dodge") && entry["dodge"] != true)
            problems.push_back(at + ": dodge must be true");
    } else if (kind == "Mana Steal") {
        // The split matches Mind Rend: manaStolen on the target's side and manaDrained on the
        // user's. One entry can't hold both, which is why that ability has two.
        onlyKeys(entry, {"physicalMod", "manaStolen", "manaDrained"}, at, problems);
        if (countKeys(entry, {"physicalMod", "manaStolen", "manaDrained"}) != 1)
            problems.push_back(at + ": needs one of physicalMod, manaStolen, manaDrained");
        for (const char* k : {"physicalMod", "manaStolen", "manaDrained"})
            factor(k);
    } else if (kind == "Heal Mod") {
        // Takes no settings: any key besides "type" and "target" is reported.
        onlyKeys(entry, {}, at, problems);
    } else {
        problems.push_back(where + ": \"" + kind + "\" is no effect kind");
    }
    return problems;
}

// Checks the game's own table. The work is done in a function that takes the rows, so other tables
// can be put through the same rules.
std::vector<std::string> abilityDataProblems() {
    return abilityTableProblems(abilityData());
}

std::vector<std::string> abilityTableProblems(const std::vector<AbilityRow>& rows) {
    std::vector<std::string> problems;
    // Kinds the battle AI has no value for: they belong to passives and statuses.
    static const std::set<std::string> notForAbilities = {"Physical Damage", "Magical Damage", "Reflect",
                                                          "Dmg Mod", "Heal Mod"};
    // `seen` holds the names met so far and `lastTier` the last level met for each family; both
    // are filled as the loop goes.
    std::set<std::string> seen;
    std::map<std::string, int> lastTier;
    for (const auto& row : rows) {
        const std::string where = "ability \"" + row.name + "\"";
        if (!seen.insert(row.name).second) problems.push_back(where + ": listed twice");
        if (row.sfx.empty()) problems.push_back(where + ": no sound");
        if (row.mana < 0) problems.push_back(where + ": negative mana");
        // A placeholder is judged by these rules alone and then skipped, since target "None", an
        // empty effect list and moveAnim "false" would fail the tests for real abilities below.
        if (row.parent == "None") {
            if (row.target != "None" || row.moveAnim != "false" || !row.targetEffects.empty() ||
                !row.selfEffects.empty() || row.level != 1)
                problems.push_back(where + ": a class placeholder holds no action");
            continue;
        }
        // The range is tested before the name, because tierName gives an empty string out of range
        // and the message about the expected name would be of no use.
        if (row.level < 1 || row.level > MAX_ABILITY_TIER)
            problems.push_back(
                where + ": tier " + std::to_string(row.level) +
                (row.level == MAX_ABILITY_TIER + 1 ? " would be named like tier I" : " has no name"));
        else if (row.name != tierName(row.parent, row.level))
            problems.push_back(where + ": a tier " + std::to_string(row.level) + " of \"" + row.parent +
                               "\" must be named \"" + tierName(row.parent, row.level) + "\"");
        // emplace adds 0 for a new family and leaves a known one untouched, so the first row of a
        // family must be tier I.
        auto it = lastTier.emplace(row.parent, 0).first;
        if (row.level != it->second + 1)
            problems.push_back(where + ": follows tier " + std::to_string(it->second) + " of its family");
        // Moves on even after a gap, so one hole gives one message: levels 1, 2, 4, 5 are reported
        // at 4 only.
        it->second = row.level;
        if (row.parent == "Attack" && row.mana != 0) problems.push_back(where + ": the attack costs no mana");
        if (row.target != "Enemy" && row.target != "Ally" && row.target != "Self" && row.target != "All")
            problems.push_back(where + ": target \"" + row.target + "\" is no side");
        // "Self" has no side to spread over, so a move with `aoe` needs one of the two group
        // targets.
        if (row.aoe && row.target != "Enemy" && row.target != "Ally")
            problems.push_back(where + ": an area move must aim at \"Enemy\" or \"Ally\"");
        if (row.moveAnim != "Attack" && row.moveAnim != "Skill")
            problems.push_back(where + ": moveAnim must be \"Attack\" or \"Skill\"");
        if (row.targetEffects.empty() && row.selfEffects.empty())
            problems.push_back(where + ": does nothing");
        if (!row.selfEffects.empty() && row.aoe && row.parent != "Soul Drain")
            problems.push_back(where + ": the self effects of an area move never reach the user");
        if (row.parent == "Soul Drain" && row.level > 3)
            problems.push_back(where + ": only Soul Drain I to III give the user its share");
        if (!row.check.empty() && row.check != "Ambush" && row.check != "Execute")
            problems.push_back(where + ": check must be \"Ambush\" or \"Execute\"");
        // The check is held twice, in the row and in a damage entry, and this makes sure at least
        // one target effect agrees with the row. Self effects aren't searched.
        if (!row.check.empty()) {
            bool found = false;
            for (const auto& e : row.targetEffects)
                if (e.contains("check") && e["check"] == row.check) found = true;
            if (!found)
                problems.push_back(where + ": check \"" + row.check + "\" has no damage entry to read it");
        }
        for (const auto& anim : row.targetAnim)
            if (anim.empty()) problems.push_back(where + ": an empty animation name");
        for (const auto& anim : row.selfAnim)
            if (anim.empty()) problems.push_back(where + ": an empty animation name");
        // Runs the entry check over one of the two lists and numbers the entries from 1 in the
        // messages. `side` tells the lists apart.
        auto effects = [&](const std::vector<EffectEntry>& list, const char* side) {
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string at = where + ", " + side + " " + std::to_string(i + 1);
                for (auto& p : effectEntryProblems(list[i], at))
                    problems.push_back(p);
                // An entry without a readable kind has already been reported by the call above, so
                // it is only kept from being read here.
                if (list[i].contains("type") && list[i]["type"].is_string() &&
                    notForAbilities.count(list[i]["type"].get<std::string>()))
                    problems.push_back(at + ": the battle AI cannot value \"" +
                                       list[i]["type"].get<std::string>() + "\"");
            }
        };
        effects(row.targetEffects, "target effect");
        effects(row.selfEffects, "self effect");
        // Only the first line is required; Slash and Shock, for instance, leave the second one
        // unset.
        if (row.desc1.empty()) problems.push_back(where + ": no description");
    }
    return problems;
}

} // namespace game
