// Easy equip: who may wear the item, the difference boxes and bar, and both paths of "Equip".
#include <gtest/gtest.h>

#include "game/base/UIData.h"
#include "game/screens/heroes/HeroEasyEquipMenu.h"
#include "game/screens/heroes/HeroHallFixture.h"
#include "game/screens/heroes/StatDifference.h"
#include "game/ui/HeroStatus.h"

namespace {

using game::HeroEasyEquipMenu;
using game::StatDifference;

// Opens the equip menu for one item over a roster the test sets up. The `from` argument decides
// where the item is taken from and where the exits lead, so both the inventory and the craft
// result are played through.
class EasyEquipTest : public gametest::HeroHallFixture {
protected:
    // Only the craft result passes a crafter id, here 2; from the inventory it stays empty.
    // `onEquip` is the callback for the moment of equipping.
    void openMenu(const game::EquipmentPtr& item, const std::string& from = HeroEasyEquipMenu::FROM_INVENTORY,
                  std::function<void()> onEquip = {}) {
        open("HeroEasyEquipMenu",
             HeroEasyEquipMenu::Args{item, from, from == "CraftFinish" ? 2 : std::optional<int>{},
                                     std::move(onEquip)});
    }
    // Compares whole texts, so the two spaces that end a difference text such as "Atk +12  " must
    // be given too.
    int countOf(const std::string& text) {
        const auto texts = harness->visibleTexts();
        return int(std::count(texts.begin(), texts.end(), text));
    }
    // The widgets the menu drew, in roster order.
    std::vector<game::HeroStatus*> widgets() {
        std::vector<game::HeroStatus*> list;
        // A std::function, because the lambda has to call itself. It goes depth first in child
        // order and does not look inside a HeroStatus it has found. The pointers belong to the
        // screen and hold only while it is open.
        std::function<void(const engine::Group&)> walk = [&](const engine::Group& g) {
            for (const auto& c : g.children()) {
                if (auto* w = dynamic_cast<game::HeroStatus*>(c.get()))
                    list.push_back(w);
                else if (auto* sub = dynamic_cast<engine::Group*>(c.get()))
                    walk(*sub);
            }
        };
        walk(*rt->core().scenes().current()->view());
        return list;
    }
    // The confirmation for the hero of the first "Equip".
    void confirmFirst() {
        // Every offered hero has the same "Equip" text, so the tap reaches the first of them.
        tap("Equip", 300);
        ASSERT_EQ(harness->sceneName(), "HeroEasyEquipOverlay");
    }
};

TEST_F(EasyEquipTest, TheDifferenceTexts) {
    auto a = gametest::makeItem("Sword", 1, {"All"}, 22, 0);
    auto b = gametest::makeItem("Sword", 1, {"All"}, 10, 3);
    // These two stats differ as well but must give no text: only Atk (22 - 10 = 12) and Def (0 - 3
    // = -3) appear.
    a->deflect = 9, a->resist = 4;
    auto d = StatDifference::between(*a, *b);
    EXPECT_EQ(d.gains, std::vector<std::string>{"Atk +12  "});
    EXPECT_EQ(d.losses, std::vector<std::string>{"Def -3  "});
    EXPECT_TRUE(StatDifference::between(*a, *a).empty());
    // The order: hp, mp, atk, matk, spd, def, mdef, crit.
    b->atk = 22, b->def = 0, b->bonusStats = {{"crit", -1}, {"hp", -5}};
    b->spd = 4;
    d = StatDifference::between(*a, *b);
    EXPECT_EQ(d.gains, (std::vector<std::string>{"Hp +5  ", "Crit +1  "}));
    EXPECT_EQ(d.losses, std::vector<std::string>{"Spd -4  "});
    EXPECT_EQ(game::colorTable("Green"), engine::Color(69 / 255.f, 181 / 255.f, 99 / 255.f, 1));
}

TEST_F(EasyEquipTest, OnlyHeroesWhoCanWearItAreOffered) {
    // Ada just meets level 8, Bo is one level short, and Cy has level to spare but the wrong
    // class.
    addHero("Dark Knight", 8, "Ada");
    addHero("Dark Knight", 7, "Bo");
    addHero("Marauder", 20, "Cy");
    openMenu(gametest::makeItem("Sword", 8, {"Dark Knight"}, 99));
    shot("easy-equip-one");
    EXPECT_EQ(countOf("Equip"), 1);
    const auto list = widgets();
    // Heroes who cannot wear the item are still drawn; they are only untouchable and carry another
    // button image.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0]->touchRect->touchEnabled);
    for (auto* w : {list[1], list[2]}) {
        EXPECT_FALSE(w->touchRect->touchEnabled);
        EXPECT_EQ(w->statusButtonImage, game::HeroStatus::TRAINING_IMAGE);
    }
    // The expected gain is worked out from the weapon Ada wears, so it does not depend on the
    // starting equipment's numbers.
    EXPECT_EQ(countOf("Atk +" + std::to_string(99 - int(world().heroList[0]->equipment[0]->atk)) + "  "), 1)
        << "one box";
}

TEST_F(EasyEquipTest, AnAllItemIsOfferedToEveryHeroATrainingOneToo) {
    addHero("Dark Knight", 8, "Ada");
    auto bo = addHero("Cleric", 1, "Bo");
    // Still training while the menu is open, which must not cost Bo his "Equip" button.
    gametest::train(*bo, now() + 600);
    addHero("Marauder", 1, "Cy");
    addHero("Shaman", 1, "Di");
    openMenu(gametest::makeItem("Sword", 1, {"All"}, 99, 5));
    shot("easy-equip-four");
    EXPECT_EQ(countOf("Equip"), 4);
    EXPECT_TRUE(gametest::shown(widgets()[1]->trainingModal)) << "the training marks stay";
}

TEST_F(EasyEquipTest, EqualItemsGiveAMarginBoxAndAnEmptyBar) {
    auto hero = addHero("Marauder", 1, "Ada");
    // Built from the worn weapon's save data: the same stats in a separate object, so every
    // difference is zero.
    auto same = std::make_shared<game::Equipment>(hero->equipment[0]->getSaveData());
    openMenu(same);
    shot("easy-equip-zero");
    // A zero difference is left out, not written as "+0".
    EXPECT_FALSE(sees("Atk +0  "));
    confirmFirst();
    shot("easy-equip-overlay-empty");
    EXPECT_FALSE(sees("Atk"));
}

TEST_F(EasyEquipTest, EquipFromTheInventory) {
    auto hero = addHero("Marauder", 1, "Ada");
    // The sword goes in between two armors, so taking it out of the middle shows that the right
    // entry is removed and the later ones move up.
    player().addEquipment(gametest::makeItem("Armor", 1, {"Marauder"}));
    auto chosen = gametest::makeItem("Sword", 1, {"All"}, 50);
    player().addEquipment(chosen);
    player().addEquipment(gametest::makeItem("Armor", 1, {"Marauder"}));
    const auto worn = hero->equipment[0];
    openMenu(chosen);
    confirmFirst();
    shot("easy-equip-overlay");
    tap("Equip", 400);
    const auto& list = player().equipmentList;
    EXPECT_EQ(std::find(list.begin(), list.end(), chosen), list.end());
    ASSERT_EQ(list.size(), 3u);
    // The worn weapon goes to the end. One item out and one in keeps the size at 3, and its listID
    // of 2 is its new index.
    EXPECT_EQ(list.back(), worn);
    EXPECT_EQ(worn->listID, 2);
    EXPECT_EQ(hero->equipment[0], chosen);
    EXPECT_EQ(harness->sceneName(), "InventoryOverlay") << "the shop front, then the inventory over it";
    // currentName gives the screen beneath, while sceneName above names the overlay on top of it.
    EXPECT_EQ(rt->core().scenes().currentName(), "MainMenu");
}

TEST_F(EasyEquipTest, TheArrowBetweenTheCardsCoversNoneOfTheirLines) {
    addHero("Marauder", 1, "Ada");
    auto chosen = gametest::makeItem("Sword", 1, {"All"}, 50);
    player().addEquipment(chosen);
    openMenu(chosen);
    confirmFirst();
    // Gives the confirmation more time before positions are compared, since the check depends on
    // where the arrow and the texts lie.
    rt->advance(400);
    EXPECT_EQ(textsUnder("UI/Arrow_Button_Right.png"), std::vector<std::string>{});
}

TEST_F(EasyEquipTest, EquipFromTheCraftResult) {
    auto hero = addHero("Marauder", 1, "Ada");
    // The armor is there to be lost by mistake: removing by the crafted item's listID of 0 would
    // take it out.
    auto kept = gametest::makeItem("Armor", 1, {"Marauder"});
    player().addEquipment(kept); // entry 0, while the crafted item's listID is 0 too
    auto crafted = gametest::makeItem("Sword", 1, {"All"}, 50);
    ASSERT_EQ(crafted->listID, 0);
    const auto worn = hero->equipment[0];
    int calls = 0;
    std::size_t listAtCall = 0;
    // The size is noted inside the callback: 1 means the worn weapon had not yet been put back,
    // while the list ends with 2.
    openMenu(crafted, "CraftFinish", [&] { ++calls, listAtCall = player().equipmentList.size(); });
    confirmFirst();
    tap("Equip", 400);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(listAtCall, 1u) << "before any item moves";
    const auto& list = player().equipmentList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], kept) << "nothing leaves the inventory";
    EXPECT_EQ(list[1], worn);
    EXPECT_EQ(hero->equipment[0], crafted);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().name, "CrafterMenu");
    // After equipping, the hub opens plainly; only backing out carries the item and crafter along.
    EXPECT_FALSE(opened.back().crafter) << "no arguments";
}

