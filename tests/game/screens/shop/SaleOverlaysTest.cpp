/*
 * Drives the payment overlay and the cancel question of the shop's sale slots through simulated
 * touches on a virtual clock, then compares the model, the gold and the texts on show. The usual
 * path is a sale written straight into the player's sell list, a redraw so the shop front picks it
 * up, and a tap on slot 1. A sale whose time is over opens the payment, a running one the cancel
 * question. Haggle prices, favour tiers and greetings are checked without a running game. Tests
 * that loop over fresh games end each round with TearDown, because openShop starts a new game.
 */
#include <gtest/gtest.h>

#include "engine/display/Core.h"
#include "engine/scene/SceneLibrary.h"
#include "game/content/MaterialData.h"
#include "game/economy/Customer.h"
#include "game/economy/Scroll.h"
#include "game/screens/shop/CancelSaleOverlay.h"
#include "game/screens/shop/CustomerOverlay.h"
#include "game/screens/shop/ShopFixture.h"
#include "game/ui/TitleBar.h"
#include "game/ui/Toast.h"

namespace {

using game::CustomerOverlay;
using game::H_;
using game::W_;
using gametest::contains;

constexpr float KNOB_Y = 0.86f * H_;

class SaleOverlays : public gametest::ShopFixture {
protected:
    // Looks the buyer up by id in the live world, so a change of favour made through the pointer
    // is what the overlay reads. Returns null for an unknown id; the callers use id 1 and
    // dereference it at once.
    game::CustomerPtr customer(int id) {
        for (const auto& c : app->world.customerList)
            if (c && c->id == id) return c;
        return nullptr;
    }
    // A sold sale of `units` herbs (25 gold each) in slot 1, bought by customer 1, and its payment open.
    void openPayment(int units, int favor = 100) {
        customer(1)->favor = favor;
        // -1 second left means the sale ended a second ago, so the tap below reaches the payment
        // and not the cancel question.
        putOnSale(1, std::make_shared<game::Consumable>("Tuvale Herb", units), units, -1, 1);
        redraw();
        rt->advance(100);
        tapAt(slotX(1), SLOT_Y);
        ASSERT_EQ(harness->sceneName(), "CustomerOverlay");
    }
    // Valid only while the payment is the open overlay, as the cast result is dereferenced
    // unchecked. It is fetched anew on each call, so no reference outlives a closed overlay.
    CustomerOverlay& payment() { return *dynamic_cast<CustomerOverlay*>(rt->core().scenes().overlay()); }
    // Drags the knob from where it stands, since a press must land on it. Each move event shifts
    // it one step toward the finger, so the far ends of the bar, 595 and 275, serve as targets for
    // any step.
    void knobTo(int step) {
        harness->press(CustomerOverlay::knobX(payment().step()), KNOB_Y);
        // The longest way, from 1 to 7, takes six moves. The bound of 8 ends the loop if the knob
        // stops answering, and the caller's check of step() then reports it.
        for (int i = 0; i < 8 && payment().step() != step; ++i)
            harness->move(step > payment().step() ? 595.f : 275.f, KNOB_Y);
        harness->release(CustomerOverlay::knobX(payment().step()), KNOB_Y);
    }
};

TEST(HagglePrices, HalfUpInWholeNumbersAtEachStep) {
    struct Case {
        int64_t worth;
        std::array<int64_t, 7> asks;
    };
    // The steps run from 85% to 115% of the worth, 5% apart, with step 4 the worth itself. For 75,
    // step 2 is 67.5 and rounds up to 68, while step 3 is 71.25 and rounds down to 71. For 50,
    // step 1 is 42.5 and becomes 43.
    for (const Case& c : {Case{75, {64, 68, 71, 75, 79, 83, 86}}, Case{50, {43, 45, 48, 50, 53, 55, 58}}}) {
        for (int step = 1; step <= 7; ++step)
            EXPECT_EQ(CustomerOverlay::priceAt(c.worth, step), c.asks[size_t(step - 1)])
                << c.worth << " step " << step;
    }
}

TEST(HaggleGreetings, FollowTheFavourTier) {
    struct Case {
        int favor;
        int tier;
    };
    // The pairs straddle tier borders: 20 is still tier 1 and 21 is tier 2, 120 is still tier 3
    // and 121 is tier 4.
    for (const Case& c : {Case{120, 3}, Case{121, 4}, Case{20, 1}, Case{21, 2}, Case{181, 5}}) {
        game::Customer buyer(engine::Json{{"name", "Igrit"}, {"id", 8}, {"favor", c.favor}});
        EXPECT_EQ(buyer.getFavorTier(), c.tier) << c.favor;
    }
    EXPECT_EQ(CustomerOverlay::greeting(4, true, "Sword"), "Fine Sword you have there.");
    EXPECT_EQ(CustomerOverlay::greeting(2, true, "Sword"), "");
    EXPECT_EQ(CustomerOverlay::greeting(3, false, "Sword"), "Some fine merchandise you have here.");
}

TEST_F(SaleOverlays, TheKnobMovesOneStepPerMoveEventWithinTheBar) {
    openShop();
    openPayment(3);
    EXPECT_EQ(payment().step(), 4);
    EXPECT_EQ(payment().currentPrice(), 75);
    EXPECT_TRUE(harness->isTextVisible("75"));

    harness->press(CustomerOverlay::knobX(4), KNOB_Y);
    harness->move(595, KNOB_Y);
    EXPECT_EQ(payment().step(), 5) << "one move event, one step";
    // 275 and 595 are the last positions that count. One unit beyond either end the event is
    // ignored, and the knob neither moves nor jumps back.
    for (float x : {274.f, 596.f}) {
        harness->move(x, KNOB_Y);
        EXPECT_EQ(payment().step(), 5) << x << " lies outside the bar";
    }
    harness->move(595, KNOB_Y);
    harness->move(595, KNOB_Y);
    EXPECT_EQ(payment().step(), 7);
    EXPECT_TRUE(harness->isTextVisible("86"));
    harness->move(595, KNOB_Y);
    EXPECT_EQ(payment().step(), 7) << "no further right";
    harness->release(595, KNOB_Y);
    EXPECT_EQ(payment().step(), 7) << "the knob stays after the lift";

    // Steps 6 and 7 refuse the sale; step 5 sells again.
    harness->tapText("Sell");
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "CustomerOverlay");
    EXPECT_TRUE(player().sellList[0]);
    knobTo(1);
    EXPECT_EQ(payment().step(), 1);
    harness->press(CustomerOverlay::knobX(1), KNOB_Y);
    harness->move(275, KNOB_Y);
    harness->release(275, KNOB_Y);
    EXPECT_EQ(payment().step(), 1) << "no further left";
    EXPECT_TRUE(harness->isTextVisible("64"));
}

