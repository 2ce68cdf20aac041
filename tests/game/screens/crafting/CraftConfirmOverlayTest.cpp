/*
 * Drives the craft confirmation overlay through taps on its strip, slots and card, then checks the
 * recipe it builds and what a craft takes from the player. A material unit moves from the strip to
 * a slot through the stack's tempAmnt, while the held amount stays untouched until "Craft". The
 * tests follow that flow: which adds are accepted, how the slots close up, how the placed set
 * picks a name, and how level and units set the price. Each test opens the crafting screen first
 * and the overlay on top of it, since closing the overlay must lead back there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/navigation/ScreenArgs.h"
#include "game/screens/crafting/CraftConfirmOverlay.h"
#include "game/screens/crafting/CrafterMenu.h"
#include "game/screens/crafting/CraftingFixture.h"
#include "game/screens/crafting/CraftingMenu.h"

namespace {

using game::CraftConfirmOverlay;

class CraftConfirmTest : public gametest::CraftingFixture {
protected:
    void SetUp() override {
        CraftingFixture::SetUp();
        // Well above the highest price checked below, 290 gold and 29 ore, so a craft is short of
        // something only where a test lowers the amount itself.
        player().gold = 5000;
        player().resourceList.at("Iron Ore")->amount = 1000;
        player().resourceList.at("Ashe Log")->amount = 1000;
    }
    // The crafting screen of crafter 1 with the craft of `templ` over it.
    CraftConfirmOverlay* openCraft(const std::string& templ) {
        open("CraftingMenu", {}, game::CraftingMenuArgs{1});
        open("CraftConfirmOverlay", {.kind = game::ScreenKind::Overlay}, CraftConfirmOverlay::Args{1, templ});
        return overlay<CraftConfirmOverlay>();
    }
    CraftConfirmOverlay* craft() { return overlay<CraftConfirmOverlay>(); }
    void centre(const engine::DisplayObject& obj, float& x, float& y) {
        const auto b = obj.contentBounds();
        x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    }
    // The index serves both stripList() and stripIcons(), which run in parallel. A material that
    // the sort filter hides gives -1, even when units of it are placed.
    int stripIndex(const std::string& name) {
        const auto& list = craft()->stripList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->name == name) return int(i);
        return -1;
    }
    // A quick tap on the material's strip icon.
    void add(const std::string& name, int times = 1) {
        for (int n = 0; n < times; ++n) {
            // Looked up again before every tap, so a strip that changes between two taps is still
            // hit at the right icon.
            const int i = stripIndex(name);
            // An ASSERT in a helper leaves only the helper: the test goes on after the failure,
            // with the remaining taps left out.
            ASSERT_GE(i, 0) << name << " is not in the strip";
            float x, y;
            centre(*craft()->stripIcons()[size_t(i)], x, y);
            harness->tapPoint(x, y);
        }
        rt->advance(250);
    }
    // Slots count from 1, as their icon ids do, and the icon list from 0. An empty slot has no
    // icon, so asking for one throws from at(). One call takes back one unit, not the whole slot.
    void takeSlot(int slot) {
        float x, y;
        centre(*craft()->slotIcons().at(size_t(slot - 1)), x, y);
        harness->tapPoint(x, y);
        rt->advance(250);
    }
    // Gives "name amount" in slot order, so a comparison checks the order of the slots along with
    // their amounts.
    std::vector<std::string> placed() {
        std::vector<std::string> out;
        for (const auto& m : craft()->recipe()->materialList)
            out.push_back(m->name + " " + std::to_string(m->amount));
        return out;
    }
    // The point comes from the overlay's own CARD constant, so the tap follows the card if the
    // layout moves.
    void tapCard() {
        const auto s = CraftConfirmOverlay::CARD;
        tapAt(s.px(), s.py());
    }
    // The real stock. Placing units leaves it alone: with 3 of 3 placed it still reads 3, and only
    // a paid craft lowers it.
    int64_t held(const std::string& name) { return player().getAmount(name); }
    // The looked-up id is dereferenced unchecked, so the player must still hold the material. A
    // test that expects a stack to be gone asks findMaterialID itself. The tempAmnt of the
    // returned stack is what is left to place: 9 held with 2 placed gives 7.
    game::Material& stack(const std::string& name) {
        return *player().materialList[*player().findMaterialID(name)];
    }
};

TEST_F(CraftConfirmTest, OpenSlotsFollowTheTemplatesRarity) {
    crafter(1, "Blacksmithing");
    for (const auto& [templ, slots] :
         std::vector<std::pair<const char*, int>>{{"Sword", 2}, {"Longsword", 3}, {"Broadsword", 4}}) {
        auto* c = openCraft(templ);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->slots(), slots) << templ;
    }
}

// A Sword has two slots and a level-1 craft a cap of three units, so both limits are met in turn.
// Viper Fang and Bat Fang fill the slots, Spider Fang finds none, and a second Viper Fang brings
// the total to 3/3.
TEST_F(CraftConfirmTest, AddsAreRefusedSilentlyPastTheSlotsAndTheCap) {
    crafter(1, "Blacksmithing");
    material("Viper Fang", 9);
    material("Bat Fang", 2);
    material("Spider Fang", 2);
    openCraft("Sword");
    add("Viper Fang");
    add("Bat Fang");
    add("Spider Fang"); // a third material at rarity 1
    EXPECT_EQ(placed(), (std::vector<std::string>{"Viper Fang 1", "Bat Fang 1"}));
    add("Viper Fang"); // a placed one is welcome
    EXPECT_EQ(placed(), (std::vector<std::string>{"Viper Fang 2", "Bat Fang 1"}));
    EXPECT_TRUE(seesText("3/3"));
    // Both materials already have a slot, so only the cap can refuse these two.
    add("Bat Fang");
    add("Viper Fang");
    EXPECT_EQ(placed(), (std::vector<std::string>{"Viper Fang 2", "Bat Fang 1"}));
    // Refused taps must not eat into the strip: 9 - 2 = 7 and 2 - 1 = 1.
    EXPECT_EQ(stack("Viper Fang").tempAmnt, 7);
    EXPECT_EQ(stack("Bat Fang").tempAmnt, 1);
    EXPECT_EQ(scene(), "CraftConfirmOverlay");
}

// A Longsword is used because its three slots take all three materials, one unit each.
TEST_F(CraftConfirmTest, TakingSlotOnesLastUnitMovesTheOthersUp) {
    crafter(1, "Blacksmithing");
    material("Viper Fang", 2);
    material("Bat Fang", 2);
    material("Spider Fang", 2);
    openCraft("Longsword");
    add("Viper Fang");
    add("Bat Fang");
    add("Spider Fang");
    takeSlot(1);
    EXPECT_EQ(placed(), (std::vector<std::string>{"Bat Fang 1", "Spider Fang 1"}));
    ASSERT_EQ(craft()->slotIcons().size(), 2u);
    // The ids must be renumbered along with the list. An icon that kept id 2 after moving to the
    // first place would no longer name the entry it shows.
    EXPECT_EQ(craft()->slotIcons()[0]->id(), 1);
    EXPECT_EQ(craft()->slotIcons()[1]->id(), 2);
    EXPECT_EQ(stack("Viper Fang").tempAmnt, 2);
    // The renumbered slot 1 is Bat Fang's now.
    takeSlot(1);
    EXPECT_EQ(placed(), (std::vector<std::string>{"Spider Fang 1"}));
}

TEST_F(CraftConfirmTest, ThePreviewNamesOnlyADiscoveredRecipeButTheCraftMakesAnyMatch) {
    auto c = crafter(1, "Blacksmithing", 2);
    // The set below is 3 Viper Fang and 1 Bat Fang, four units. Level 1 stops at three, so both
    // crafter and skill start at level 2.
    c->skills.at("Sword").level = 2;
    material("Viper Fang", 9);
    material("Bat Fang", 2);
    openCraft("Sword");
    add("Viper Fang", 3);
    add("Bat Fang");
    // The match and its discovery are separate: validRecipe() is already set while isRecipeFound()
    // is false and the card hides the name.
    EXPECT_EQ(craft()->validRecipe() ? craft()->validRecipe()->name : "", "Razor Saber");
    EXPECT_FALSE(craft()->isRecipeFound());
    EXPECT_EQ(craft()->card()->nameText->text(), "??? Sword");

    // Once found, the same set names it; one more unit turns it back.
    game().foundRecipes.insert("Razor Saber");
    // foundRecipes was changed directly, without the overlay taking part. Taking the Bat Fang out
    // and adding it again changes the set and restores it, so the name is read after a fresh
    // match.
    takeSlot(2);
    add("Bat Fang");
    EXPECT_TRUE(craft()->isRecipeFound());
    EXPECT_EQ(craft()->card()->nameText->text(), "Razor Saber");
    EXPECT_NE(craft()->card()->imageFrame, nullptr) << "the recipe's picture";
    game().foundRecipes.clear();
    takeSlot(2);
    add("Bat Fang");
    EXPECT_EQ(craft()->card()->nameText->text(), "??? Sword");

    // Crafted while the recipe is undiscovered again: the item still gets the matched recipe and
    // not a generic one.
    tap("Craft");
    EXPECT_EQ(scene(), "CrafterMenu");
    ASSERT_TRUE(c->craftItem);
    ASSERT_NE(c->craftItem->validRecipe, nullptr);
    EXPECT_EQ(c->craftItem->validRecipe->name, "Razor Saber");
    EXPECT_FALSE(c->craftItem->genericRecipe);
}

// The material with the most units gives the name: 2 Whetstone against 1 Viper Fang makes a "Sharp
// Sword". At 1 against 1 the lower slot decides, so Viper Fang, added first, makes a "Viper
// Sword". With nothing placed, the name comes from the base resource.
TEST_F(CraftConfirmTest, GenericNamesFollowTheMostPlacedMaterial) {
    struct Case {
        const char* what;
        const char* specialty;
        const char* templ;
        std::vector<std::pair<const char*, int>> adds;
        const char* name;
        bool itemImage;
    };
    const std::vector<Case> cases = {
        {"nothing placed", "Blacksmithing", "Sword", {}, "Iron Sword", false},
        {"nothing placed, a buckler", "Woodworking", "Buckler", {}, "Ashe Buckler", false},
        {"a gathered material",
         "Blacksmithing",
         "Sword",
         {{"Whetstone", 2}, {"Viper Fang", 1}},
         "Sharp Sword",
         true},
        {"a tie: the lower slot",
         "Blacksmithing",
         "Sword",
         {{"Viper Fang", 1}, {"Whetstone", 1}},
         "Viper Sword",
         false},
        {"a drop: its family", "Blacksmithing", "Sword", {{"Viper Fang", 2}}, "Viper Sword", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one world, so the crafter and the stacks of the previous case go first.
        // Otherwise its specialty and leftover amounts would mix with the new ones.
        app->world.crafterList.clear();
        player().materialList.clear();
        auto cr = crafter(1, c.specialty, 5);
        for (auto& [name, level] : cr->skills)
            level.level = 5;
        material("Viper Fang", 5);
        material("Whetstone", 5);
        openCraft(c.templ);
        for (const auto& [name, n] : c.adds)
            add(name, n);
        ASSERT_TRUE(craft()->genericRecipe());
        EXPECT_EQ(craft()->genericRecipe()->name, c.name);
        EXPECT_EQ(craft()->genericRecipe()->itemImage, c.itemImage);
        if (std::string(c.templ) == "Buckler") {
            EXPECT_NE(craft()->card()->skillText->text().find("Defend"), std::string::npos);
        }
        // Leaves the craft before the next pass clears the lists that its screens work on.
        open("MainMenu");
    }
}

// Each level above 1 and each placed unit adds 10 to a base of 100, and the ore is a tenth of the
// cost. Level 10 with 10 units is 100 + 90 + 100 = 290 gold and 29 ore.
TEST_F(CraftConfirmTest, TheLevelArrowsMovePriceCapAndLevel) {
    auto c = crafter(1, "Blacksmithing", 10);
    c->skills.at("Sword").level = 10;
    material("Viper Fang", 10);
    openCraft("Sword");
    add("Viper Fang", 10);
    EXPECT_EQ(craft()->recipe()->cost, 290);
    EXPECT_EQ(craft()->recipe()->resourceReq, 29);
    EXPECT_TRUE(seesText("10/10"));
    tapCard();
    EXPECT_TRUE(seesText("Lv 10"));
    // Left: level 9, cap 9, one unit back to the strip.
    auto arrowX = [](int dir) { return 0.78f * game::W_ + dir * 0.1f * game::W_; };
    tapAt(arrowX(-1), 0.175f * game::H_);
    // 100 + 80 for level 9 + 90 for the nine units that still fit under the lower cap.
    EXPECT_EQ(craft()->recipe()->cost, 270);
    EXPECT_EQ(craft()->recipe()->resourceReq, 27);
    EXPECT_EQ(craft()->recipe()->currValue, 9);
    EXPECT_EQ(stack("Viper Fang").tempAmnt, 1);
    EXPECT_TRUE(seesText("9/9"));
    EXPECT_TRUE(seesText("Lv 9"));
    // Right twice: back to 10, then held there.
    tapAt(arrowX(1), 0.175f * game::H_);
    tapAt(arrowX(1), 0.175f * game::H_);
    // Raising the level again does not put the returned unit back: level 10 with 9 units costs
    // 280.
    EXPECT_EQ(craft()->recipe()->cost, 290 - 10);
    EXPECT_TRUE(seesText("Lv 10"));
    // The fixed level wins over the level-up rise at "Craft".
    tap("Craft");
    ASSERT_TRUE(c->craftItem);
    EXPECT_EQ(c->craftItem->level, 10);
}

// The tap is at the left arrow's place, 0.68 of the width. With the level held at 1 and nothing
// placed, the cost stays at its base of 100.
TEST_F(CraftConfirmTest, TheLeftArrowHoldsAtOne) {
    crafter(1, "Blacksmithing");
    openCraft("Sword");
    tapCard();
    tapAt(0.68f * game::W_, 0.175f * game::H_);
    EXPECT_TRUE(seesText("Lv 1"));
    EXPECT_EQ(craft()->recipe()->cost, 100);
}

TEST_F(CraftConfirmTest, CraftPaysTakesTheMaterialsAndGoesToTheHub) {
    auto c = crafter(1, "Blacksmithing");
    material("Viper Fang", 3);
    material("Bat Fang", 2);
    openCraft("Sword");
    add("Viper Fang", 3);
    // Short of gold: only the sound.
    player().gold = 129;
    tap("Craft");
    EXPECT_EQ(scene(), "CraftConfirmOverlay");
    EXPECT_FALSE(c->craftItem);
    EXPECT_EQ(held("Viper Fang"), 3);
    player().gold = 1000;
    const int ore = player().getResourceAmount("Iron Ore");
    // Taken before the tap, as the finish time counts from the moment of the craft. The check
    // below allows one second for the clock moving on meanwhile.
    const auto start = now();
    tap("Craft");
    EXPECT_EQ(scene(), "CrafterMenu");
    ASSERT_TRUE(c->craftItem);
    // The cost raises the skill: a level-2 item, the shown price paid, cost and time of level 2.
    EXPECT_EQ(c->craftItem->level, 2);
    // The player pays the price that was shown, 130 gold and 13 ore, while the item records 140,
    // the cost at the level it was raised to.
    EXPECT_EQ(player().gold, 1000 - 130);
    EXPECT_EQ(player().getResourceAmount("Iron Ore"), ore - 13);
    EXPECT_EQ(c->craftItem->cost, 140);
    EXPECT_NEAR(double(c->craftCompleteTime - start), 60 + 45 + 30, 1);
    EXPECT_FALSE(player().findMaterialID("Viper Fang")) << "a stack at 0 leaves";
    // Bat Fang was never placed, so the craft must leave all of it available.
    EXPECT_EQ(stack("Bat Fang").tempAmnt, 2);
}

TEST_F(CraftConfirmTest, TheSortPanelFiltersTheStripAndHiddenUnitsStillGoBack) {
    crafter(1, "Blacksmithing");
    material("Viper Fang", 3);
    material("Bat Fang", 2);
    openCraft("Sword");
    add("Bat Fang");
    // Opens the sort panel. The "atk" chip then keeps Viper Fang in the strip and drops Bat Fang,
    // of which one unit is already placed.
    tapAt(0.84f * game::W_, 0.175f * game::H_);
    tap("atk");
    tapAt(20, 20); // the panel's backdrop
    ASSERT_EQ(craft()->stripList().size(), 1u);
    EXPECT_EQ(craft()->stripList()[0]->name, "Viper Fang");
    takeSlot(1);
    // The unit goes back to its stack and not to a strip icon, so it returns even while the filter
    // hides the material.
    EXPECT_EQ(stack("Bat Fang").tempAmnt, 2);
    // No chip: the strip stays as it is.
    tapAt(0.84f * game::W_, 0.175f * game::H_);
    tapAt(20, 20);
    EXPECT_EQ(craft()->stripList().size(), 1u);
    // Closing resets every scratch count.
    add("Viper Fang");
    // One of the 3 Viper Fang is placed here, so the count of 3 below can only come from the reset
    // on closing.
    harness->back();
    rt->advance(400);
    EXPECT_EQ(scene(), "CraftingMenu");
    EXPECT_EQ(stack("Viper Fang").tempAmnt, 3);
}

// A press becomes an add only when it is short and still. Held for 300 it opens the material's
// card, and moved by 25 units it counts as a scroll; neither may place anything.
TEST_F(CraftConfirmTest, AHoldShowsTheCardAndADragScrollsWithoutAdding) {
    crafter(1, "Blacksmithing");
    material("Viper Fang", 3);
    openCraft("Sword");
    float x, y;
    centre(*craft()->stripIcons()[0], x, y);
    harness->press(x, y);
    rt->advance(300);
    harness->release(x, y);
    rt->advance(100);
    EXPECT_TRUE(placed().empty());
    EXPECT_TRUE(seesText("Viper Fang"));
    // Closes the card through its backdrop, so the drag that follows reaches the strip.
    tapAt(20, 20);
    harness->press(x, y);
    harness->move(x + 25, y);
    harness->release(x + 25, y);
    rt->advance(100);
    EXPECT_TRUE(placed().empty());
}

} // namespace