TEST_F(EasyEquipTest, BackingOutChangesNothing) {
    auto hero = addHero("Marauder", 1, "Ada");
    const auto worn = hero->equipment[0];
    auto item = gametest::makeItem("Sword", 1, {"All"}, 50);
    int calls = 0;
    openMenu(item, "CraftFinish", [&] { ++calls; });
    // The back key and a tap beside the card both close just the confirmation, so the menu is
    // there for the second pass.
    for (const bool byKey : {true, false}) {
        confirmFirst();
        if (byKey)
            harness->back();
        else
            harness->tapPoint(20, 360);
        rt->advance(300);
        EXPECT_EQ(harness->sceneName(), "HeroEasyEquipMenu");
    }
    harness->back();
    rt->advance(300);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().name, "CrafterMenu");
    ASSERT_TRUE(opened.back().crafter);
    // Backing out of the menu hands over the same item, the crafter's id and a flag that marks the
    // return, so the hub gets back what the menu was opened with.
    EXPECT_EQ(opened.back().crafter->item, item);
    EXPECT_EQ(opened.back().crafter->crafterID, 2);
    EXPECT_TRUE(opened.back().crafter->easyEquipReturn);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(hero->equipment[0], worn);

    openMenu(item);
    ASSERT_EQ(harness->tapPoint(0.06f * 667, 0.1f * 375), ""); // the exit button
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    // The item was never put in the inventory, and leaving without equipping must not add it.
    EXPECT_TRUE(player().equipmentList.empty());
}

} // namespace