TEST_F(SaleOverlays, SellingPaysOnceMovesTheFavourAndFreesTheSlot) {
    struct Case {
        int step;
        int favorBefore, favorAfter;
        int64_t paid;
    };
    // Asking less than the worth raises the favour, asking more lowers it, and step 4 leaves it
    // alone. The starting values sit at the ends of the range: 199 goes to 200, and 0 stays 0
    // instead of turning negative.
    for (const Case& c : {Case{1, 199, 200, 64}, Case{5, 0, 0, 79}, Case{4, 100, 100, 75}}) {
        SCOPED_TRACE(c.step);
        openShop();
        // Read before the sale, so the checks below measure only what this payment adds.
        const int64_t gold = player().gold;
        openPayment(3, c.favorBefore);
        knobTo(c.step);
        ASSERT_EQ(payment().step(), c.step);
        harness->tapText("Sell");
        harness->tapText("Sell"); // a second press pays nothing
        rt->advance(100);
        EXPECT_TRUE(harness->isTextVisible("Sold!"));
        EXPECT_EQ(player().gold, gold + c.paid);
        EXPECT_FALSE(player().sellList[0]);
        EXPECT_EQ(customer(1)->favor, c.favorAfter);
        EXPECT_EQ(app->title->goldAmount(), game::TitleBar::goldText(double(gold + c.paid)));
        // A backdrop tap during the exit ends it early and pays nothing more.
        if (c.step == 5) tapAt(0.5f * W_, 0.02f * H_);
        rt->advance(1200);
        EXPECT_EQ(harness->sceneName(), "MainMenu");
        EXPECT_EQ(player().gold, gold + c.paid);
        EXPECT_EQ(shop().sellSlot(1), nullptr) << "the slot shows its empty frame again";
        // Ends this round's game before the next openShop starts another. The test framework calls
        // TearDown again after the body, so it has to bear two calls in a row.
        TearDown();
    }
}

