/*
 * Checks how a combatant holds its battle state: stat buffs, statuses, hit points and mana, and
 * the text lines shown for them. Most tests build a fighter with known stats, feed it Json entries
 * made by the shared buff and status helpers, and read the public fields back. A results record
 * sits at the centre: applyEffects turns it into changes on the combatant, and getEffectText turns
 * it into coloured lines. Buffed stats are computed from origStats and not from the current value,
 * so the expected numbers go back to the fighter's base stats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/adventure/Combatant.h"
#include "game/adventure/Effects.h"
#include "game/ModelWorld.h"
#include "game/base/UIData.h"

namespace {

using engine::Json;
using game::Combatant;
using game::CombatTextEntry;
using gametest::buff;
using gametest::status;

// A fighter with round numbers: hp 100/100, mp 50/50, unbuffed atk 30.
Combatant fighter(const std::string& type = "Enemy") {
    Combatant c;
    c.type = type;
    c.level = 5;
    c.hp = c.maxHP = 100;
    c.mp = c.maxMP = 50;
    c.atk = 30;
    c.matk = 20;
    c.spd = 10;
    c.def = 35;
    c.mdef = 40;
    // Must follow the stat assignments, because it fixes their present values as the base that
    // later buffs are computed from.
    c.setOrigStats();
    return c;
}

// Joins text and colour as "text/colour", so that one vector comparison checks wording, colour and
// order together.
std::vector<std::string> texts(const std::vector<CombatTextEntry>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(line.displayText() + "/" + line.color);
    return out;
}

// An entry built from words has no amount, while one built from a number keeps its value and also
// shows it as text. A colour name the table does not know, here "Teal", falls back to White.
TEST(CombatTextEntry, WordsOrNumbersAndTheirColour) {
    CombatTextEntry words("Miss", "White");
    CombatTextEntry number(-15, "Blue");
    EXPECT_FALSE(words.isNumber());
    EXPECT_EQ(words.amount(), std::nullopt);
    EXPECT_EQ(number.displayText(), "-15");
    EXPECT_EQ(number.amount(), -15);
    EXPECT_EQ(number.rgb(), *game::colorTable("Blue"));
    EXPECT_EQ(CombatTextEntry("x", "Teal").rgb(), *game::colorTable("White"));
}

// One list and two flags are filled, so that reset has both kinds of field to put back.
TEST(CombatResults, ResetGivesTheFreshRecord) {
    game::CombatResults results;
    EXPECT_TRUE(results.isEmpty());
    results.dmg.push_back({{"physicalDmg", -3}});
    results.crit = true;
    results.protected_ = true;
    EXPECT_FALSE(results.isEmpty());
    results.reset();
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(results.dmg.empty());
    EXPECT_FALSE(results.crit);
}

// The record sets identity only, and the battle fields get their defaults, with focusAvailable
// starting at 1 and not 0. getSaveData returns an empty object even though id and name are set.
TEST(Combatant, ConstructorStartsWithAnEmptyBattleState) {
    Combatant c(Json{{"id", 4}, {"name", "Bob"}});
    EXPECT_EQ(c.id.value_or(0), 4);
    EXPECT_EQ(c.name, "Bob");
    EXPECT_TRUE(c.buffList.empty());
    EXPECT_TRUE(c.statusList.empty());
    EXPECT_TRUE(c.results.isEmpty());
    EXPECT_TRUE(c.combatText.empty());
    EXPECT_EQ(c.focusLv, 0);
    EXPECT_EQ(c.focusAvailable, 1);
    EXPECT_EQ(c.getSaveData(), Json::object());
}

// A tier is worth a quarter of the unbuffed stat, tiers of one stat add up, and the sum is held
// within -2 and 2. With atk 30, tier -1 gives 22.5, stored as 23, and tier 2 gives 45. The entries
// 1, 1, -1 add up to 1 and give 38, while 2 followed by 1 stays at 2. A sum of 0 drops the buff
// and restores 30.
TEST(Combatant, BuffTiersComeFromTheUnbuffedStat) {
    struct Case {
        std::vector<int> tiers;
        int expectedAtk;
        bool buffHeld;
        int expectedTier;
    };
    for (const Case& t : {Case{{-1}, 23, true, -1},                       // 22.5 rounds up
                          Case{{2}, 45, true, 2}, Case{{1}, 38, true, 1}, // 37.5
                          Case{{-1, 1}, 30, false, 0}, Case{{2, 1}, 45, true, 2},
                          Case{{-2, -1}, 15, true, -2}, Case{{1, 1, -1}, 38, true, 1}}) {
        Combatant c = fighter();
        // Durations count up with the entries, so the check below can tell which entry's duration
        // was kept.
        int duration = 1;
        for (int tier : t.tiers)
            c.applyStatBuff(buff("atk", tier, duration++));
        SCOPED_TRACE(testing::PrintToString(t.tiers));
        EXPECT_EQ(c.atk, t.expectedAtk);
        ASSERT_EQ(c.buffList.size(), t.buffHeld ? 1u : 0u);
        if (t.buffHeld) {
            EXPECT_EQ(c.buffList[0].tier, t.expectedTier);
            EXPECT_EQ(c.buffList[0].duration, duration - 1); // the last entry's duration
        }
        EXPECT_EQ(c.origStats->atk, 30);
    }
}

// Tiers add up per stat only, so -2 on def and 1 on mdef do not offset each other. Half of 35 is
// 17.5, stored as 18, and 40 * 1.25 is 50.
TEST(Combatant, BuffsOfDifferentStatsAreHeldApart) {
    Combatant c = fighter();
    c.applyStatBuff(buff("def", -2, 2));
    c.applyStatBuff(buff("mdef", 1, 2));
    EXPECT_EQ(c.def, 18); // 17.5
    EXPECT_EQ(c.mdef, 50);
    EXPECT_EQ(c.buffList.size(), 2u);
}

// setOrigStats was not called, so the first buff has to fix the base before it changes atk: 40 is
// kept as the base and 40 * 1.25 = 50 becomes the current value. In the other order the base would
// become 50 and later buffs would build on it.
TEST(Combatant, BuffWithoutFixedOrigStatsUsesTheCurrentStats) {
    Combatant c;
    c.atk = 40;
    c.applyStatBuff(buff("atk", 1, 2));
    EXPECT_EQ(c.atk, 50);
    ASSERT_TRUE(c.origStats);
    EXPECT_EQ(c.origStats->atk, 40);
}

// The entry must not be stored either, or the list would hold a buff that changes no stat.
TEST(Combatant, BuffOfAnUnknownStatIsIgnored) {
    Combatant c = fighter();
    c.applyStatBuff(buff("luck", 1, 2));
    EXPECT_TRUE(c.buffList.empty());
    EXPECT_EQ(c.atk, 30);
}

// The new Poison does not take the old one's position: the old entry goes and the new one is added
// at the end, so Taunt moves from position 1 to 0. Damage and duration come from the new entry
// alone; -5 and -12 are not added up. A position remembered from before a repeated status may
// therefore point to another one.
TEST(Combatant, StatusGivenAgainReplacesTheHeldOne) {
    Combatant c = fighter();
    Json first = status("Poison", 2);
    first["magicalDmg"] = -5;
    c.applyStatusEffect(first);
    c.applyStatusEffect(status("Taunt", 1));
    Json second = status("Poison", 3);
    second["magicalDmg"] = -12;
    c.applyStatusEffect(second);
    ASSERT_EQ(c.statusList.size(), 2u);
    EXPECT_EQ(c.statusList[0].name, "Taunt");
    EXPECT_EQ(c.statusList[1].name, "Poison");
    EXPECT_EQ(c.statusList[1].duration, 3);
    EXPECT_EQ(c.statusList[1].magicalDmg, -12);
}

TEST(Combatant, UnknownStatusIsNotHeld) {
    Combatant c = fighter();
    c.applyStatusEffect(status("Frozen", 2));
    EXPECT_TRUE(c.statusList.empty());
}

// Cleanse acts at once and is not held itself. It drops the buff with a negative tier, which
// brings atk back from 23 to 30, and removes Poison, Bleed, Stun and Silence. Taunt, Fade and Mend
// stay, and so does the def buff: 35 * 1.25 = 43.75, stored as 44.
TEST(Combatant, CleanseRemovesOnlyTheNegativeEffects) {
    Combatant c = fighter();
    c.applyStatBuff(buff("atk", -1, 2));
    c.applyStatBuff(buff("def", 1, 2));
    for (const char* name : {"Poison", "Taunt", "Bleed", "Stun", "Fade", "Silence", "Mend"})
        c.applyStatusEffect(status(name, 2));
    c.applyStatusEffect(status("Cleanse"));
    EXPECT_EQ(c.atk, 30);
    EXPECT_EQ(c.def, 44);
    ASSERT_EQ(c.buffList.size(), 1u);
    EXPECT_EQ(c.buffList[0].stat, "def");
    std::vector<std::string> left;
    for (const auto& s : c.statusList)
        left.push_back(s.name);
    EXPECT_EQ(left, (std::vector<std::string>{"Taunt", "Fade", "Mend"}));
    EXPECT_FALSE(c.checkForStatus("Cleanse"));
}

// An entry changes hp by one amount only: -10 is applied and the -50 beside it is ignored, so 100
// becomes 90 and not 40. Amounts are signed, with damage below zero. Nothing stops hp at 0 here,
// and an entry without an amount leaves it alone.
TEST(Combatant, DamageTakesTheFirstAmountOfTheEntry) {
    Combatant c = fighter();
    c.applyDamage(Json{{"physicalDmg", -10}, {"magicalDmg", -50}});
    EXPECT_EQ(c.hp, 90);
    c.applyDamage(Json{{"magicalDmg", -20}});
    EXPECT_EQ(c.hp, 70);
    c.applyDamage(Json{{"trueDmg", -5}});
    EXPECT_EQ(c.hp, 65);
    c.applyDamage(Json{{"trueDmg", -500}});
    EXPECT_EQ(c.hp, -435); // the combat engine marks the death
    c.applyDamage(Json::object());
    EXPECT_EQ(c.hp, -435);
}

// 100 - 120 would be -20; a hero is held at 1 instead, but only if its world has firstQuest set.
// Type and flag are both needed, so the other two rows end at -20.
TEST(CombatantFirstQuest, HeroesKeepOneHitPointOnlyWhileTheFirstQuestRuns) {
    gametest::ModelWorld w;
    struct Case {
        const char* type;
        bool firstQuest;
        int expectedHp;
    };
    for (const Case& t : {Case{"Hero", true, 1}, Case{"Enemy", true, -20}, Case{"Hero", false, -20}}) {
        w.world.firstQuest = t.firstQuest;
        Combatant c = fighter(t.type);
        c.setWorld(&w.world);
        c.applyDamage(Json{{"physicalDmg", -120}});
        EXPECT_EQ(c.hp, t.expectedHp) << t.type << " " << t.firstQuest;
        // A combatant of no world is in no first quest.
        Combatant loose = fighter(t.type);
        loose.applyDamage(Json{{"physicalDmg", -120}});
        EXPECT_EQ(loose.hp, -20) << t.type;
    }
}

// 80 + 50 is cut to the maximum of 100. A refreshAmnt below zero takes mana, and 10 - 15 stops at
// 0. removeMana expects a positive number, unlike the signed amounts in the Json entries.
TEST(Combatant, HealsAndManaStayWithinBounds) {
    Combatant c = fighter();
    c.hp = 80;
    c.applyHeal(Json{{"healAmnt", 50}});
    EXPECT_EQ(c.hp, 100);
    c.mp = 10;
    c.applyHeal(Json{{"refreshAmnt", -15}});
    EXPECT_EQ(c.mp, 0);
    c.applyHeal(Json{{"refreshAmnt", 70}});
    EXPECT_EQ(c.mp, 50);
    c.removeMana(60);
    EXPECT_EQ(c.mp, 0);
    c.restoreMana(12);
    EXPECT_EQ(c.mp, 12);
    c.removeMana(5);
    EXPECT_EQ(c.mp, 7);
}

// The record is filled in the reverse of the order in which it must be applied, so the result
// shows the order inside applyEffects and not that of the pushes. Damage takes 100 to 70, and the
// heal of 50 is then cut at 100.
TEST(Combatant, ApplyEffectsGoesStatusesBuffsDamageHeals) {
    Combatant c = fighter();
    c.results.heal.push_back(Json{{"healAmnt", 50}});
    c.results.dmg.push_back(Json{{"physicalDmg", -30}});
    c.results.buff.push_back(buff("atk", -1, 2));
    c.results.status.push_back(status("Cleanse"));
    c.results.status.push_back(status("Stun", 1));
    c.applyEffects();
    EXPECT_EQ(c.hp, 100); // damage first, then the heal; heal first would leave 70
    EXPECT_EQ(c.atk, 23); // the cleanse ran before the debuff arrived
    EXPECT_TRUE(c.checkForStatus("Stun"));
    EXPECT_EQ(c.results.dmg.size(), 1u); // the caller resets the record
}

// statusTick works on the one status at the given position, and positions follow the order of
// application, from Poison at 0 to Taunt at 4. hp goes 90 - 12 = 78, then 71, then 96, and the
// second Mend is cut at 100; mana goes from 40 to its maximum of 50. Taunt has no per-turn work,
// and position 99 is ignored.
TEST(Combatant, StatusTickDoesThePerTurnWork) {
    Combatant c = fighter();
    c.hp = 90;
    c.mp = 40;
    Json poison = status("Poison", 3);
    poison["magicalDmg"] = -12;
    Json bleed = status("Bleed", 3);
    bleed["physicalDmg"] = -7;
    Json mend = status("Mend", 3);
    mend["healAmnt"] = 25;
    Json refresh = status("Refresh", 3);
    refresh["refreshAmnt"] = 30;
    for (const Json& e : {poison, bleed, mend, refresh, status("Taunt", 2)})
        c.applyStatusEffect(e);
    c.statusTick(0);
    EXPECT_EQ(c.hp, 78);
    c.statusTick(1);
    EXPECT_EQ(c.hp, 71);
    c.statusTick(2);
    EXPECT_EQ(c.hp, 96);
    c.statusTick(2);
    EXPECT_EQ(c.hp, 100);
    c.statusTick(3);
    EXPECT_EQ(c.mp, 50);
    c.statusTick(4);
    c.statusTick(99);
    EXPECT_EQ(c.hp, 100);
    EXPECT_EQ(c.statusList.size(), 5u); // counting down is the engine's
    EXPECT_EQ(c.statusList[0].duration, 3);
}

TEST(Combatant, StatusProcUsesOneCharge) {
    Combatant c = fighter();
    c.applyStatusEffect(status("Defend", 2));
    c.applyStatusEffect(status("Block"));
    c.applyStatusEffect(status("Dodge", 1));
    c.statusProc(0);
    ASSERT_EQ(c.statusList.size(), 3u);
    EXPECT_EQ(c.statusList[0].duration, 1);
    c.statusProc(1); // no duration: gone at once
    ASSERT_EQ(c.statusList.size(), 2u);
    EXPECT_EQ(c.statusList[1].name, "Dodge");
    // Dodge moved from position 2 to 1 when Block went, and its only charge is used up here. The
    // next call uses Defend's second charge and empties the list.
    c.statusProc(1);
    c.statusProc(0);
    EXPECT_TRUE(c.statusList.empty());
    c.statusProc(0);
    EXPECT_TRUE(c.statusList.empty());
}

// The positions mean the list as it stood before the call. Removing 0 first would move the entry
// at 2 down to 1, and position 2 would then miss it. The index lists also cover ascending order, a
// repeated position and one past the end, which must not remove anything extra.
TEST(Combatant, RemovalsGoFromTheHighestPositionDown) {
    for (const std::vector<std::size_t>& indices :
         {std::vector<std::size_t>{0, 2}, {2, 0}, {2, 0, 2}, {0, 2, 7}}) {
        Combatant c = fighter();
        c.applyStatBuff(buff("atk", 1, 2));
        c.applyStatBuff(buff("def", -1, 2));
        c.applyStatBuff(buff("spd", 2, 2));
        c.removeBuffs(indices);
        ASSERT_EQ(c.buffList.size(), 1u);
        EXPECT_EQ(c.buffList[0].stat, "def");
        EXPECT_EQ(c.atk, 30);
        EXPECT_EQ(c.spd, 10);
        // The debuff that stays keeps its effect when its neighbours go: 35 * 0.75 = 26.25, stored
        // as 26.
        EXPECT_EQ(c.def, 26);

        for (const char* name : {"Taunt", "Fade", "Stun"})
            c.applyStatusEffect(status(name, 2));
        c.removeStatuses(indices);
        ASSERT_EQ(c.statusList.size(), 1u);
        EXPECT_EQ(c.statusList[0].name, "Fade");
    }
}

// findStatus gives the position that statusTick and statusProc take, and nullopt if the status is
// not held.
TEST(Combatant, FindAndCheckStatus) {
    Combatant c = fighter();
    c.applyStatusEffect(status("Taunt", 2));
    c.applyStatusEffect(status("Fade", 2));
    EXPECT_TRUE(c.checkForStatus("Fade"));
    EXPECT_FALSE(c.checkForStatus("Stun"));
    EXPECT_EQ(c.findStatus("Fade"), std::optional<std::size_t>(1));
    EXPECT_EQ(c.findStatus("Stun"), std::nullopt);
}

TEST(Combatant, OrigStatsAndReset) {
    Combatant c = fighter();
    c.atk = 99;
    c.mdef = 1;
    c.resetStats();
    EXPECT_EQ(c.atk, 30);
    EXPECT_EQ(c.mdef, 40);
    c.applyStatBuff(buff("matk", 2, 3));
    c.applyStatusEffect(status("Taunt", 2));
    // Clears everything, even the helpful matk buff and Taunt, whereas the "Cleanse" status keeps
    // both kinds.
    c.applyCleanse();
    EXPECT_TRUE(c.buffList.empty());
    EXPECT_TRUE(c.statusList.empty());
    EXPECT_EQ(c.matk, 20);
}

// The order of the lines is fixed whatever the order of assignment: defence words, heals,
// statuses, buffs, damage. Damage is coloured by kind: physical Red, magical Purple, true White. A
// gain such as "+5" is held as words, so it has no number, while the -15 refresh is a number.
TEST(Combatant, ResultTextOrderAndColours) {
    Combatant c = fighter();
    c.results.dodged = true;
    c.results.defended = true;
    c.results.missed = true;
    c.results.protected_ = true;
    c.results.crit = false;
    c.results.dmg = {Json{{"physicalDmg", -11}}, Json{{"magicalDmg", -7}}, Json{{"trueDmg", -3}}};
    c.results.buff = {buff("atk", 1, 3), buff("mdef", -1, 2)};
    c.results.status = {status("Stun", 1)};
    c.results.heal = {Json{{"healAmnt", 20}}, Json{{"refreshAmnt", 5}}, Json{{"refreshAmnt", -15}}};
    const auto& lines = c.getEffectText(false);
    EXPECT_EQ(texts(lines),
              (std::vector<std::string>{"Defend/White", "Protect/White", "Miss/White", "Dodge/White",
                                        "+20/Red", "+5/Blue", "-15/Blue", "Stun/Yellow", "atk/Red",
                                        "mdef/Purple", "-11/Red", "-7/Purple", "-3/White"}));
    EXPECT_TRUE(lines[6].isNumber());
    EXPECT_EQ(lines[6].amount(), -15);
    EXPECT_FALSE(lines[5].isNumber());
    EXPECT_EQ(lines[8].tier, 1);
    EXPECT_EQ(lines[8].duration, 3);
    EXPECT_EQ(lines[9].tier, -1);
    EXPECT_FALSE(lines[9].isDamage);
    // Four words, three heals, one status and two buffs come first, so damage starts at 10.
    for (std::size_t i = 10; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].isDamage);
        EXPECT_TRUE(lines[i].isNumber());
    }
}

// crit adds no word of its own; it changes the colour of damage lines, and there are none here.
TEST(Combatant, EveryDefenceWordInItsOrder) {
    Combatant c = fighter();
    c.results.defended = c.results.blocked = c.results.protected_ = c.results.evaded = true;
    c.results.missed = c.results.deflected = c.results.resisted = c.results.dodged = true;
    c.results.crit = true;
    EXPECT_EQ(texts(c.getEffectText()),
              (std::vector<std::string>{"Defend/White", "Block/White", "Protect/White", "Evade/White",
                                        "Miss/White", "Deflect/White", "Resist/White", "Dodge/White"}));
}

// A critical hit replaces both the Red and the Purple of the damage lines.
TEST(Combatant, CriticalDamageIsWhiteAndPreviewsCapitaliseBuffs) {
    Combatant c = fighter();
    c.results.crit = true;
    c.results.dmg = {Json{{"physicalDmg", -11}}, Json{{"magicalDmg", -7}}};
    c.results.buff = {buff("matk", 1, 3)};
    EXPECT_EQ(texts(c.getEffectText(true)), (std::vector<std::string>{"Matk/Blue", "-11/White", "-7/White"}));
}

// Each entry gives two lines, one as a real action and one as a preview. The preview shows the
// amount and duration in place of the name, as "-12 x3" for Poison. Enchant Weapon takes its 18
// from the nested effect object. Among statuses without an amount, some show the name with the
// duration, such as "Taunt x2", and others the bare name, such as "Counter".
TEST(Combatant, StatusLinesOfRealActionsAndPreviews) {
    struct Case {
        Json entry;
        const char* real;
        const char* preview;
    };
    auto with = [](Json entry, const char* key, Json value) {
        entry[key] = value;
        return entry;
    };
    const std::vector<Case> cases = {
        {with(status("Poison", 3), "magicalDmg", -12), "Poison/Purple", "-12 x3/Purple"},
        {with(status("Bleed", 2), "physicalDmg", -8), "Bleed/Red", "-8 x2/Red"},
        {with(status("Mend", 3), "healAmnt", 14), "Mend/Red", "+14 x3/Red"},
        {with(status("Refresh", 2), "refreshAmnt", 10), "Refresh/Blue", "+10 x2/Blue"},
        {with(status("Enchant Weapon", 4), "effect",
              Json{{"type", "Magical Damage"}, {"magicalDmg", 18}, {"target", "Defender"}}),
         "Enchant/White", "+18 x4/Purple"},
        {status("Enchant Armor", 3), "Enchant/White", "Enchant/White"},
        {status("Dread Spikes", 3), "Spikes/White", "Spikes/White"},
        {status("Taunt", 2), "Taunt/Red", "Taunt x2/Red"},
        {status("Stun", 1), "Stun/Yellow", "Stun x1/Yellow"},
        {status("Silence", 2), "Silence/Blue", "Silence x2/Blue"},
        {status("Fade", 2), "Fade/White", "Fade x2/White"},
        {status("Cleanse"), "Cleanse/White", "Cleanse/White"},
        {status("Counter", 1), "Counter/White", "Counter/White"},
        {status("Dodge", 1), "Dodge/White", "Dodge/White"},
        {status("Defend", 1), "Defend/White", "Defend/White"},
    };
    for (const Case& t : cases) {
        Combatant c = fighter();
        c.getStatusText(t.entry, false);
        c.getStatusText(t.entry, true);
        EXPECT_EQ(texts(c.combatText), (std::vector<std::string>{t.real, t.preview})) << t.entry.dump();
    }
}

// getEffectText appends to combatText, so one flag read twice gives two lines. resetCombatInfo
// clears the lines and the results record together.
TEST(Combatant, TextsPileUpUntilReset) {
    Combatant c = fighter();
    c.results.evaded = true;
    c.getEffectText();
    c.getEffectText();
    EXPECT_EQ(c.combatText.size(), 2u);
    c.resetCombatInfo();
    EXPECT_TRUE(c.combatText.empty());
    EXPECT_TRUE(c.results.isEmpty());
}

// The saved origStats replace the fighter's own: 40 * 1.25 gives atk 50, where the old base of 30
// would give 38.
TEST(Combatant, CreateQuestVarsRestoresTheBattleFields) {
    Combatant c = fighter();
    // The local variable hides the helper of the same name, so the call has to be qualified.
    Json buff = gametest::buff("atk", 1, 2);
    Json poison = Json{{"status", "Poison"}, {"duration", 2}, {"magicalDmg", -9}};
    Json record{{"onQuest", true},
                {"buffList", Json::array({buff})},
                {"statusList", Json::array({poison})},
                {"origStats", {{"atk", 40}, {"matk", 21}, {"spd", 11}, {"def", 36}, {"mdef", 41}}},
                {"hp", 12},
                {"mp", 3},
                {"id", 5},
                {"focusAvailable", 3},
                {"turnSpd", 87.5},
                {"dead", false}};
    c.createQuestVars(record);
    EXPECT_TRUE(c.onQuest);
    EXPECT_EQ(c.atk, 50);
    EXPECT_EQ(*c.origStats, (Combatant::Stats{40, 21, 11, 36, 41}));
    EXPECT_EQ(c.hp, 12);
    EXPECT_EQ(c.mp, 3);
    EXPECT_EQ(c.id.value_or(0), 5);
    EXPECT_EQ(c.focusAvailable, 3);
    EXPECT_DOUBLE_EQ(c.turnSpd, 87.5);
    ASSERT_EQ(c.buffList.size(), 1u);
    ASSERT_EQ(c.statusList.size(), 1u);
    EXPECT_EQ(c.statusList[0].magicalDmg, -9);
}

// Only the boolean true lets the record in; the string "true" does not, and hp stays at 100
// instead of 1.
TEST(Combatant, CreateQuestVarsNeedsOnQuest) {
    for (const Json& onQuest : {Json(false), Json(nullptr), Json("true")}) {
        Combatant c = fighter();
        Json record{{"hp", 1}, {"buffList", Json::array({buff("atk", 1, 2)})}};
        // The null case stands for a record that lacks the key altogether.
        if (!onQuest.is_null()) record["onQuest"] = onQuest;
        c.createQuestVars(record);
        EXPECT_EQ(c.hp, 100);
        EXPECT_TRUE(c.buffList.empty());
        EXPECT_FALSE(c.onQuest);
    }
}

} // namespace
