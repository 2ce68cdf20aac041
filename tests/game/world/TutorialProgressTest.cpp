/*
 * Checks how a game object picks the tutorial row for a screen and how it earns the triggers that
 * release gated rows. Some tests write row marks and triggers straight into the game object and
 * ask for a row by screen label; others fill the world with heroes and crafters and run the
 * trigger check. The two halves meet in the trigger list, which the check fills and the row choice
 * reads. Two parameterised tables hold the bulk of the rules, so a further case is one more entry
 * of data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Console.h"
#include "game/adventure/Ability.h"
#include "game/content/CrafterNames.h"
#include "game/economy/Crafter.h"
#include "game/world/GameObject.h"
#include "game/world/World.h"

namespace {

using Triggers = std::vector<std::string>;

// A world of its own with no heroes, crafters, triggers or seen rows; no game running.
class TutorialProgressTest : public testing::Test {
protected:
    void SetUp() override {
        // g() dereferences this pointer, so it has to be set before a test body runs.
        world.Game = std::make_shared<game::GameObject>();
        world.adopt();
    }
    game::GameObject& g() { return *world.Game; }
    // Row numbers index tutorialViewed directly, with no shift by one: row 10 is element 10. Marks
    // are added here and not cleared, so a case lists the full set it needs.
    void see(const std::vector<int>& rows) {
        for (int r : rows)
            g().tutorialViewed[size_t(r)] = 1;
    }
    game::World world;
};

// ---- Which row a screen shows ----

struct IdCase {
    // Serves both as the screen name passed to getTutorialID and as the text printed for a failing
    // case. Several cases share one label.
    const char* label;
    std::vector<int> seen;
    Triggers triggers;
    // Empty when no row is due for the label.
    std::optional<int> expected;
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.label;
}

class TutorialIdChoice : public TutorialProgressTest, public testing::WithParamInterface<IdCase> {};

// The row number decides, not the order of the trigger list. With rows 10, 11, 14 and 15 seen and
// "All Crafters" listed before "2nd Crafter", both 30 and 28 are released and the answer is 28.
TEST_P(TutorialIdChoice, LowestUnseenRowWhoseTriggerIsPresent) {
    see(GetParam().seen);
    g().tutorialTriggers = GetParam().triggers;
    EXPECT_EQ(g().getTutorialID(GetParam().label), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TutorialIdChoice,
    testing::Values(IdCase{"Crafter Menu", {}, {}, 10}, IdCase{"Crafter Menu", {10}, {}, 11},
                    IdCase{"Crafter Menu", {10, 11}, {}, 14}, IdCase{"Crafter Menu", {10, 11, 14}, {}, 15},
                    // Rows 28 and 30 wait for their triggers.
                    IdCase{"Crafter Menu", {10, 11, 14, 15}, {}, std::nullopt},
                    IdCase{"Crafter Menu", {10, 11, 14, 15}, {"All Crafters"}, 30},
                    IdCase{"Crafter Menu", {10, 11, 14, 15}, {"All Crafters", "2nd Crafter"}, 28},
                    // A gated row never goes before an unseen lower row of the label.
                    IdCase{"Main Menu", {1}, {"Quest Board Intro"}, 16},
                    IdCase{"Main Menu", {1, 16}, {"Quest Board Intro"}, 24},
                    IdCase{"Main Menu", {1, 16, 24}, {"Quest Board Intro"}, std::nullopt},
                    IdCase{"Main Menu", {1, 16, 24}, {"Sell Tutorial"}, 33},
                    // A gated row that waits lets a later ungated row of its label through.
                    IdCase{"Hero Menu", {2}, {}, std::nullopt}, IdCase{"Hero Menu", {2}, {"3rd Hero"}, 29},
                    IdCase{"Quest Menu", {4}, {}, 18}, IdCase{"Provision Overlay", {}, {}, 20},
                    IdCase{"Battle Menu", {6, 7}, {}, 8},
                    // Labels of no sequence row, and the welcome rows, are never returned.
                    IdCase{"Beta Tutorial", {}, {}, std::nullopt},
                    IdCase{"Alpha Tutorial", {}, {}, std::nullopt},
                    IdCase{"Options Overlay", {}, {}, std::nullopt}));

// Adding a name that is already listed changes nothing and prints nothing, so three calls leave
// two entries and two console lines. Removing a name that is not listed is harmless, and removing
// one keeps the rest in order.
TEST_F(TutorialProgressTest, TriggerListKeepsOneEntryPerName) {
    engine::ConsoleCapture console;
    g().addTutorialTrigger("Sell Tutorial");
    g().addTutorialTrigger("Sell Tutorial");
    g().addTutorialTrigger("Sell Item");
    EXPECT_EQ(g().tutorialTriggers, (Triggers{"Sell Tutorial", "Sell Item"}));
    EXPECT_TRUE(g().doesTriggerExist("Sell Item"));
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"ADDING Sell Tutorial", "ADDING Sell Item"}));
    g().removeTutorialTrigger("Manage Tutorial");
    EXPECT_EQ(g().tutorialTriggers, (Triggers{"Sell Tutorial", "Sell Item"}));
    g().removeTutorialTrigger("Sell Tutorial");
    EXPECT_EQ(g().tutorialTriggers, (Triggers{"Sell Item"}));
    EXPECT_FALSE(g().doesTriggerExist("Sell Tutorial"));
}

// The argument is a count from row 1 and includes its end: 35 marks rows 1 to 35 and leaves 36
// alone. Reading up to row 40 needs at least 41 elements in the array.
TEST_F(TutorialProgressTest, TutorialTestMarksTheFirstRows) {
    g().tutorialTest(35);
    for (int n = 1; n <= 35; ++n)
        EXPECT_EQ(g().tutorialViewed[size_t(n)], 1) << n;
    for (int n = 36; n <= 40; ++n)
        EXPECT_EQ(g().tutorialViewed[size_t(n)], 0) << n;
}

// ---- The trigger check ----

struct TriggerCase {
    // Also becomes the name of the generated test, so it has to be unique in the table and hold
    // just letters, digits and underscores.
    const char* what;
    std::vector<int> heroLevels; // hero 1 first; 0 leaves a hole
    int crafters;                // crafters 1 to n hired
    std::vector<int> seen;
    std::vector<int> managing; // heroes with an ability waiting in reserve
    // Compared as a list, so the order counts: it is the order in which the check takes its steps.
    Triggers expected;
    // True when the check is expected to mark row 30 itself, as it does when crafter 3 is already
    // there, or when the case marks it beforehand.
    bool row30Seen = false;
    int craftersAfter = -1; // -1: as before
};

void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.what;
}

class TriggerCheck : public TutorialProgressTest, public testing::WithParamInterface<TriggerCase> {};

// Builds the world in the order heroes, reserve abilities, crafters, seen rows, then runs the
// check once. The abilities are attached through heroList, so the heroes have to exist first.
TEST_P(TriggerCheck, AddsWhatTheHeroesEarned) {
    const auto& c = GetParam();
    for (size_t i = 0; i < c.heroLevels.size(); ++i) {
        // A null entry keeps the later heroes at their own index: levels {6, 0, 4} put hero 3 in
        // slot 2 with nobody in slot 1.
        if (c.heroLevels[i] == 0) {
            world.heroList.push_back(nullptr);
            continue;
        }
        auto h = std::make_shared<game::Hero>();
        h->id = int(i + 1);
        h->level = c.heroLevels[i];
        world.heroList.push_back(h);
    }
    // Hero ids count from 1 and slots from 0. A case may name only heroes it creates, since the
    // slot is dereferenced unchecked.
    for (int id : c.managing)
        world.heroList[size_t(id - 1)]->manageList.push_back(
            std::make_shared<game::Ability>(engine::Json{{"name", "Attack"}}));
    for (int i = 1; i <= c.crafters; ++i)
        world.crafterList.push_back(std::make_shared<game::Crafter>(
            engine::Json{{"id", i}, {"class", i == 1 ? "Blacksmithing" : "Woodworking"}}));
    see(c.seen);
    // Cleared right before the check, so that the last expectation speaks of the check alone:
    // adding triggers or crafters there does not ask for a save.
    g().saveDirty = false;

    g().checkTutorialTriggers();

    EXPECT_EQ(g().tutorialTriggers, c.expected);
    EXPECT_EQ(g().tutorialSeen(30), c.row30Seen);
    // Counts filled slots rather than the list's size. With crafter 2 missing, crafter 1 and the
    // three hired ones make 4.
    size_t crafters = 0;
    for (auto& cr : world.crafterList)
        crafters += cr ? 1 : 0;
    EXPECT_EQ(int(crafters), c.craftersAfter < 0 ? c.crafters : c.craftersAfter);
    EXPECT_FALSE(g().saveDirty);
}

// Rows 28 to 35 unseen unless a case says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Steps, TriggerCheck,
    testing::Values(
        TriggerCase{"no_hero_stops_everything", {}, 3, {}, {}, {}},
        TriggerCase{"new_hero_earns_nothing", {1}, 1, {}, {}, {}},
        TriggerCase{"hero_1_at_2_then_no_hero_2", {2}, 1, {}, {}, {"Hero Stats Intro"}},
        // Without hero 2 the check stops before "3rd Hero", however strong hero 1 is.
        TriggerCase{"hero_1_at_6_alone", {6}, 1, {}, {}, {"Hero Stats Intro"}},
        TriggerCase{"hero_2_at_2", {1, 2}, 1, {}, {}, {"2nd Crafter"}},
        TriggerCase{"hero_1_at_5_no_hero_3", {5, 1}, 1, {}, {}, {"Hero Stats Intro", "3rd Hero"}},
        TriggerCase{"row_28_seen_lets_a_lone_hero_on", {6}, 1, {28, 31}, {}, {"3rd Hero"}},
        TriggerCase{"hole_at_hero_2_stops", {6, 0, 4}, 2, {31}, {}, {}},
        TriggerCase{"crafter_3_marks_row_30", {1, 1}, 3, {}, {}, {}, true},
        TriggerCase{"hero_3_at_1_no_crafters", {1, 1, 1}, 2, {}, {}, {}},
        TriggerCase{"hero_3_at_2_brings_crafters", {1, 1, 2}, 2, {}, {}, {"All Crafters"}, false, 5},
        TriggerCase{
            "crafters_fill_around_a_missing_crafter_2", {1, 1, 2}, 1, {}, {}, {"All Crafters"}, false, 4},
        TriggerCase{"manage_list_raises_manage", {1, 1, 1}, 3, {}, {3}, {"Manage Tutorial"}, true},
        TriggerCase{"manage_list_after_row_35", {1, 1, 1}, 3, {35}, {3}, {}, true},
        TriggerCase{"no_hero_3_stops_before_manage", {1, 1}, 2, {}, {1}, {}},
        TriggerCase{"all_rows_seen", {9, 9, 9}, 2, {28, 29, 30, 31, 35}, {1}, {}, true},
        TriggerCase{"every_step",
                    {5, 2, 2},
                    2,
                    {},
                    {2},
                    {"Hero Stats Intro", "2nd Crafter", "3rd Hero", "All Crafters", "Manage Tutorial"},
                    false,
                    5}),
    [](const auto& info) { return std::string(info.param.what); });

// Hiring and marking row 30 take two checks. The first finds no crafter 3, hires crafters 3 to 5
// and adds the trigger; the second finds crafter 3 and marks the row.
TEST_F(TutorialProgressTest, NewCraftersThenRow30OnTheNextCheck) {
    for (int level : {1, 1, 2}) {
        auto h = std::make_shared<game::Hero>();
        h->level = level;
        world.heroList.push_back(h);
    }
    // The id is worked out before the push, so the two crafters get 1 and 2.
    for (const char* specialty : {"Blacksmithing", "Woodworking"})
        world.crafterList.push_back(std::make_shared<game::Crafter>(
            engine::Json{{"id", int(world.crafterList.size() + 1)}, {"class", specialty}}));

    g().checkTutorialTriggers();
    // An assertion that stops the test, because the loop below indexes slots 2 to 4.
    ASSERT_EQ(world.crafterList.size(), 5u);
    const char* specialties[] = {"Armorsmithing", "Leatherworking", "Clothworking"};
    for (int i = 0; i < 3; ++i) {
        const auto& c = world.crafterList[size_t(2 + i)];
        ASSERT_TRUE(c);
        EXPECT_EQ(c->id.value_or(0), 3 + i);
        EXPECT_EQ(c->level, 2);
        EXPECT_EQ(c->className, specialties[i]);
        EXPECT_EQ(c->belongsTo(), &world) << "a crafter the check hires joins the world";
        bool known = false;
        // Class and name have to match in the same row, so a name listed for another class does
        // not count.
        for (const auto& row : game::crafterNames())
            known = known || (row.className == c->className && row.name == c->name);
        EXPECT_TRUE(known) << c->name;
    }
    EXPECT_FALSE(g().tutorialSeen(30)); // the hub may still show row 30 until the next check

    g().checkTutorialTriggers();
    EXPECT_TRUE(g().tutorialSeen(30));
    // A second check neither hires again nor repeats the trigger.
    EXPECT_EQ(world.crafterList.size(), 5u);
    EXPECT_EQ(g().tutorialTriggers, (Triggers{"All Crafters"}));
}

} // namespace