TEST_F(SaleOverlays, TheExitRunsOnItsTimes) {
    openShop();
    openPayment(3);
    harness->tapText("Sell");
    rt->advance(100);
    EXPECT_TRUE(harness->isTextVisible("Sold!"));
    // 100 + 850 = 950 ms after the press, just short of the 1000 ms wait. The next step reaches
    // 1190 ms, past the 1100 ms at which the overlay is gone.
    rt->advance(850);
    EXPECT_EQ(harness->sceneName(), "CustomerOverlay") << "1000 ms before the exit";
    rt->advance(150 + 90);
    EXPECT_EQ(harness->sceneName(), "MainMenu") << "closed 100 ms after the exit";
}

// The buyer's name stands over the portrait's frame, not under it.
TEST_F(SaleOverlays, TheNameIsDrawnOverThePortrait) {
    openShop();
    openPayment(1);
    rt->advance(1000);
    auto name = harness->findText(customer(1)->name);
    ASSERT_NE(name, nullptr);
    const engine::Group* view = payment().view().get();
    // Climbs from an object to its ancestor directly under the view and gives that ancestor's
    // position, or -1 if the object is not under the view. Later children are drawn over earlier
    // ones, so positions at this one level can be compared however deep the objects sit.
    auto indexIn = [view](const engine::DisplayObject* o) {
        while (o && o->parent() != view)
            o = o->parent();
        const auto& kids = view->children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == o) return int(i);
        return -1;
    };
    const engine::DisplayObject* portrait = nullptr;
    // A std::function, because the search calls itself for nested groups. The portrait is known by
    // a picture path that begins with "Customers/".
    std::function<void(const engine::Group&)> find = [&](const engine::Group& g) {
        for (const auto& c : g.children()) {
            if (auto img = std::dynamic_pointer_cast<engine::ImageObject>(c);
                img && img->path().rfind("Customers/", 0) == 0)
                portrait = img.get();
            if (auto sub = std::dynamic_pointer_cast<engine::Group>(c)) find(*sub);
        }
    };
    find(*view);
    ASSERT_NE(portrait, nullptr);
    // Strictly greater: a name and a portrait inside the same top-level child would give equal
    // positions and fail.
    EXPECT_GT(indexIn(name.get()), indexIn(portrait));
}

TEST_F(SaleOverlays, LeavingWithoutSellingChangesNothing) {
    openShop();
    const int64_t gold = player().gold;
    for (const char* way : {"backdrop", "card", "back"}) {
        SCOPED_TRACE(way);
        // Puts a new finished sale in slot 1 and sets the favour back to 100, so the three ways
        // out can share one game.
        openPayment(3);
        const std::string w = way;
        if (w == "backdrop") tapAt(0.5f * W_, 0.02f * H_);
        if (w == "card") tapAt(0.62f * W_, 0.44f * H_);
        // tapAt lets 300 ms pass by itself; the back key does not, so this branch adds the wait
        // for the overlay to close.
        if (w == "back") harness->back(), rt->advance(300);
        EXPECT_EQ(harness->sceneName(), "MainMenu");
        EXPECT_EQ(player().gold, gold);
        EXPECT_EQ(customer(1)->favor, 100);
        ASSERT_TRUE(player().sellList[0]);
        EXPECT_TRUE(contains(gametest::visibleTexts(*shop().sellSlot(1)), "Sold"));
    }
}

