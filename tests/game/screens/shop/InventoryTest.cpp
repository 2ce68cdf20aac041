/*
 * Exercises the shop's inventory overlay: sorting, filters, paging, buying pages, and the item
 * panel with its sell, destroy, equip and learn buttons. A test opens the shop, fills the player's
 * lists either in the setup callback or right after, and then opens the overlay, which shows those
 * lists. Icons are reached by slot number, counted from 1 on the current page, so the sorting
 * decides what a tap hits. Results are read from the overlay's state, the player's lists and the
 * visible texts. Tests that loop over cases tear the shop down after each one to start the next
 * afresh.
 */
#include <gtest/gtest.h>

#include "engine/display/Core.h"
#include "engine/scene/SceneLibrary.h"
#include "game/content/MaterialData.h"
#include "game/economy/Customer.h"
#include "game/economy/Scroll.h"
#include "game/screens/shop/InventoryOverlay.h"
#include "game/screens/shop/ShopFixture.h"
#include "game/ui/TitleBar.h"
#include "game/views/StackCard.h"

namespace {

using engine::Json;
using game::H_;
using game::W_;
using gametest::contains;

class Inventory : public gametest::ShopFixture {
protected:
    static constexpr float PANEL_TOP = (H_ - 195) / 2;
    // Seven columns 85 apart around the middle of the window: slot 1 lies 255 to the left, slot 4
    // in the centre, and slot 8 is back in the first column.
    static float iconX(int slot) { return W_ / 2 + 85 * float((slot - 1) % 7 - 3); }
    // The division by 7 picks the row: slots 1 to 7 lie 55 below PANEL_TOP (195 / 2 is a
    // whole-number 97, less 42), slots 8 to 14 another 84 lower.
    static float iconY(int slot) { return PANEL_TOP + 195 / 2 - 42 + 84 * float((slot - 1) / 7); }

    void openInventory() {
        tapAt(0.5f * W_, 0.44f * H_);
        ASSERT_EQ(harness->sceneName(), "InventoryOverlay");
        // Taps on icons wait until the overlay has finished moving in.
        rt->advance(400); // the entry
    }
    game::InventoryOverlay& inventory() {
        // Call this only while the inventory overlay is up: the result of the cast is dereferenced
        // unchecked. It is looked up on each call, so a reopened overlay is found too.
        return *dynamic_cast<game::InventoryOverlay*>(rt->core().scenes().overlay());
    }

public:
    // Public because the sell cases call it through an Inventory reference, and a test class
    // derived from this one may reach protected members only through its own type.
    std::shared_ptr<game::Equipment> makeSword() { return sword(); }
    // No customer prefers anything, so nothing finds a buyer.
    void dropPreferences() {
        for (const auto& c : app->world.customerList)
            c->preferences.clear();
    }

protected:
    std::shared_ptr<game::Equipment> sword(int rarity = 1) {
        // Apart from the rarity all swords are alike, so the rarity alone decides their order in
        // the sorting test.
        auto e = std::make_shared<game::Equipment>(Json{{"name", "Iron Sword"},
                                                        {"level", 1},
                                                        {"subType", "Sword"},
                                                        {"cost", 100},
                                                        {"rarity", rarity},
                                                        {"bonusStats", Json::object()},
                                                        {"skill", false},
                                                        {"hqLv", 0},
                                                        {"type", "Equipment"}});
        return e;
    }
    std::shared_ptr<game::Material> material(size_t row, int amount) {
        return std::make_shared<game::Material>(game::materialData().at(row).name, amount);
    }
    // Materials of the table that are no resources, for stacks of distinct names.
    std::vector<std::string> plainMaterials() {
        std::vector<std::string> names;
        for (const auto& row : game::materialData())
            if (!row.bonusStats.empty()) names.push_back(row.name);
        return names;
    }
    std::vector<std::string> shownTypes() {
        std::vector<std::string> types;
        // Capped at 14, the number of slots on a page, and shorter when the page holds fewer
        // stacks.
        for (size_t i = 0; i < std::min<size_t>(14, inventory().inventoryList().size()); ++i)
            types.push_back(inventory().inventoryList()[i]->type);
        return types;
    }
    int frames(const std::string& picture) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& p : gametest::picturesIn(*inventory().pageGroup()))
            n += p == picture;
        return n;
    }
    void drag(float dx, int slot = 3) {
        const float x = iconX(slot), y = iconY(slot);
        harness->press(x, y);
        // The way is covered in four equal moves, so a drag of -100 passes -25, -50 and -75 before
        // it ends at the full distance.
        for (int i = 1; i <= 4; ++i)
            harness->move(x + dx * float(i) / 4, y);
        harness->release(x + dx, y);
        rt->advance(200);
    }
};

