// The hero sheet and the slot equip over it.
#include <gtest/gtest.h>

#include "game/screens/heroes/HeroEquipOverlay.h"
#include "game/screens/heroes/HeroHallFixture.h"
#include "game/screens/heroes/HeroStatsMenu.h"

namespace {

using game::HeroStatsMenu;

// Tests the hero sheet and the equip overlay opened from its weapon place, with taps and swipes at
// points computed for a 667 by 375 stage. A test makes heroes and, where needed, items in the
// player's equipment list, then opens the sheet by hero id. A tap on the weapon place brings up
// the overlay, whose strip offers the fitting items from that list. Picking one changes nothing
// yet; "Equip" swaps it with the worn weapon and returns to the sheet, which shows its skills
// button again.
class HeroSheetTest : public gametest::HeroHallFixture {
protected:
    // Replaces the base list. HeroEquipOverlay is not in it, because these tests work the real
    // overlay. SetUp makes the call once the object is fully built, so this override is the one
    // used.
    std::vector<std::string> recorded() const override {
        return {"QuestMenu", "HeroSkillsOverlay", "HeroSubclassOverlay", "InventoryOverlay"};
    }
    HeroStatsMenu& sheet() {
        return *dynamic_cast<HeroStatsMenu*>(rt->core().scenes().find("HeroStatsMenu"));
    }
    // addHero numbers heroes from 1 in the order they are added, so the default shows the first
    // one.
    void openSheet(int id = 1) { open("HeroStatsMenu", HeroStatsMenu::Args{id}); }
    // Counts whole texts, so it catches a line drawn twice as well as a missing one.
    int countOf(const std::string& text) {
        const auto texts = harness->visibleTexts();
        return int(std::count(texts.begin(), texts.end(), text));
    }
    // The place of candidate i in the strip.
    std::pair<float, float> iconAt(std::size_t i) {
        // A row 675 wide centred on 667 starts at -4, so candidate 0 is tapped at x = -4 + 52 = 48
        // and each next one ICON_STEP of the stage width further. This holds only while the strip
        // is not scrolled.
        const float x = (667 - 675) / 2.f + game::HeroEquipOverlay::ICON_STEP * 667 * float(i) + 52;
        return {x, 220 + 43};
    }
    void tapIcon(std::size_t i) {
        auto [x, y] = iconAt(i);
        ASSERT_EQ(harness->tapPoint(x, y), "");
        rt->advance(100);
    }
    // Null when no overlay is shown or it is of another kind, so use it after openWeapon.
    game::HeroEquipOverlay* equipOverlay() {
        return dynamic_cast<game::HeroEquipOverlay*>(rt->core().scenes().overlay());
    }
    // Opens the weapon place of the shown hero.
    void openWeapon() {
        auto obj = sheet().hero()->equipment[0];
        ASSERT_TRUE(obj);
        ASSERT_EQ(harness->tapPoint(0.45f * 667, 0.225f * 375), "");
        rt->advance(300);
        ASSERT_EQ(harness->sceneName(), "HeroEquipOverlay");
    }
};

TEST_F(HeroSheetTest, TheClassLineNamesTheSubclass) {
    auto hero = addHero("Marauder", 12);
    openSheet();
    EXPECT_EQ(countOf("Marauder (Mrd)"), 1);
    hero->selectSubclass("Cleric");
    // The subclass is changed on the hero directly, so the test asks for the redraw itself. The
    // stats redraw is enough for the class line; the full redraw further down must not leave a
    // second copy of it.
    sheet().redrawStats();
    rt->advance(20);
    EXPECT_EQ(countOf("Mrd/Clr"), 1);
    hero->resetSubclass();
    sheet().redraw();
    rt->advance(20);
    EXPECT_EQ(countOf("Marauder (Mrd)"), 1) << "drawn once";
    EXPECT_EQ(countOf("Mrd/Clr"), 0);
    EXPECT_TRUE(sees("lv 12"));
}

TEST_F(HeroSheetTest, EightStatRowsWithWholeValuesWhole) {
    auto hero = addHero("Marauder", 3);
    openSheet();
    shot("sheet");
    for (const char* row :
         {"Health", "Mana", "Attack", "Magic Attack", "Speed", "Critical Hit", "Defense", "Magic Defense"})
        EXPECT_EQ(countOf(row), 1) << row;
    EXPECT_TRUE(sees(std::to_string(hero->atk)));
    EXPECT_EQ(HeroStatsMenu::statText(12), "12");
    EXPECT_EQ(HeroStatsMenu::statText(0.15), "0.15");
    EXPECT_EQ(HeroStatsMenu::statText(-3), "-3");
}

TEST_F(HeroSheetTest, ArrowsAndSwipesStopAtTheEnds) {
    addHero("Marauder", 12, "Ada");
    addHero("Cleric", 5, "Bo");
    openSheet();
    harness->swipe(200, 200, 320, 200); // the finger goes right: the hero before
    rt->advance(100);
    EXPECT_EQ(sheet().heroID(), 1);
    // The left arrow is at x = 0.3475 * 667, about 232, and the right one at 0.95 * 667, about
    // 634, both at half height.
    ASSERT_EQ(harness->tapPoint(0.3475f * 667, 0.5f * 375), "");
    EXPECT_EQ(sheet().heroID(), 1);
    ASSERT_EQ(harness->tapPoint(0.95f * 667, 0.5f * 375), "");
    EXPECT_EQ(sheet().heroID(), 2);
    EXPECT_TRUE(sees("Bo"));
    EXPECT_FALSE(sheet().subclassShown()) << "level 5";
    ASSERT_EQ(harness->tapPoint(0.95f * 667, 0.5f * 375), "");
    EXPECT_EQ(sheet().heroID(), 2) << "no wrap";
    // The first swipe asks for a hero after the last and must do nothing; the second goes back to
    // hero 1. With wrapping, the pair would go from 2 to 1 and back to 2.
    harness->swipe(320, 200, 200, 200);
    harness->swipe(200, 200, 320, 200);
    rt->advance(100);
    EXPECT_EQ(sheet().heroID(), 1);
    EXPECT_TRUE(sheet().subclassShown()) << "level 12";
}

TEST_F(HeroSheetTest, TheMarkShowsForHeroesWithReservesWhileTheManageTutorialIsDue) {
    auto ada = addHero("Marauder", 12, "Ada");
    addHero("Cleric", 5, "Bo");
    // Only Ada gets an ability in her manageList. The trigger holds for both heroes, so the list
    // alone makes the difference after the switch.
    ada->manageList.push_back(std::make_shared<game::Ability>("Slash"));
    world().Game->addTutorialTrigger("Manage Tutorial");
    openSheet();
    EXPECT_TRUE(sheet().exclaimShown());
    sheet().switchHero(2);
    EXPECT_FALSE(sheet().exclaimShown());
}

TEST_F(HeroSheetTest, RowThirtyTwoGuidesToTheSkillsAndSwallowsTheBackKeyAllVisit) {
    auto hero = addHero("Marauder", 2);
    world().Game->tutorialViewed[32] = 0;
    world().Game->addTutorialTrigger("Hero Skill Intro");
    openSheet();
    EXPECT_TRUE(sheet().disableBackBtn);
    tap("Here are your hero's stats. Better gear", 200);
    tap("Gear makes a hero stronger, and skills", 200);
    shot("sheet-row32");
    // Compared with the size after the tap, so that earlier openings do not matter.
    const auto before = opened.size();
    tap("Skills");
    EXPECT_TRUE(world().Game->tutorialSeen(32));
    EXPECT_TRUE(world().Game->doesTriggerExist("Stats Finished"));
    EXPECT_TRUE(hero->newSkill);
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back().name, "HeroSkillsOverlay");
    app->sceneManager.closeOverlay();
    rt->advance(100);
    // Row 32 is already seen by now, yet the back key stays swallowed for the rest of the visit;
    // the on-screen button tapped below still leads to the hall.
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "HeroStatsMenu");
    ASSERT_EQ(harness->tapPoint(36, 338), "");
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "HeroMenu");
}

