/*
 * Checks how ActionResult resolves one move, from damage amounts and rolls to heals, statuses and
 * triggers. The cases build fighters with make and a move with move, resolve it, and compare the
 * texts that amountsText and outcomeText draw from the combatants' records. Previews show the
 * amounts without chance. Most real actions run on a script that lists each expected draw with its
 * limits, in this order: miss, evade, crit, the spreads of the passive pass, the spreads of the
 * status pass, then deflect and resist. The script is state shared through Random, so the fixture
 * clears it after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Random.h"
#include "game/adventure/ActionResult.h"
#include "game/adventure/Combatant.h"
#include "game/adventure/Effects.h"

namespace {

using engine::Json;
using engine::Random;
using game::Ability;
using game::ActionResult;
using game::Combatant;
using Draw = Random::ScriptedDraw;
using gametest::buff;
using gametest::status;

// The numbers of a fighter that the cases vary; everything else is 0 or full.
struct Fighter {
    // The type decides the side: two fighters of the same type are allies, and between allies no
    // miss or evade is drawn. Cases name the fields by designated initializers, which must follow
    // the order of declaration here.
    std::string type = "Enemy";
    int level = 1;
    int atk = 0, matk = 0, def = 0, mdef = 0;
    int hp = 100, maxHP = 100;
    // Raises the power (level 2 doubles it), lowers the miss chance by one point per level and
    // lengthens buffs and enchantments.
    int focus = 0;
    // At 0 these chances cannot succeed, because the lowest d100 draw is 1. The draws are still
    // made, so a script has to list them.
    double crit = 0, critDmg = 0, evade = 0, deflect = 0, resist = 0;
    // Factors on the defender's def and mdef: 1 leaves the defence whole, and 0.5 makes a def of
    // 18 count as 9.
    double amrPen = 1, magPen = 1;
};

// Builds a fresh combatant with empty records. Assigning its result to a used one is how a test
// starts over.
Combatant make(const Fighter& f) {
    Combatant c;
    c.type = f.type;
    c.level = f.level;
    c.atk = f.atk;
    c.matk = f.matk;
    c.def = f.def;
    c.mdef = f.mdef;
    c.spd = 10;
    c.hp = f.hp;
    c.maxHP = f.maxHP;
    // MP is full for each fighter, so an entry with missingMpMod gives just its baseHeal: 0
    // missing x 1 + 4 = 4.
    c.mp = c.maxMP = 50;
    c.focusLv = f.focus;
    c.crit = f.crit;
    c.critDmg = f.critDmg;
    c.evade = f.evade;
    c.deflect = f.deflect;
    c.resist = f.resist;
    c.amrPen = f.amrPen;
    c.magPen = f.magPen;
    // Comes after the assignments so that it sees the final stats and not the defaults.
    c.setOrigStats();
    return c;
}

using Effects = std::vector<Json>;

// A row of the ability table, or that row with its effects replaced by hand-made ones.
Ability move(const std::string& name, std::optional<Effects> targetEffects = std::nullopt,
             std::optional<Effects> selfEffects = std::nullopt) {
    // The name has to be one the ability table knows, even when both effect lists are replaced
    // below.
    Ability a(name);
    // Leaving out the argument and passing an empty list are different things: nullopt keeps the
    // effects of the table row, while Effects{} gives the move no effects on that side.
    if (targetEffects) a.targetEffects = std::move(targetEffects);
    if (selfEffects) a.selfEffects = std::move(selfEffects);
    return a;
}

// One physical damage entry. The presence of physicalMod is what makes it deal damage: an entry
// with baseDamage alone yields no amount.
Json physical(double mod, int base) {
    return Json{{"type", "Physical Skill"}, {"physicalMod", mod}, {"baseDamage", base}};
}
Json magical(double mod, int base) {
    return Json{{"type", "Magical Skill"}, {"magicalMod", mod}, {"baseDamage", base}};
}
// The entry is taken by value, so the caller's Json stays as it was. A key present in both takes
// the value from extra.
Json with(Json entry, const Json& extra) {
    entry.update(extra);
    return entry;
}

// The constructor carries out the whole action and writes into the combatants' results, so the
// ActionResult can be dropped at once. Tests that need crit, targetArray or defenderArray
// construct the object themselves.
void resolve(const Ability& m, Combatant& attacker, std::vector<Combatant*> defenders, bool preview) {
    ActionResult result({&m, &attacker, std::move(defenders), preview});
}

// A record's damage or heal entries, "physicalDmg -11, trueDmg -3".
std::string amountsText(const std::vector<Json>& entries) {
    // An empty list gives an empty text, which keeps "no damage entry" apart from "physicalDmg 0",
    // the entry that a full block leaves behind.
    std::string out;
    for (const auto& entry : entries)
        for (const auto& [key, value] : entry.items())
            out += (out.empty() ? "" : ", ") + key + " " + std::to_string(value.get<int>());
    return out;
}

// Everything but the damage amounts: heals, buffs, statuses given, flags, and the statuses held.
std::string outcomeText(const Combatant& c) {
    // The order of the parts is fixed, and the expected strings rely on it: heals, buffs, statuses
    // given, flags, statuses held. For example "healAmnt 16; gets Stun x1; holds Poison x3".
    std::vector<std::string> parts;
    if (!c.results.heal.empty()) parts.push_back(amountsText(c.results.heal));
    for (const auto& b : c.results.buff)
        parts.push_back("buff " + b["stat"].get<std::string>() + " " + std::to_string(b["tier"].get<int>()) +
                        " x" + std::to_string(b["duration"].get<int>()));
    for (const auto& s : c.results.status)
        parts.push_back("gets " + s["status"].get<std::string>() +
                        (s.contains("duration") ? " x" + std::to_string(s["duration"].get<int>()) : ""));
    // The missed and evaded marks are not in this table, so a test that depends on them has to
    // read the record directly.
    const std::pair<bool, const char*> flags[] = {
        {c.results.defended, "defended"}, {c.results.blocked, "blocked"}, {c.results.protected_, "protected"},
        {c.results.dodged, "dodged"},     {c.results.crit, "crit"},       {c.results.deflected, "deflected"},
        {c.results.resisted, "resisted"},
    };
    for (const auto& [set, word] : flags)
        if (set) parts.push_back(word);
    // "gets" comes from the record of this action, "holds" from the list the combatant carries
    // afterwards. A preview leaves that list alone, so a used status still shows its full count
    // there. The condition asks whether there is a duration at all; a status without one is
    // printed without a count.
    for (const auto& s : c.statusList)
        parts.push_back("holds " + s.name + (s.duration ? " x" + std::to_string(int(*s.duration)) : ""));
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : "; ") + p;
    return out;
}

// Adds up all damage types. Damage is negative, so a range such as {-11, -9} runs from the
// heaviest to the lightest outcome.
int damageSum(const game::CombatResults& r) {
    int sum = 0;
    for (const auto& entry : r.dmg)
        for (const auto& [key, value] : entry.items())
            sum += value.get<int>();
    return sum;
}

// A percentage roll. The chance itself counts as a success: with a chance of 10, a draw of 10
// succeeds and 11 fails.
Draw d100(int result) {
    return Draw{1, 100, result};
}
// A spread draw of a compiled total: between 105 % and 95 % of it.
Draw spread(double total, int result) {
    // Totals are negative, so 105 % is the lower limit: -11 gives -11.55 to -10.45. A total of 0
    // has both limits at 0 and still uses up a draw.
    return Draw{total * 1.05, total * 0.95, result};
}
// The three spread draws of one position, each giving back its total.
std::vector<Draw> keep(int physical, int magical = 0, int trueDamage = 0) {
    // The order physical, magical, true is the order in which the draws are made. All three are
    // listed even if just one type deals damage, since the other two are drawn with a total of 0.
    return {spread(physical, physical), spread(magical, magical), spread(trueDamage, trueDamage)};
}
// Puts the pieces of a script one after the other. The order of the arguments is the order of the
// draws.
std::vector<Draw> joined(std::initializer_list<std::vector<Draw>> parts) {
    std::vector<Draw> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class ActionResultTest : public testing::Test {
protected:
    // Runs after a failed test too, so a script that was not used up cannot feed the next test.
    void TearDown() override { Random::clearScript(); }
};

// ---- The constructor's guard ----

TEST_F(ActionResultTest, MissingMoveAttackerOrDefenderIsRefused) {
    const Ability attack("Attack");
    Combatant a = make({.type = "Hero"});
    Combatant d = make({});
    struct Case {
        const char* name;
        // Held by value with raw pointers to the move and the combatants above, which therefore
        // have to outlive the table.
        ActionResult::Params params;
    };
    const Case cases[] = {
        {"no move", {nullptr, &a, {&d}, false}},
        {"no attacker", {&attack, nullptr, {&d}, false}},
        {"no defender", {&attack, &a, {}, false}},
        {"a null defender", {&attack, &a, {&d, nullptr}, true}},
    };
    // The script is empty because the guard has to refuse the parameters before anything is
    // rolled.
    Random::script({});
    for (const auto& c : cases) {
        EXPECT_THROW(ActionResult{c.params}, std::invalid_argument) << c.name;
        // A refused action must leave no trace, even on a valid defender that stands in front of
        // the null one.
        EXPECT_TRUE(a.results.isEmpty() && d.results.isEmpty()) << c.name;
    }
}

// ---- Damage amounts, read from a preview (no rolls, no spread) ----

TEST_F(ActionResultTest, DamageFormula) {
    // Each row changes one or two numbers to isolate a rule. Values that must not matter are made
    // huge, such as def 500 against Shock or atk 999 for missing hit points, so that reading the
    // wrong stat would show at once. For Execute, half of 101 is 50.5 and rounds to 51: 51 hit
    // points qualify and 52 do not.
    struct Case {
        const char* name;
        Ability move;
        Fighter attacker, defender;
        std::string damage;
    };
    const Case cases[] = {
        {"Attack, level 1, atk 15 against def 9", move("Attack"), {.atk = 15}, {.def = 9}, "physicalDmg -11"},
        {"level 10 against level 20 def 120: reduction 80",
         move("Attack"),
         {.level = 10, .atk = 90},
         {.level = 20, .def = 120},
         "physicalDmg -10"},
        {"a defender 8 levels below counts as 5 below",
         move("Attack"),
         {.level = 10, .atk = 90},
         {.level = 2, .def = 110},
         "physicalDmg -31"},
        {"true damage ignores defence and levels",
         move("Punish"),
         {.atk = 40, .matk = 20},
         {.level = 30, .def = 500, .mdef = 500},
         "trueDmg -36"},
        {"focus 2 doubles the power", move("Attack"), {.atk = 15, .focus = 2}, {.def = 9}, "physicalDmg -22"},
        {"armour penetration scales the defence",
         move("Attack"),
         {.atk = 15, .amrPen = 0.5},
         {.def = 18},
         "physicalDmg -11"},
        {"magical damage against mdef",
         move("Shock"),
         {.matk = 35},
         {.def = 500, .mdef = 9},
         "magicalDmg -36"},
        {"a reduction above 100 gives 0, never a heal",
         move("Attack"),
         {.atk = 15},
         {.level = 6, .def = 1000},
         "physicalDmg 0"},
        {"Ambush on a full defender takes its own factor",
         move("Ambush"),
         {.atk = 30},
         {.def = 9},
         "physicalDmg -50"},
        {"Ambush on a hurt defender keeps the plain factor",
         move("Ambush"),
         {.atk = 30},
         {.def = 9, .hp = 99},
         "physicalDmg -25"},
        {"Execute at half the hit points, rounded",
         move("Assassinate"),
         {.atk = 30},
         {.def = 9, .hp = 51, .maxHP = 101},
         "physicalDmg -89"},
        {"no Execute just above half",
         move("Assassinate"),
         {.atk = 30},
         {.def = 9, .hp = 52, .maxHP = 101},
         "physicalDmg -45"},
        {"missing hit points take no focus",
         move("Attack", Effects{Json{{"type", "Physical Skill"}, {"missingHpMod", 0.5}, {"baseDamage", 10}}}),
         {.atk = 999, .hp = 60, .focus = 2},
         {.def = 9},
         "physicalDmg -22"},
        {"a flat magical amount against mdef",
         move("Attack", Effects{Json{{"type", "Magical Damage"}, {"magicalDmg", 20}, {"physicalMod", 5}}}),
         {.atk = 15},
         {.mdef = 9},
         "magicalDmg -18"},
        {"an entry without an amount field deals nothing",
         move("Attack", Effects{Json{{"type", "Physical Skill"}, {"baseDamage", 10}}}),
         {.atk = 15},
         {.def = 9},
         ""},
    };
    // One loop serves all rows. The expected text also fixes the number of entries, so an extra
    // damage type would fail a row even with an amount of 0.
    for (const auto& c : cases) {
        Combatant a = make(c.attacker);
        // The cases leave the type at its default, so the attacker is moved to the other side here
        // to make it a hostile action.
        a.type = "Hero";
        Combatant d = make(c.defender);
        resolve(c.move, a, {&d}, true);
        EXPECT_EQ(amountsText(d.results.dmg), c.damage) << c.name;
        EXPECT_FALSE(d.results.crit) << c.name;
    }
}

// The crit multiplier is 1.25 + critDmg, and it is applied before the spread. That is why the crit
// draw stands ahead of the spread draws in the script, and why their limits are built from the
// raised damage.
TEST_F(ActionResultTest, CriticalHits) {
    struct Case {
        const char* name;
        double critDmg;
        int critDraw;
        bool always;
        int damage; // before the spread
        bool isCrit;
    };
    const Case cases[] = {
        {"a draw at the crit chance, critDmg 0: x1.25", 0, 10, false, -14, true},
        {"critDmg 0.5: x1.75", 0.5, 10, false, -19, true},
        {"a draw above the chance", 0, 11, false, -11, false},
        {"\"100 Crit\" on the first effect", 0, 100, true, -14, true},
    };
    for (const auto& c : cases) {
        Json attack{{"type", "Basic Attack"}, {"physicalMod", 0.5}, {"baseDamage", 10}};
        // The draw of 100 lies far above the crit chance of 10, so just the mod can make this a
        // crit. The draw is made all the same and stays in the script.
        if (c.always) attack["mod"] = "100 Crit";
        const Ability m = move("Attack", Effects{attack});
        Combatant a = make({.type = "Hero", .atk = 15, .crit = 10, .critDmg = c.critDmg});
        Combatant d = make({.def = 9});
        // One miss and one evade draw, then the crit draw. keep appears twice because the damage
        // is compiled in the passive pass and again in the status pass, with three spreads each
        // time. The last two draws are deflect and resist.
        Random::script(joined({{d100(100), d100(100), d100(c.critDraw)},
                               keep(c.damage),
                               keep(c.damage),
                               {d100(100), d100(100)}}));
        ActionResult result({&m, &a, {&d}, false});
        EXPECT_EQ(Random::scriptRemaining(), 0u) << c.name;
        EXPECT_EQ(result.crit, c.isCrit) << c.name;
        EXPECT_EQ(d.results.crit, c.isCrit) << c.name;
        EXPECT_EQ(amountsText(d.results.dmg), "physicalDmg " + std::to_string(c.damage)) << c.name;
    }
}

// ---- Rolls ----

TEST_F(ActionResultTest, MissChance) {
    // Each row gives the highest draw that still misses. The base is 5, a higher defender level
    // raises it up to 20, and focus is taken off after that cap: 20 - 3 = 17. A defender of lower
    // level does not bring it below 5.
    struct Case {
        const char* name;
        int attackerLevel, defenderLevel, focus;
        int chance;
    };
    const Case cases[] = {
        {"equal levels", 5, 5, 0, 5},
        {"focus 3", 5, 5, 3, 2},
        {"20 levels above: capped", 1, 21, 0, 20},
        {"capped, then focus 3", 1, 21, 3, 17},
        {"a defender below the attacker", 10, 3, 0, 5},
    };
    // With no target effects there is no damage to spread, so the scripts below hold d100 draws
    // alone.
    const Ability m = move("Attack", Effects{});
    for (const auto& c : cases) {
        // Both sides of the limit are tried. For a chance of 17, a draw of 17 misses and 18 hits.
        for (int draw : {c.chance, c.chance + 1}) {
            const bool missed = draw == c.chance;
            Combatant a = make({.type = "Hero", .level = c.attackerLevel, .focus = c.focus});
            Combatant d = make({.level = c.defenderLevel});
            // A miss leaves nobody to evade or to deflect and resist.
            if (missed)
                Random::script({d100(draw), d100(100)});
            else
                Random::script({d100(draw), d100(100), d100(100), d100(100), d100(100)});
            ActionResult result({&m, &a, {&d}, false});
            EXPECT_EQ(Random::scriptRemaining(), 0u) << c.name << ", draw " << draw;
            EXPECT_EQ(d.results.missed, missed) << c.name << ", draw " << draw;
            // targetArray begins with the attacker, so a miss leaves 1 entry and a hit gives 2.
            EXPECT_EQ(result.targetArray.size(), missed ? 1u : 2u) << c.name << ", draw " << draw;
        }
    }
}

// The halving comes after both compile passes and draws no new spread: 11 / 2 = 5.5 is recorded as
// 5. The defender's chances are 10 for deflect and 30 for resist, and a draw equal to the chance
// counts.
TEST_F(ActionResultTest, DeflectAndResistHalveTheCompiledDamage) {
    struct Case {
        const char* name;
        Json effect;
        int deflectDraw, resistDraw;
        std::string damage, flags;
    };
    const Case cases[] = {
        {"deflected: -11 becomes -5", physical(0.5, 10), 10, 100, "physicalDmg -5", "deflected"},
        {"a deflect draw above the chance", physical(0.5, 10), 11, 1, "physicalDmg -11", ""},
        {"resisted: -11 becomes -5", magical(0.5, 10), 100, 30, "magicalDmg -5", "resisted"},
        {"no magical damage to resist", physical(0.5, 10), 100, 1, "physicalDmg -11", ""},
    };
    for (const auto& c : cases) {
        const Ability m = move("Attack", Effects{c.effect});
        Combatant a = make({.type = "Hero", .atk = 15, .matk = 15});
        Combatant d = make({.def = 9, .mdef = 9, .deflect = 10, .resist = 30});
        // Picks the slot of the three spreads in which the total of -11 belongs. The physical slot
        // of a spell is still drawn, with a total of 0.
        const bool isPhysical = c.effect.contains("physicalMod");
        const auto spreads = isPhysical ? keep(-11) : keep(0, -11);
        // Deflect and resist are both drawn whatever the type of damage. The rows with a resist
        // draw of 1 show that a successful draw changes nothing when there is no magical damage.
        Random::script(joined({{d100(100), d100(100), d100(100)},
                               spreads,
                               spreads,
                               {d100(c.deflectDraw), d100(c.resistDraw)}}));
        resolve(m, a, {&d}, false);
        EXPECT_EQ(Random::scriptRemaining(), 0u) << c.name;
        EXPECT_EQ(amountsText(d.results.dmg), c.damage) << c.name;
        EXPECT_EQ(outcomeText(d), c.flags) << c.name;
    }
}

// ---- The draws of a real action, in their order, and none in a preview ----

TEST_F(ActionResultTest, DrawsComeInTheirOrderAndNoneExtra) {
    // An area move on four defenders: the second is missed, the third evades, the fourth blocks.
    Ability cleave = move("Cleave");
    // Gives the move a turn meter gain, so that the test can tell the real action, which adds 25
    // to turnSpd, from the preview, which adds nothing.
    cleave.turnMeter = 25;
    Combatant a = make({.type = "Hero", .atk = 15});
    Combatant d1 = make({.def = 9, .deflect = 20});
    Combatant d2 = make({.def = 9});
    Combatant d3 = make({.def = 9, .evade = 10});
    Combatant d4 = make({.def = 9});
    d4.applyStatusEffect(status("Block", 1));

    // Each spread starts from the result of the one before: d1 goes from -11 to -10 in the first
    // pass, and the second pass takes its limits from -10 and returns -9. The draw of 3 is within
    // the miss chance of 5, and the draw of 10 meets the third defender's evade chance of 10.
    Random::script({
        d100(50), d100(3), d100(50), d100(50), // miss: one per defender
        d100(100), d100(10), d100(100),        // evade: the three left
        d100(100),                             // crit
        // passive pass compile: position 2 (d1), then position 3 (d4)
        spread(-11, -10), spread(0, 0), spread(0, 0), spread(-11, -11), spread(0, 0), spread(0, 0),
        // status pass compile: d1 from its first spread; d4 blocked to 0
        spread(-10, -9), spread(0, 0), spread(0, 0), spread(0, 0), spread(0, 0), spread(0, 0),
        d100(100),            // deflect: d1 only, d4 is blocked
        d100(100), d100(100), // resist: d1 and d4
    });
    ActionResult result({&cleave, &a, {&d1, &d2, &d3, &d4}, false});
    EXPECT_EQ(Random::scriptRemaining(), 0u);
    // Those who were missed or evaded drop out of targetArray, while defenderArray keeps all four.
    EXPECT_EQ(result.targetArray, (std::vector<Combatant*>{&a, &d1, &d4}));
    EXPECT_EQ(result.defenderArray.size(), 4u);
    EXPECT_TRUE(d2.results.missed);
    EXPECT_TRUE(d3.results.evaded);
    EXPECT_TRUE(d2.results.dmg.empty() && d3.results.dmg.empty());
    EXPECT_EQ(amountsText(d1.results.dmg), "physicalDmg -9");
    // The blocked amount stays in the record as an entry of 0 and is not removed.
    EXPECT_EQ(amountsText(d4.results.dmg), "physicalDmg 0");
    EXPECT_EQ(outcomeText(d4), "blocked");
    EXPECT_EQ(a.turnSpd, 25);

    // The same move as a preview: no draw at all, nobody missed, the Block stays, no turn meter.
    for (Combatant* c : {&a, &d1, &d2, &d3, &d4})
        c->resetCombatInfo();
    // The real action used up the only Block, so it has to be given again before the preview.
    d4.applyStatusEffect(status("Block", 1));
    a.turnSpd = 0;
    Random::script({});
    ActionResult preview({&cleave, &a, {&d1, &d2, &d3, &d4}, true});
    EXPECT_EQ(Random::scriptRemaining(), 0u);
    EXPECT_EQ(preview.targetArray.size(), 5u);
    EXPECT_FALSE(preview.crit);
    for (Combatant* d : {&d1, &d2, &d3})
        EXPECT_EQ(amountsText(d->results.dmg), "physicalDmg -11");
    EXPECT_EQ(outcomeText(d4), "blocked; holds Block x1");
    EXPECT_EQ(a.turnSpd, 0);
}

TEST_F(ActionResultTest, ASelfTargetStandsTwiceAndIsCompiledTwice) {
    // Hitting oneself: no miss or evade (own side), the one record compiled at position 1 and again at 2,
    // and a deflect and resist draw for position 2.
    const Ability m = move("Attack");
    // The attacker's own def of 9 is the one that counts here, which gives the same -11 as in the
    // other cases.
    Combatant a = make({.type = "Hero", .atk = 15, .def = 9});
    // The second compile of the first pass still works from -11 and draws -10. From then on the
    // shared record holds -10, so both compiles of the status pass take that as their total.
    Random::script(joined({{d100(100)},
                           keep(-11),
                           {spread(-11, -10), spread(0, 0), spread(0, 0)},
                           keep(-10),
                           keep(-10),
                           {d100(100), d100(100)}}));
    ActionResult result({&m, &a, {&a}, false});
    EXPECT_EQ(Random::scriptRemaining(), 0u);
    EXPECT_EQ(result.targetArray, (std::vector<Combatant*>{&a, &a}));
    EXPECT_EQ(amountsText(a.results.dmg), "physicalDmg -10");
}

TEST_F(ActionResultTest, OwnSideActionsStillDrawDeflectAndResist) {
    const Ability heal("Heal");
    Combatant a = make({.type = "Hero", .matk = 20});
    Combatant ally = make({.type = "Hero", .hp = 50});
    Combatant other = make({.type = "Hero", .hp = 50});
    // No miss or evade between allies and no spread without damage: what is left is one crit draw
    // and a deflect and a resist draw for each of the two allies.
    Random::script({d100(100), d100(100), d100(100), d100(100), d100(100)});
    resolve(heal, a, {&ally, &other}, false);
    EXPECT_EQ(Random::scriptRemaining(), 0u);
    EXPECT_EQ(amountsText(ally.results.heal), "healAmnt 36"); // 20 x 0.8 + 20
    EXPECT_EQ(amountsText(other.results.heal), "healAmnt 36");
}

// ---- Heal netting ----

TEST_F(ActionResultTest, HealsNetAgainstTheCompiledDamage) {
    // Without a baseDamage the total is the stat itself: atk 30 x 1 = 30, and matk 15 x 1 = 15 for
    // the spell below.
    const Json thirtyPhysical{{"type", "Physical Skill"}, {"physicalMod", 1}};
    const Json fifteenMagical{{"type", "Magical Skill"}, {"magicalMod", 1}};
    // A factor of 0 keeps the attacker's atk out of the sum, so the heal is exactly the amount
    // passed in.
    auto heal = [](int amount) {
        return Json{{"type", "Heal Skill"}, {"physicalMod", 0}, {"baseHeal", amount}};
    };
    const Json mana{{"type", "Heal Skill"}, {"missingMpMod", 1}, {"baseHeal", 4}};
    struct Case {
        const char* name;
        std::vector<Json> effects;
        std::string damage, heals;
    };
    // The healing pays off the physical damage first and then the magical: 40 - 30 = 10, and 10 of
    // the 15 magical leaves -5. What remains after both is kept as a heal, 50 - 45 = 5. The
    // position of the entries matters too: with mana in front there is no netting, and the full
    // damage stands beside the full heal.
    const Case cases[] = {
        {"+50 on -30 leaves 0 and +20", {thirtyPhysical, heal(50)}, "physicalDmg 0", "healAmnt 20"},
        {"+20 on -30 leaves -10 and no heal", {thirtyPhysical, heal(20)}, "physicalDmg -10", ""},
        {"a heal runs on into magical damage",
         {thirtyPhysical, fifteenMagical, heal(40)},
         "physicalDmg 0, magicalDmg -5",
         ""},
        {"and what is left after both stays a heal",
         {thirtyPhysical, fifteenMagical, heal(50)},
         "physicalDmg 0, magicalDmg 0",
         "healAmnt 5"},
        {"nothing left empties every heal entry", {thirtyPhysical, heal(20), mana}, "physicalDmg -10", ""},
        {"mana in first place takes no part",
         {thirtyPhysical, mana, heal(50)},
         "physicalDmg -30",
         "refreshAmnt 4, healAmnt 50"},
    };
    for (const auto& c : cases) {
        const Ability m = move("Attack", c.effects);
        // Defence 2 at level 1 gives a ratio of 1: the amounts are the totals.
        Combatant a = make({.type = "Hero", .atk = 30, .matk = 15});
        Combatant d = make({.def = 2, .mdef = 2});
        resolve(m, a, {&d}, true);
        EXPECT_EQ(amountsText(d.results.dmg), c.damage) << c.name;
        EXPECT_EQ(amountsText(d.results.heal), c.heals) << c.name;
    }
}

// ---- Triggers ----

TEST_F(ActionResultTest, TriggerGroups) {
    // The trigger is what an effect waits for, the check is what has just happened. "Damage"
    // covers basic attacks and the physical, magical and true kinds but no heals, and the closing
    // Use or Hit has to agree. Equal texts are not enough: "Passive" against "Passive" does not
    // fire.
    struct Case {
        const char* trigger;
        const char* check;
        bool fires;
    };
    const Case cases[] = {
        {"Damage Hit", "Basic Attack Hit", true},
        {"Damage Hit", "True Magical Skill Hit", true},
        {"Damage Hit", "Basic Attack Use", false},
        {"Damage Hit", "Heal Skill Hit", false},
        {"Physical Damage Hit", "True Physical Skill Hit", true},
        {"Physical Damage Hit", "Magical Skill Hit", false},
        {"Physical Damage Use", "Physical Damage Use", true},
        {"Magical Damage Hit", "Magical Damage Hit", true},
        {"Magical Damage Hit", "Basic Attack Hit", false},
        {"Basic Attack Use", "Basic Attack Use", true},
        {"Basic Attack Use", "Physical Skill Use", false},
        {"Heal Skill Hit", "Heal Skill Hit", true},
        {"Passive", "Passive", false},
        {"On Turn Start", "On Turn Start", false},
        {"Stun Status", "Stun Status", false},
        {"Damage", "Hit", false},
        {"", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActionResult::checkEffectTrigger(c.trigger, c.check), c.fires)
            << c.trigger << " / " << c.check;
}

// Runs each case twice, as a preview and as a real action, because the two treat statuses
// differently. A preview uses up nothing and removes nothing.
TEST_F(ActionResultTest, StatusesAndEffectsThatFire) {
    const Json strike = physical(0.5, 10); // -11 on def 9
    const Json spell = magical(0.5, 10);   // -11 on mdef 9
    const Json basic{{"type", "Basic Attack"}, {"physicalMod", 0.5}, {"baseDamage", 10}};
    // The amount in a held effect is positive and becomes damage when it fires: 20 against an mdef
    // of 9 is recorded as -18. The target names who is struck, the defender here and the attacker
    // for Enchant Armor.
    const Json enchantWeapon =
        Json{{"status", "Enchant Weapon"},
             {"duration", 3},
             {"effect", {{"type", "Magical Damage"}, {"magicalDmg", 20}, {"target", "Defender"}}}};
    const Json enchantArmor =
        Json{{"status", "Enchant Armor"},
             {"duration", 3},
             {"effect", {{"type", "Magical Damage"}, {"magicalDmg", 20}, {"target", "Attacker"}}}};
    const Json poison{{"status", "Poison"}, {"duration", 3}, {"magicalDmg", -4}};
    // What stands before the action. A move without hand-made effects is the table row as it is.
    struct Given {
        // The number given to a protective status such as Defend or Block is its count of uses,
        // and each firing in a real action takes one.
        std::vector<Json> defenderHolds, attackerHolds;
        std::string moveName;
        Effects targetEffects, selfEffects;
        int focus = 0;
        bool ally = false; // aimed at the attacker's own side
    };
    // After a preview: both damage lists, then the rest of both records.
    struct Shown {
        std::string defenderDamage, attackerDamage, defender, attacker;
    };
    // After the real action: the records without damage amounts, and the range of the damage totals.
    struct Real {
        std::string defender, attacker;
        // The ranges allow for the spreads of two passes. A total of -11 can become -10 in the
        // first and -9 in the second, hence {-11, -9}.
        std::pair<int, int> defenderDamage, attackerDamage;
    };
    struct Case {
        const char* name;
        Given given;
        Shown shown;
        Real real;
    };
    const Json heal{{"type", "Heal Skill"}, {"magicalMod", 0.4}, {"baseHeal", 10}, {"cure", true}};
    const Json mana{{"type", "Heal Skill"}, {"missingMpMod", 1}, {"baseHeal", 4}};
    // Two strikes of -11 make -22. In a preview Defend is not used up, so it fires for both
    // effects: 22, 11, then 5. In the real action a Defend of one use is gone after the first
    // firing and the damage stays near -11, while one of three uses halves twice and keeps one
    // use. The row with Defend and Counter makes sure that removing an expired status does not
    // skip the one after it.
    const Case cases[] = {
        {"Defend of one use on one damage effect",
         {{status("Defend", 1)}, {}, "Attack", {strike}, {}, 0, false},
         {"physicalDmg -5", "", "defended; holds Defend x1", ""},
         {"defended", "", {-5, -4}, {0, 0}}},
        {"Defend of one use fires once per move",
         {{status("Defend", 1)}, {}, "Attack", {strike, strike}, {}, 0, false},
         {"physicalDmg -5", "", "defended; holds Defend x1", ""},
         {"defended", "", {-11, -9}, {0, 0}}},
        {"Defend of three uses fires for every damage effect",
         {{status("Defend", 3)}, {}, "Attack", {strike, strike}, {}, 0, false},
         {"physicalDmg -5", "", "defended; holds Defend x3", ""},
         {"defended; holds Defend x1", "", {-5, -4}, {0, 0}}},
        {"Block zeroes physical damage only",
         {{status("Block", 1)}, {}, "Attack", {strike, spell}, {}, 0, false},
         {"physicalDmg 0, magicalDmg -11", "", "blocked; holds Block x1", ""},
         {"blocked", "", {-11, -9}, {0, 0}}},
        {"the Deflect status halves physical damage",
         {{status("Deflect", 2)}, {}, "Attack", {strike}, {}, 0, false},
         {"physicalDmg -5", "", "blocked; holds Deflect x2", ""},
         {"blocked; holds Deflect x1", "", {-5, -4}, {0, 0}}},
        {"Protect zeroes magical damage",
         {{status("Protect", 1)}, {}, "Attack", {spell}, {}, 0, false},
         {"magicalDmg 0", "", "protected; holds Protect x1", ""},
         {"protected", "", {0, 0}, {0, 0}}},
        {"the Resist status halves magical damage",
         {{status("Resist", 2)}, {}, "Attack", {spell}, {}, 0, false},
         {"magicalDmg -5", "", "protected; holds Resist x2", ""},
         {"protected; holds Resist x1", "", {-5, -4}, {0, 0}}},
        {"Dodge wipes damage, buffs and statuses but not heals",
         {{status("Dodge", 1)},
          {},
          "Attack",
          {strike, buff("def", -1, 2), status("Stun", 1), mana},
          {},
          0,
          false},
         {"", "", "refreshAmnt 4; dodged; holds Dodge x1", ""},
         {"refreshAmnt 4; dodged", "", {0, 0}, {0, 0}}},
        {"Counter returns the first defender's damage as true damage, in real actions only",
         {{status("Counter", 1)}, {}, "Attack", {strike, spell}, {}, 0, false},
         {"physicalDmg -11, magicalDmg -11", "", "holds Counter x1", ""},
         {"", "", {-22, -18}, {-23, -19}}},
        {"two statuses fire on one check and the first expires: both used once",
         {{status("Defend", 1), status("Counter", 2)}, {}, "Attack", {strike}, {}, 0, false},
         {"physicalDmg -5", "", "defended; holds Defend x1; holds Counter x2", ""},
         {"defended; holds Counter x1", "", {-5, -4}, {-5, -4}}},
        {"Enchant Weapon adds magical damage to a basic attack",
         {{}, {enchantWeapon}, "Attack", {basic}, {}, 0, false},
         {"physicalDmg -11, magicalDmg -18", "", "", "holds Enchant Weapon x3"},
         {"", "holds Enchant Weapon x2", {-29, -26}, {0, 0}}},
        {"Enchant Armor strikes back with the attacker's own mdef",
         {{enchantArmor}, {}, "Attack", {basic}, {}, 0, false},
         {"physicalDmg -11", "magicalDmg -18", "holds Enchant Armor x3", ""},
         {"holds Enchant Armor x2", "", {-11, -9}, {-18, -17}}},
        {"a cure in the preview leaves the statuses; the real one removes them",
         {{poison}, {}, "Purify", {}, {}, 0, true},
         {"", "", "healAmnt 16; holds Poison x3", ""},
         {"healAmnt 16", "", {0, 0}, {0, 0}}},
        {"a cure goes before the statuses of its own action",
         {{poison}, {}, "Attack", {heal, status("Stun", 1)}, {}, 0, true},
         {"", "", "healAmnt 16; gets Stun x1; holds Poison x3", ""},
         {"healAmnt 16; gets Stun x1", "", {0, 0}, {0, 0}}},
        {"a self buff of 3 turns with focus 1: 5 real, 4 shown",
         {{}, {}, "Attack", {buff("def", -1, 3)}, {buff("atk", 1, 3)}, 1, false},
         {"", "", "buff def -1 x4", "buff atk 1 x4"},
         {"buff def -1 x4", "buff atk 1 x5", {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        const Given& g = c.given;
        // With both lists empty the table row is used unchanged. As soon as one is filled, both
        // replace the row, so the empty one removes the effects of its side.
        const Ability m = g.targetEffects.empty() && g.selfEffects.empty()
                              ? move(g.moveName)
                              : move(g.moveName, g.targetEffects, g.selfEffects);
        auto setUp = [&](Combatant& a, Combatant& d) {
            // The attacker gets an mdef of 9 for the sake of Enchant Armor, whose damage is
            // reduced by the mdef of the one it strikes.
            a = make({.type = "Hero", .atk = 15, .matk = 15, .mdef = 9, .focus = g.focus});
            d = make({.type = g.ally ? "Hero" : "Enemy", .def = 9, .mdef = 9, .hp = 50});
            for (const auto& s : g.defenderHolds)
                d.applyStatusEffect(s);
            for (const auto& s : g.attackerHolds)
                a.applyStatusEffect(s);
        };
        Combatant a, d;
        setUp(a, d);
        resolve(m, a, {&d}, true);
        EXPECT_EQ(amountsText(d.results.dmg), c.shown.defenderDamage) << c.name;
        EXPECT_EQ(amountsText(a.results.dmg), c.shown.attackerDamage) << c.name;
        EXPECT_EQ(outcomeText(d), c.shown.defender) << c.name;
        EXPECT_EQ(outcomeText(a), c.shown.attacker) << c.name;

        // The real action with chance set aside: nobody evades, deflects, resists or crits (those
        // chances are 0); the miss chance is not, hence a fixed seed. The spreads stay random.
        setUp(a, d);
        // Seeded anew for each case, so that a case does not depend on how many draws the ones
        // before it made.
        Random::seed(11);
        resolve(m, a, {&d}, false);
        EXPECT_FALSE(d.results.missed) << c.name << ": pick another seed";
        EXPECT_EQ(outcomeText(d), c.real.defender) << c.name;
        EXPECT_EQ(outcomeText(a), c.real.attacker) << c.name;
        // The spreads are random here, so the totals are checked against a range and not against a
        // text.
        const int dealt = damageSum(d.results), taken = damageSum(a.results);
        EXPECT_TRUE(dealt >= c.real.defenderDamage.first && dealt <= c.real.defenderDamage.second)
            << c.name << ": the defender takes " << dealt;
        EXPECT_TRUE(taken >= c.real.attackerDamage.first && taken <= c.real.attackerDamage.second)
            << c.name << ": the attacker takes " << taken;
    }
}

// ---- Effects that read the damage of others ----

TEST_F(ActionResultTest, LifestealAndManaSteal) {
    // Heals for half of the damage dealt. The preview works from one defender's 11, which gives
    // 5.5 and rounds to 6, and the real action from both, 22 x 0.5 = 11.
    const Json lifesteal{{"type", "Lifesteal"}, {"physicalMod", 0.5}};
    struct Case {
        const char* name;
        std::string moveName;
        // nullopt keeps the effects of the Attack row on that side, and an empty Effects removes
        // them.
        std::optional<Effects> targetEffects, selfEffects;
        std::string passive;
        std::string previewHeal, realHeal;
    };
    // For an entry of type Mana Steal the key decides the sign: manaStolen 7 is recorded as -7 and
    // manaDrained 9 as 9.
    const Case cases[] = {
        {"a self lifesteal counts every defender once", "Attack", Effects{physical(0.5, 10)},
         Effects{lifesteal}, "", "healAmnt 6", "healAmnt 11"},
        {"a target lifesteal adds the whole sum once per defender", "Attack",
         Effects{physical(0.5, 10), lifesteal}, Effects{}, "", "healAmnt 6, healAmnt 6",
         "healAmnt 11, healAmnt 11"},
        {"the lifesteal passive fires on the attacker's use", "Attack", Effects{physical(0.5, 10)},
         std::nullopt, "Lifesteal VI", "healAmnt 3", "healAmnt 7"},
        {"the mana steal passive takes the first defender's first physical damage", "Attack", std::nullopt,
         std::nullopt, "Mana Steal II", "refreshAmnt 2", "refreshAmnt 2"},
        {"stolen mana is taken away", "Attack", Effects{physical(0.5, 10)},
         Effects{Json{{"type", "Mana Steal"}, {"manaStolen", 7}}}, "", "refreshAmnt -7", "refreshAmnt -7"},
        {"drained mana is given", "Attack", Effects{physical(0.5, 10)},
         Effects{Json{{"type", "Mana Steal"}, {"manaDrained", 9}}}, "", "refreshAmnt 9", "refreshAmnt 9"},
    };
    for (const auto& c : cases) {
        const Ability m = move(c.moveName, c.targetEffects, c.selfEffects);
        for (bool preview : {true, false}) {
            Combatant a = make({.type = "Hero", .atk = 15});
            if (!c.passive.empty()) a.passiveList.push_back(std::make_shared<game::Passive>(c.passive));
            Combatant d1 = make({.def = 9});
            Combatant d2 = make({.def = 9});
            if (!preview) {
                // Nothing missed or evaded; every spread keeps its total.
                Random::script(joined({{d100(100), d100(100), d100(100), d100(100), d100(100)},
                                       keep(-11),
                                       keep(-11),
                                       keep(-11),
                                       keep(-11),
                                       {d100(100), d100(100), d100(100), d100(100)}}));
            }
            resolve(m, a, {&d1, &d2}, preview);
            if (!preview) {
                EXPECT_EQ(Random::scriptRemaining(), 0u) << c.name;
            }
            EXPECT_EQ(amountsText(a.results.heal), preview ? c.previewHeal : c.realHeal)
                << c.name << (preview ? " (preview)" : " (real)");
            // The next round is a preview again and must not start with draws left over from this
            // one, which can happen after a failure.
            Random::clearScript();
        }
    }
}

// The amount is worked out from the attacker's stats when the status is given and stored in it. A
// preview is enough to see this, as it adds no spread.
TEST_F(ActionResultTest, StatusAmountsAreFixedWhenGiven) {
    struct Case {
        const char* name;
        Json effect;
        int focus;
        std::string key;
        Json expected;
    };
    // Mend with focus 2 heals 20 x 2 x 0.25 = 10. The enchantments leave focus out of the amount,
    // so 20 x 0.3 stays 6 at focus 1, and take it as extra turns instead.
    const Case cases[] = {
        {"Poison takes the damage of its entry",
         with(status("Poison", 3), {{"magicalMod", 0.5}, {"baseDamage", 10}}), 0, "magicalDmg", -13},
        {"Bleed likewise, as physical damage",
         with(status("Bleed", 3), {{"physicalMod", 0.5}, {"baseDamage", 10}}), 0, "physicalDmg", -11},
        {"Mend heals matk x focus factor x factor", with(status("Mend", 3), {{"magicalMod", 0.25}}), 2,
         "healAmnt", 10},
        {"Refresh keeps its amount", with(status("Refresh", 3), {{"refreshAmnt", 6}}), 0, "refreshAmnt", 6},
        {"Enchant Weapon strikes the defender, lasting longer with focus",
         with(status("Enchant Weapon", 3), {{"magicalMod", 0.3}}), 1, "effect",
         Json{{"type", "Magical Damage"}, {"magicalDmg", 6}, {"target", "Defender"}}},
        {"Dread Spikes strike the attacker", with(status("Dread Spikes", 3), {{"magicalMod", 0.25}}), 0,
         "effect", Json{{"type", "Magical Damage"}, {"magicalDmg", 5}, {"target", "Attacker"}}},
    };
    for (const auto& c : cases) {
        const Ability m = move("Attack", Effects{c.effect});
        Combatant a = make({.type = "Hero", .atk = 15, .matk = 20, .focus = c.focus});
        Combatant d = make({.def = 9, .mdef = 9});
        resolve(m, a, {&d}, true);
        // An ASSERT and not an EXPECT, because front() on an empty list is undefined. A failure
        // here ends the whole test and skips the remaining cases.
        ASSERT_EQ(d.results.status.size(), 1u) << c.name;
        const Json& given = d.results.status.front();
        EXPECT_EQ(given[c.key], c.expected) << c.name;
        // Just the statuses that carry an effect last longer with focus: Enchant Weapon gets 3 + 1
        // = 4 turns, while Mend keeps 3 in spite of its focus of 2.
        const bool enchant = c.key == "effect";
        EXPECT_EQ(given["duration"], 3 + (enchant ? c.focus : 0)) << c.name;
        EXPECT_TRUE(d.results.dmg.empty()) << c.name << ": the status deals nothing now";
    }
}

} // namespace