TEST_F(Inventory, UnderAllEquipmentComesFirstThenMaterialsThenItems) {
    openShop({}, [this] {
        auto mats = plainMaterials();
        auto m = std::make_shared<game::Material>(mats.at(0), 3);
        // Rarity 4 here and 5 on the herb both beat the swords' 1 and 2, so the expected order
        // shows that the group counts before the rarity.
        m->rarity = 4;
        player().materialList = {m};
        auto herb = std::make_shared<game::Consumable>("Tuvale Herb", 2);
        herb->rarity = 5;
        player().itemList = {herb, std::make_shared<game::Scroll>("Razor Saber")};
        // Given in ascending rarity, the reverse of the order expected on the page.
        player().equipmentList = {sword(1), sword(2)};
    });
    openInventory();
    EXPECT_EQ(shownTypes(),
              (std::vector<std::string>{"Equipment", "Equipment", "Material", "Consumable", "Scroll"}));
    // The sword of rarity 2 was second in the player's list and has moved to the front.
    EXPECT_EQ(inventory().inventoryList()[0]->rarity, 2) << "highest rarity first within the group";
    EXPECT_EQ(inventory().filter(), "All");
    EXPECT_EQ(inventory().page(), 1);
}

TEST_F(Inventory, PagesOfFourteenUnderAFilterAndSwipesThatWrap) {
    openShop({}, [this] {
        const auto names = plainMaterials();
        // Guards the indexing of names below. A failed assertion leaves only this callback, not
        // the whole test.
        ASSERT_GE(names.size(), 20u);
        for (size_t i = 0; i < 20; ++i)
            player().materialList.push_back(std::make_shared<game::Material>(names[i], 2));
        player().equipmentList = {sword()};
    });
    openInventory();
    // The filter cycle, each press back to page 1.
    for (const char* f : {"Equipment", "Materials"}) {
        // The button carries the name of the current filter, so tapping that text moves on to the
        // next: All, Equipment, Materials, Items.
        harness->tapText(inventory().filter());
        rt->advance(100);
        ASSERT_EQ(harness->sceneName(), "InventoryOverlay") << f;
        EXPECT_EQ(inventory().filter(), f);
    }
    EXPECT_EQ(shownTypes().size(), 14u);
    EXPECT_EQ(frames("UI/Empty Frame.png"), 0);
    // 100 units to the left is just enough to turn to the next page. The drag starts on slot 3,
    // which holds an icon.
    drag(-100);
    ASSERT_EQ(harness->sceneName(), "InventoryOverlay");
    EXPECT_EQ(inventory().page(), 2);
    // 20 materials fill the 14 slots of page 1 and leave 6 here, so the other 8 slots show empty
    // frames.
    EXPECT_EQ(inventory().inventoryList().size(), 6u);
    EXPECT_EQ(frames("UI/Empty Frame.png"), 8);
    EXPECT_TRUE(inventory().extraOverlays().empty()) << "a drag begun on an icon opens no panel";
    // Slot 13 is one of the empty frames on this page.
    drag(-99, 13);
    ASSERT_EQ(harness->sceneName(), "InventoryOverlay");
    EXPECT_EQ(inventory().page(), 2) << "a 99-unit drag does nothing";
    harness->tapText("Materials");
    rt->advance(100);
    EXPECT_EQ(inventory().filter(), "Items");
    // The change of filter came on page 2, so this shows the return to page 1.
    EXPECT_EQ(inventory().page(), 1);
    drag(100);
    // The inventory has seven pages even when the filter leaves them empty, as "Items" does here.
    EXPECT_EQ(inventory().page(), 7) << "page 1 swiped right wraps to the last page";
    EXPECT_TRUE(harness->isTextVisible("7/7"));

    // Each opening starts afresh.
    harness->back();
    rt->advance(300);
    ASSERT_EQ(harness->sceneName(), "MainMenu");
    // Before the overlay closed it stood on page 7 under "Items"; neither is kept.
    openInventory();
    EXPECT_EQ(inventory().page(), 1);
    EXPECT_EQ(inventory().filter(), "All");
}