TEST_F(HeroSheetTest, TheWeaponStripOffersTheClassesItemsOfThatKind) {
    auto hero = addHero("Marauder", 6);
    auto low = gametest::makeItem("Sword", 4, {"Marauder"}, 30);
    auto high = gametest::makeItem("Sword", 9, {"Marauder"}, 50);
    auto other = gametest::makeItem("Sword", 1, {"Cleric"});
    auto armour = gametest::makeItem("Armor", 1, {"Marauder"});
    auto any = gametest::makeItem("Sword", 1, {"All"});
    // The order of adding fixes the list indexes: low 0, high 1, other 2, armour 3, any 4. The
    // strip drops `other` for its class and `armour` for its kind, and "All" fits every class.
    for (auto& item : {low, high, other, armour, any})
        player().addEquipment(item);
    openSheet();
    openWeapon();
    const auto& list = equipOverlay()->candidateList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].item, low);
    EXPECT_EQ(list[1].item, high);
    EXPECT_EQ(list[2].item, any);
    // invID is the place in the player's equipment list, not in the strip: `any` is third in the
    // strip but has index 4 in the list.
    EXPECT_EQ(list[2].invID, 4u);
    shot("equip-before-pick");
    // The hero is level 6, so the level 9 sword is offered in the strip but cannot be picked.
    tapIcon(1);
    EXPECT_FALSE(sees("Atk +" + std::to_string(50 - int(hero->equipment[0]->atk)) + "  "))
        << "level 9 is inert";
    tapIcon(0);
    shot("equip-after-pick");
    // "Equip" without a pick would only click; with one the swap is made.
    auto worn = hero->equipment[0];
    // The later pick replaces the earlier one, so `low` is worn and `any` must still be in the
    // list afterwards.
    tapIcon(2);
    tapIcon(0);
    tap("Equip");
    EXPECT_EQ(harness->sceneName(), "HeroStatsMenu");
    EXPECT_EQ(hero->equipment[0], low);
    ASSERT_FALSE(player().equipmentList.empty());
    EXPECT_EQ(player().equipmentList.back(), worn) << "the old weapon is the last entry";
    EXPECT_NE(std::find(player().equipmentList.begin(), player().equipmentList.end(), any),
              player().equipmentList.end());
    EXPECT_EQ(std::find(player().equipmentList.begin(), player().equipmentList.end(), low),
              player().equipmentList.end());
    EXPECT_TRUE(sees(std::to_string(hero->atk)));
    EXPECT_TRUE(sheet().skillsShown());
}