TEST_F(SaleOverlays, APaymentOrAQuestionForAnEmptySlotClosesAtOnce) {
    openShop();
    for (const char* name : {"CustomerOverlay", "CancelSaleOverlay"}) {
        SCOPED_TRACE(name);
        // Opened directly, since a tap on an empty slot opens nothing. The payment takes the
        // customer first and the slot second, so {1, 3} is customer 1 at slot 3. Both branches are
        // wrapped in std::any to give the conditional one type.
        game::openScreen(name, {.kind = game::ScreenKind::Overlay},
                         std::string(name) == "CustomerOverlay" ? std::any(game::CustomerOverlayArgs{1, 3})
                                                                : std::any(game::CancelSaleOverlayArgs{3}));
        rt->advance(300);
        EXPECT_EQ(harness->sceneName(), "MainMenu");
    }
    // An unknown buyer.
    putOnSale(2, std::make_shared<game::Consumable>("Tuvale Herb", 1), 1, -1, 1);
    // Here slot 2 does hold a sale, but no customer has id 99. The overlay closes and the sale
    // must stay.
    game::openScreen("CustomerOverlay", {.kind = game::ScreenKind::Overlay},
                     game::CustomerOverlayArgs{99, 2});
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    EXPECT_TRUE(player().sellList[1]);
}

// ---- Cancelling a sale ---------------------------------------------------------------------------

class CancelSale : public SaleOverlays {
protected:
    // Only materials with bonus stats qualify, in the order of the data table. The first one
    // serves as the sold material, the rest as filler.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& row : game::materialData())
            if (!row.bonusStats.empty()) out.push_back(row.name);
        return out;
    }
    // `stacks` stacks held (materials of distinct names, the first `heldOfSold` units of the sold one).
    void fill(int stacks, const std::string& sold, int heldOfSold) {
        // All three lists are emptied first, so whatever a new game hands out cannot shift the
        // stack count.
        player().materialList.clear(), player().equipmentList.clear(), player().itemList.clear();
        if (heldOfSold > 0)
            player().materialList.push_back(std::make_shared<game::Material>(sold, heldOfSold));
        for (const auto& n : names()) {
            if (int(player().materialList.size()) >= stacks) break;
            if (n != sold) player().materialList.push_back(std::make_shared<game::Material>(n, 1));
        }
        // Scrolls make up the rest when there are too few material names. The loop relies on each
        // scroll raising getInventoryTotal.
        while (player().getInventoryTotal() < stacks)
            player().itemList.push_back(std::make_shared<game::Scroll>("Razor Saber"));
    }
    // Needs a sale in slot 1 that is still running and already drawn; a finished one would open
    // the payment instead.
    void openQuestion() {
        tapAt(slotX(1), SLOT_Y);
        ASSERT_EQ(harness->sceneName(), "CancelSaleOverlay");
        EXPECT_TRUE(harness->isTextVisible("Cancel Sale?"));
    }
};