TEST_F(Inventory, ALockedPageSellsTheFirstPageNotOwned) {
    struct Case {
        int64_t gold;
        int pagesOwned;
        int page;
        bool panel;
        std::string price;
        bool enabled;
    };
    // With 2 pages owned the one for sale is page 3 at 2000, whichever locked page is in view.
    // 5000 gold buys it and 1999 is one short. With all 7 owned there is no panel and no price to
    // look for.
    const Case cases[] = {
        {5000, 2, 7, true, "2000", true},
        {1999, 2, 7, true, "2000", false},
        {90000, 7, 7, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        openShop({}, [&] {
            player().gold = c.gold;
            player().invPages = c.pagesOwned;
        });
        openInventory();
        // A swipe to the right from page 1 wraps straight to page 7.
        drag(100);
        ASSERT_EQ(inventory().page(), c.page);
        EXPECT_EQ(harness->isTextVisible("Buy Page"), c.panel);
        if (c.panel) {
            EXPECT_TRUE(harness->isTextVisible("(7)"));
            EXPECT_TRUE(harness->isTextVisible(c.price));
            // Read before the tap, so that the count can be compared whether or not the purchase
            // goes through.
            const int pages = player().invPages;
            harness->tapText(c.price);
            rt->advance(100);
            EXPECT_EQ(player().invPages, pages + (c.enabled ? 1 : 0));
        }
        // Ends this case's shop so that the next openShop starts with a new one.
        TearDown();
    }
    // From page 6: page 3 is bought for 2000, and page 6 still asks 5000; the title bar follows.
    openShop({}, [this] { player().gold = 10000; });
    openInventory();
    // Two swipes to the right: from page 1 to 7, then to 6.
    drag(100);
    drag(100);
    ASSERT_EQ(inventory().page(), 6);
    harness->tapText("2000");
    rt->advance(100);
    // One more than the 2 pages owned at the start. Page 6 is still locked with 3 owned, so the
    // panel stays and its price rises from 2000 to 5000.
    EXPECT_EQ(player().invPages, 3);
    EXPECT_EQ(player().gold, 8000);
    EXPECT_EQ(app->title->goldAmount(), game::TitleBar::goldText(8000));
    EXPECT_TRUE(harness->isTextVisible("Buy Page"));
    EXPECT_TRUE(harness->isTextVisible("5000"));
}

TEST_F(Inventory, TheItemPanelSellsDestroysAndStepsTheAmount) {
    openShop({}, {}, {"HeroEasyEquipMenu", "CrafterEasyLearnMenu"});
    const auto names = plainMaterials();
    auto one = std::make_shared<game::Material>(names[0], 1);
    auto twelve = std::make_shared<game::Material>(names[1], 12);
    // Equal rarities leave the order of the two stacks open, which is why slotOf looks them up.
    twelve->rarity = one->rarity = 1;
    player().materialList = {one, twelve};
    player().equipmentList = {};
    openInventory();
    auto slotOf = [this](const game::ItemPtr& stack) {
        const auto& list = inventory().inventoryList();
        // Finds the stack by pointer and turns its index into a slot number from 1. The stack must
        // be on the current page, or the result points one past the last icon.
        return int(std::find(list.begin(), list.end(), stack) - list.begin()) + 1;
    };
    auto arrow = [this](float y) { tapAt(0.62f * W_, y); };
    const float up = 0.3f * H_, down = 0.66f * H_;

    // A stack of 1 stays at 1.
    tapAt(iconX(slotOf(one)), iconY(slotOf(one)));
    // extraOverlays lists the open panels in the order they were opened, the topmost last.
    ASSERT_EQ(inventory().extraOverlays(), std::vector<std::string>{"ItemOverlay"});
    EXPECT_EQ(inventory().amount(), 1);
    arrow(up);
    arrow(down);
    EXPECT_EQ(inventory().amount(), 1);
    harness->back();
    rt->advance(100);
    EXPECT_TRUE(inventory().extraOverlays().empty());

    // Twelve: Up from 12 wraps to 1, Down from 1 to 12.
    tapAt(iconX(slotOf(twelve)), iconY(slotOf(twelve)));
    // The selector starts at the whole stack.
    EXPECT_EQ(inventory().amount(), 12);
    arrow(up);
    EXPECT_EQ(inventory().amount(), 1);
    arrow(down);
    EXPECT_EQ(inventory().amount(), 12);

    // Holding an arrow steps at 0, 190 and 370 ms.
    harness->press(0.62f * W_, down);
    // The first step comes with the press itself, without any wait.
    EXPECT_EQ(inventory().amount(), 11);
    // 160 ms and the press's frame stay below 190; 20 more pass it, and another 180 pass the step
    // at 370.
    rt->advance(160); // the press itself took a frame
    EXPECT_EQ(inventory().amount(), 11);
    rt->advance(20);
    EXPECT_EQ(inventory().amount(), 10);
    rt->advance(180);
    EXPECT_EQ(inventory().amount(), 9);
    harness->release(0.62f * W_, down);
    rt->advance(500);
    // Releasing ends the repeat, or the half second would have taken more steps.
    EXPECT_EQ(inventory().amount(), 9);

    // Destroy with the selector at 3 removes the whole stack; the back key unwinds the panels.
    for (int i = 0; i < 6; ++i)
        arrow(down);
    // Six single taps from 9.
    EXPECT_EQ(inventory().amount(), 3);
    harness->tapText("Destroy");
    rt->advance(100);
    EXPECT_EQ(inventory().extraOverlays(), (std::vector<std::string>{"ItemOverlay", "DestroyItemOverlay"}));
    harness->back();
    rt->advance(100);
    // Only the confirmation closes and the item panel beneath stays, so "Destroy" can be tapped
    // again.
    EXPECT_EQ(inventory().extraOverlays(), std::vector<std::string>{"ItemOverlay"})
        << "back closes the confirmation";
    harness->tapText("Destroy");
    rt->advance(100);
    harness->tapText("Confirm");
    rt->advance(100);
    EXPECT_EQ(player().materialList.size(), 1u);
    // All twelve are gone although the selector said 3, and the stack of one is untouched.
    EXPECT_EQ(player().materialList[0], one);
    EXPECT_TRUE(inventory().extraOverlays().empty());

    // The back key: the panel, then the overlay.
    tapAt(iconX(1), iconY(1));
    harness->back();
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "InventoryOverlay");
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
}