TEST_F(HeroSheetTest, LeavingWithoutEquipChangesNothing) {
    auto hero = addHero("Marauder", 6);
    player().addEquipment(gametest::makeItem("Sword", 4, {"Marauder"}, 30));
    openSheet();
    auto worn = hero->equipment[0];
    // Both ways out, a tap near the bottom right corner and the back key, have to drop the pick
    // and bring the skills button back.
    for (const bool byBackdrop : {true, false}) {
        openWeapon();
        EXPECT_FALSE(sheet().skillsShown());
        tapIcon(0);
        if (byBackdrop)
            harness->tapPoint(655, 360);
        else
            harness->back();
        rt->advance(300);
        EXPECT_EQ(harness->sceneName(), "HeroStatsMenu");
        EXPECT_EQ(hero->equipment[0], worn);
        EXPECT_TRUE(sheet().skillsShown()) << "showButtons ran";
    }
}

TEST_F(HeroSheetTest, TheArrowBetweenTheCardsCoversNoneOfTheirLines) {
    addHero("Marauder", 6);
    player().addEquipment(gametest::makeItem("Sword", 4, {"Marauder"}, 30));
    openSheet();
    openWeapon();
    tapIcon(0);
    rt->advance(400);
    shot("equip-arrow");
    // textsUnder answers "no <path>" when the picture is not visible, so an empty list proves both
    // that the arrow is shown and that it lies over no text.
    EXPECT_EQ(textsUnder("UI/Arrow_Button_Right.png"), std::vector<std::string>{});
}

TEST_F(HeroSheetTest, EquipWithoutAPickOnlyClicks) {
    addHero("Marauder", 6);
    player().addEquipment(gametest::makeItem("Sword", 4, {"Marauder"}, 30));
    openSheet();
    openWeapon();
    // No icon was tapped, so there is nothing to swap and the overlay must stay open.
    tap("Equip");
    EXPECT_EQ(harness->sceneName(), "HeroEquipOverlay");
}

TEST_F(HeroSheetTest, EightCandidatesScrollAndADragFromAnIconDoesNotPick) {
    addHero("Marauder", 6);
    // Level 1 swords can all be picked by a level 6 hero, so if no pick happens it is due to the
    // drag and not to an inert icon.
    for (int i = 0; i < 8; ++i)
        player().addEquipment(gametest::makeItem("Sword", 1, {"Marauder"}, 20 + i));
    openSheet();
    openWeapon();
    auto strip = equipOverlay()->strip();
    EXPECT_GT(strip->scrollWidth(), strip->viewWidth());
    shot("equip-eight");
    auto [x, y] = iconAt(3);
    harness->press(x, y);
    // Six moves of 15 units carry the finger 90 to the left, starting on the fourth icon.
    for (int i = 1; i <= 6; ++i)
        harness->move(x - 15.f * float(i), y);
    harness->release(x - 90, y);
    rt->advance(600);
    // The content starts at 0 and moves left, to negative values, as later candidates come into
    // view.
    EXPECT_LT(strip->contentX(), 0.f) << "the strip scrolled";
    EXPECT_FALSE(sees("Atk +")) << "no pick";
}

} // namespace