TEST_F(CancelSale, YesTakesTheItemBackUnlessTheInventoryIsFull) {
    struct Case {
        std::string name;
        int stacks;
        int heldOfSold;
        bool taken;
        int heldAfter; // units of the sold material after
    };
    // Two limits apply. At 28 stacks nothing is taken back, even when the material is held and the
    // units could join its stack. With room for stacks, 990 + 20 = 1010 is refused, while 979 + 20
    // = 999 just fits.
    const Case cases[] = {
        {"28 stacks, capacity 28", 28, 0, false, 0},
        {"28 stacks, the material held", 28, 5, false, 5},
        {"27 stacks", 27, 0, true, 20},
        {"29 stacks", 29, 0, false, 0},
        {"990 held and 20 on sale", 5, 990, false, 990},
        {"979 held and 20 on sale", 5, 979, true, 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openShop();
        const std::string sold = names().at(0);
        fill(c.stacks, sold, c.heldOfSold);
        putOnSale(1, std::make_shared<game::Material>(sold, 20), 20, 600);
        redraw();
        openQuestion();
        harness->tapText("Yes");
        rt->advance(300);
        EXPECT_EQ(!player().sellList[0], c.taken);
        EXPECT_EQ(player().getAmount(sold), c.heldAfter);
        EXPECT_EQ(harness->sceneName(), c.taken ? "MainMenu" : "CancelSaleOverlay");
        // A refusal keeps the question open with its message; a success shows no message.
        EXPECT_EQ(harness->isTextVisible(game::CancelSaleOverlay::FULL), !c.taken);
        if (c.taken) {
            EXPECT_EQ(shop().sellSlot(1), nullptr);
        }
        TearDown();
    }
}

TEST_F(CancelSale, ASaleThatRanOutUnderTheQuestionIsStillTakenBack) {
    openShop();
    auto herbs = std::make_shared<game::Consumable>("Tuvale Herb", 2);
    // Two seconds are left, so the sale still runs when the tap opens the question and is over
    // after the 3000 ms below. "Yes" must then return the herbs, not lead to the payment.
    putOnSale(1, herbs, 2, 2);
    redraw();
    openQuestion();
    rt->advance(3000);
    EXPECT_TRUE(contains(gametest::visibleTexts(*shop().sellSlot(1)), "Sold")) << "under the question";
    harness->tapText("Yes");
    rt->advance(300);
    EXPECT_FALSE(player().sellList[0]);
    EXPECT_TRUE(player().doesItemExist("Tuvale Herb"));
    EXPECT_EQ(shop().sellSlot(1), nullptr);
}

TEST_F(CancelSale, NoTheBackdropOrTheBackKeyLeaveTheSaleRunning) {
    openShop();
    putOnSale(1, std::make_shared<game::Consumable>("Tuvale Herb", 2), 2, 600);
    redraw();
    // All four rounds use the same sale, whose 600 seconds outlast them. A tap on the question's
    // own title closes it too.
    for (const char* way : {"No", "backdrop", "back", "title"}) {
        SCOPED_TRACE(way);
        openQuestion();
        const std::string w = way;
        if (w == "No") harness->tapText("No");
        if (w == "backdrop") harness->tapPoint(0.5f * W_, 0.97f * H_ - 40);
        if (w == "back") harness->back();
        if (w == "title") harness->tapText("Cancel Sale?");
        rt->advance(300);
        EXPECT_EQ(harness->sceneName(), "MainMenu");
        EXPECT_TRUE(player().sellList[0]);
        ASSERT_TRUE(shop().sellSlot(1));
        EXPECT_FALSE(contains(gametest::visibleTexts(*shop().sellSlot(1)), "Sold"));
    }
}

TEST_F(CancelSale, ClosingHidesTheToastAtOnceAndTheNextKeepsItsTime) {
    openShop();
    // 28 stacks fill the inventory, so "Yes" is refused and the toast comes up.
    fill(28, names().at(0), 0);
    putOnSale(1, std::make_shared<game::Consumable>("Tuvale Herb", 2), 2, 600);
    redraw();
    openQuestion();
    harness->tapText("Yes");
    rt->advance(100);
    ASSERT_TRUE(harness->isTextVisible(game::CancelSaleOverlay::FULL));
    harness->tapText("No");
    rt->advance(50);
    EXPECT_FALSE(harness->isTextVisible(game::CancelSaleOverlay::FULL));
    // Shown right after the first toast was hidden. A fade still pending from that one would take
    // this message down before the 1400 ms are over.
    app->errorMessage->showMessage("Next");
    rt->advance(1400);
    EXPECT_TRUE(harness->isTextVisible("Next")) << "no fade left over from the closed question";
}

} // namespace