TEST_F(Inventory, SellingPartOfAStackShowsTheSaleOnTheShopFrontAtOnce) {
    openShop();
    auto herbs = std::make_shared<game::Consumable>("Tuvale Herb", 12);
    player().itemList = {herbs};
    player().equipmentList = {};
    player().materialList = {};
    openInventory();
    tapAt(iconX(1), iconY(1));
    // Seven taps on the lower arrow bring the selector from 12 to 5.
    for (int i = 0; i < 7; ++i)
        tapAt(0.62f * W_, 0.66f * H_);
    ASSERT_EQ(inventory().amount(), 5);
    // The price follows the selector: 5 herbs at 25 each.
    EXPECT_TRUE(harness->isTextVisible("125"));
    harness->tapText("Sell");
    rt->advance(100);
    // The sold units come off the same stack object, which keeps the other 7.
    EXPECT_EQ(herbs->amount, 7);
    ASSERT_TRUE(player().sellList[0]);
    EXPECT_EQ(player().sellList[0]->amount, 5);
    // Sale slots count from 1 on the shop front and from 0 in sellList, so both checks look at the
    // same slot.
    ASSERT_TRUE(shop().sellSlot(1)) << "the shop front shows the new sale at once";
    EXPECT_TRUE(inventory().extraOverlays().empty());
}

TEST_F(Inventory, SellFollowsTheFreeSlotsTheValueAndTheBuyers) {
    struct Case {
        std::string name;
        // Receives the fixture so that a case can also change the world, as the one without buyers
        // does.
        std::function<game::ItemPtr(Inventory&)> make;
        bool fullSlots;
        // sell tells whether tapping the button starts a sale, priceShown whether the price is on
        // the panel. Busy slots stop the sale but leave the price in view.
        bool sell, priceShown;
    };
    const Case cases[] = {
        {"a herb", [](Inventory&) { return std::make_shared<game::Consumable>("Tuvale Herb", 2); }, false,
         true, true},
        {"a herb, five slots busy",
         [](Inventory&) { return std::make_shared<game::Consumable>("Tuvale Herb", 2); }, true, false, true},
        {"a herb worth nothing",
         [](Inventory&) {
             auto h = std::make_shared<game::Consumable>("Tuvale Herb", 2);
             // Set on this one stack; the other herbs keep their usual value.
             h->sellValue = 0;
             return h;
         },
         false, false, false},
        {"a herb no buyer wants",
         [](Inventory& t) -> game::ItemPtr {
             t.dropPreferences();
             return std::make_shared<game::Consumable>("Tuvale Herb", 2);
         },
         false, false, false},
        {"a sword", [](Inventory& t) -> game::ItemPtr { return t.makeSword(); }, false, true, true},
        {"a scroll", [](Inventory&) { return std::make_shared<game::Scroll>("Razor Saber"); }, false, true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openShop();
        // Made after the shop is open, since one case clears the preferences of that shop's
        // customers.
        auto stack = c.make(*this);
        // Whatever the shop started with is removed, so the stack under test is the only one and
        // lands in slot 1.
        player().equipmentList.clear(), player().materialList.clear(), player().itemList.clear();
        // Equipment has a list of its own; the herbs and the scroll both go into itemList.
        if (auto e = std::dynamic_pointer_cast<game::Equipment>(stack)) {
            player().equipmentList = {e};
        } else {
            player().itemList = {stack};
        }
        if (c.fullSlots)
            for (int s = 1; s <= 5; ++s)
                putOnSale(s, std::make_shared<game::Consumable>("Tuvale Herb", 1), 1, 600);
        openInventory();
        tapAt(iconX(1), iconY(1));
        // The button is there in every case, even when tapping it does nothing.
        ASSERT_TRUE(harness->isTextVisible("Sell"));
        // The panel opens with the whole stack selected, so the price covers all of it: 2 herbs at
        // 25 make 50.
        const std::string price =
            std::to_string(game::Sale::unitSellValue(*stack) * game::stackAmount(*stack));
        EXPECT_EQ(harness->isTextVisible(price), c.priceShown);
        // Free slots are null entries, so only the filled ones are counted. The difference before
        // and after shows a new sale, and with five slots busy the count must not change.
        const size_t sales = size_t(std::count_if(player().sellList.begin(), player().sellList.end(),
                                                  [](const auto& s) { return bool(s); }));
        harness->tapText("Sell");
        rt->advance(100);
        const size_t after = size_t(std::count_if(player().sellList.begin(), player().sellList.end(),
                                                  [](const auto& s) { return bool(s); }));
        EXPECT_EQ(after, sales + (c.sell ? 1 : 0));
        // Releases this case's shop, along with any preferences it cleared, before the next one
        // opens.
        TearDown();
    }
}

TEST_F(Inventory, EquipAndLearnAreOffByTheModelsWord) {
    openShop({}, {}, {"HeroEasyEquipMenu", "CrafterEasyLearnMenu"});
    player().equipmentList = {sword()};
    player().itemList = {std::make_shared<game::Scroll>("War Saber")};
    player().materialList.clear();
    openInventory();
    // The expected states are taken from the player's own answers before the panel opens, so the
    // test does not depend on what the heroes and crafters can use.
    const bool canEquip = player().canAnyoneEquip(*player().equipmentList[0]);
    // The answer is optional; none at all counts as no.
    const bool canLearn = player().canAnyoneLearn(*player().itemList[0]).value_or(false);
    struct Case {
        int slot;
        std::string button;
        bool enabled;
        std::string opens;
    };
    // Equipment sorts before items, so the sword is in slot 1 and the scroll in slot 2.
    for (const Case& c : {Case{1, "Equip", canEquip, "HeroEasyEquipMenu"},
                          Case{2, "Learn", canLearn, "CrafterEasyLearnMenu"}}) {
        SCOPED_TRACE(c.button);
        tapAt(iconX(c.slot), iconY(c.slot));
        ASSERT_TRUE(harness->isTextVisible(c.button)) << testing::PrintToString(harness->visibleTexts());
        harness->tapText(c.button);
        rt->advance(400);
        EXPECT_EQ(harness->sceneName(), c.enabled ? c.opens : "InventoryOverlay");
        if (c.enabled) {
            ASSERT_FALSE(opened.empty());
            EXPECT_EQ(opened.back().name, c.opens);
            return; // the change of screen closed the overlay
        }
        // A disabled button leaves the panel up, and it has to close before the next slot can be
        // tapped.
        harness->back();
        rt->advance(100);
    }
}

TEST_F(Inventory, RowThirtyFourExplainsTheSaleAndKeepsTheBackKeyOff) {
    openShop({34}, [this] { app->world.Game->addTutorialTrigger("Sell Item"); });
    tapAt(0.5f * W_, 0.44f * H_);
    ASSERT_EQ(harness->sceneName(), "InventoryOverlay");
    // The layer with the title bar is hidden while the row is on screen.
    EXPECT_FALSE(app->globalGroup->isVisible);
    EXPECT_TRUE(harness->isTextVisible("Choose an item you can spare and sell it."));
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "InventoryOverlay");
    // Cleared just before the tap, so the check below shows that marking the row as seen does not
    // ask for a save.
    app->world.Game->saveDirty = false;
    tapAt(0.5f * W_, 0.5f * H_);
    EXPECT_TRUE(app->world.Game->tutorialSeen(34));
    EXPECT_FALSE(app->world.Game->saveDirty);
    EXPECT_FALSE(harness->isTextVisible("Choose an item you can spare and sell it."));
    EXPECT_FALSE(app->globalGroup->isVisible) << "the title bar layer stays hidden";
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "InventoryOverlay") << "back stays ignored until the overlay closes";
    // With the back key off, a tap near the top edge closes the overlay, and the title bar's layer
    // returns with the main menu.
    tapAt(0.5f * W_, 0.05f * H_);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    EXPECT_TRUE(app->globalGroup->isVisible);
}

} // namespace
