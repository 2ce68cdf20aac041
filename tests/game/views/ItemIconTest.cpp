/*
 * Checks item icons and the small helpers around them: amounts, touches, sale state, shading, name
 * fitting and the reward card. The fixture starts a game and registers recording screens under the
 * names of the two sale overlays, so the effect of a tap is read from the list of openings. A tap
 * goes through the harness to the icon, which opens an overlay whose create event is logged with
 * its slot and buyer. Sale tests change the fixture's item, because the icon follows it instead of
 * keeping its own figures.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/system/Json.h"
#include "game/GameFixture.h"
#include "game/base/UIData.h"
#include "game/economy/Item.h"
#include "game/economy/Player.h"
#include "game/economy/Sale.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/ScreenArgs.h"
#include "game/ui/DeviceTime.h"
#include "game/views/ItemDraw.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Json;
using game::Item;

// ---- Icons and their hooks (a running game) ------------------------------------------------

// The sales model gives a Sale its buyer; until then a slot has none (0).
template <class S> int setBuyer(S& sale, int customerID) {
    // The check depends on the template parameter, so the branch that does not fit is discarded
    // and the test compiles whether or not the sale type has a customerID. The value returned is
    // the buyer the overlay should later report.
    if constexpr (requires { sale.customerID; }) {
        sale.customerID = customerID;
        return customerID;
    } else {
        return 0;
    }
}

// Records the parameters each opening of the two sale overlays carried.
struct OverlayLog {
    std::string name;
    // Both stay empty unless the overlay's arguments carried them, which lets a test tell "no
    // buyer" from buyer 0.
    std::optional<int> slotID;
    std::optional<int> customerID;
};

class ItemIconTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        gametest::registerRecordingScreens(
            rt->core().scenes(), {"CancelSaleOverlay", "CustomerOverlay"},
            [this](const gametest::RecordingScreen& screen, const std::string& event,
                   const engine::SceneEvent& e) {
                // A screen reports other events too; logging create alone gives one entry for each
                // opening.
                if (event != "create") return;
                OverlayLog entry{screen.label, {}, {}};
                // An opening without parameters is still logged, by name alone. Otherwise each
                // argument type is tried in turn, and argsIn gives null for the one that does not
                // match.
                if (!e.params) {
                } else if (auto* v = game::argsIn<game::CancelSaleOverlayArgs>(*e.params)) {
                    entry.slotID = v->slotID;
                } else if (auto* c = game::argsIn<game::CustomerOverlayArgs>(*e.params)) {
                    entry.slotID = c->slotID, entry.customerID = c->customerID;
                }
                opened.push_back(entry);
            });
        rt->advance(500); // the first screen's transition
        layer = engine::display::newGroup(nullptr);
    }

    std::shared_ptr<Item> gold(int amount) {
        return std::make_shared<Item>(Json{{"name", "Gold"}, {"goldAmount", amount}, {"type", "Gold"}});
    }
    std::shared_ptr<game::ItemIconGroup> saleIcon(int slot) {
        // The item is kept in the fixture so that a test can move its sale time after the icon
        // exists.
        item = gold(10);
        auto icon = game::newIcon(item, 300, 200, layer.get(), nullptr, slot, 1.1f);
        // This call adds the timer and the sold mark and makes it a selling icon; a plain icon
        // without it opens nothing when tapped.
        icon->createSellInfo();
        return icon;
    }
    void tap(float x, float y, float dx = 0) {
        harness->press(x, y);
        // The move has to come before the release, as the icon judges the drag when the finger
        // lifts. With dx at 0 no move is sent at all.
        if (dx != 0) harness->move(x + dx, y);
        harness->release(x + dx, y);
        rt->advance(300);
    }

    std::vector<OverlayLog> opened;
    engine::GroupPtr layer;
    std::shared_ptr<Item> item;
};

TEST_F(ItemIconTest, GoldIconShowsItsAmountAndIsKept) {
    auto reward = gold(250);
    auto icon = game::newIcon(reward, 100, 100, layer.get());
    EXPECT_EQ(icon->item(), reward) << "the icon follows its item";
    EXPECT_EQ(icon->parent(), layer.get());
    EXPECT_EQ(icon->name, "Gold");
    EXPECT_EQ(icon->type, "Gold");
    ASSERT_TRUE(icon->amountText);
    EXPECT_EQ(icon->amountText->text(), "250");
    EXPECT_FLOAT_EQ(icon->amountText->x, 34);
    EXPECT_FLOAT_EQ(icon->amountText->y, 27);
    // Anchored at its right edge, the text grows to the left as the amount gets longer, and its
    // end stays at x 34.
    EXPECT_FLOAT_EQ(icon->amountText->anchorX, 1);
    EXPECT_EQ(icon->touchRect->getOr<std::string>("name", ""), "Gold");
    EXPECT_EQ(reward->image, "UI/Coin_Item.png") << "a picture that loads is kept";
    icon->updateAmountText(50);
    // The argument is added to the amount and does not replace it: 250 + 50 = 300.
    EXPECT_EQ(icon->amountText->text(), "300");
    // A second icon of the same item is its own.
    auto second = game::newIcon(reward, 0, 0, layer.get(), nullptr, 0, 2);
    EXPECT_EQ(second->item(), reward) << "the icon follows its item";
    EXPECT_FLOAT_EQ(second->xScale, 2);
}

TEST_F(ItemIconTest, PlainItemHasNoAmountMark) {
    auto scroll = std::make_shared<Item>(Json{{"type", "Scroll"}});
    auto icon = game::newIcon(scroll, 100, 100, layer.get());
    EXPECT_FALSE(icon->amountText);
}

TEST_F(ItemIconTest, OnEventReceivesEveryPhaseAndNothingElseRuns) {
    auto reward = gold(1);
    std::vector<std::string> phases;
    auto icon = game::newIcon(
        reward, 200, 150, layer.get(),
        [&](engine::TouchEvent& e) {
            phases.push_back(e.phase);
            return true;
        },
        3);
    bool ran = false;
    // The icon's own action is set as well, to show that a handler passed to newIcon takes its
    // place.
    icon->onCircleEvent = [&] { ran = true; };
    harness->press(200, 150);
    harness->move(205, 150);
    harness->release(205, 150);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_FALSE(ran);
    EXPECT_EQ(icon->id(), 3);
}

TEST_F(ItemIconTest, TapWithoutActionDoesNothing) {
    auto icon = game::newIcon(gold(1), 200, 150, layer.get());
    tap(200, 150);
    EXPECT_TRUE(opened.empty());
}

TEST_F(ItemIconTest, SellingIconOpensCancelSaleUnlessDraggedSideways) {
    struct Case {
        float dx;
        bool opens;
    };
    // The limit is 40 units: 39 still counts as a tap and 40 does not. The -45 case shows that
    // dragging left counts as much as dragging right.
    for (const Case c : {Case{0, true}, Case{39, true}, Case{40, false}, Case{-45, false}}) {
        SCOPED_TRACE(c.dx);
        opened.clear();
        // The last case's icon sits at the same point, so it is removed before a new one is laid
        // there.
        layer->removeAll();
        auto icon = saleIcon(2);
        tap(300, 200, c.dx);
        if (c.opens) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].name, "CancelSaleOverlay");
            EXPECT_EQ(opened[0].slotID, 2);
            EXPECT_FALSE(opened[0].customerID);
        } else {
            EXPECT_TRUE(opened.empty());
        }
        // Run after every case, even when nothing opened, so that the next tap does not land on an
        // overlay still in place.
        app->sceneManager.closeOverlay();
        rt->advance(300);
    }
}

TEST_F(ItemIconTest, SellTimeCountsDownAndSoldIconOpensTheBuyer) {
    auto icon = saleIcon(4);
    ASSERT_TRUE(icon->timeBox && icon->timeText && icon->soldBox && icon->soldText);
    EXPECT_TRUE(icon->timeBox->isVisible);
    EXPECT_FALSE(icon->soldBox->isVisible);
    EXPECT_FALSE(icon->soldText->isVisible);
    EXPECT_EQ(icon->soldText->text(), "Sold");
    ASSERT_TRUE(icon->exclaim);
    EXPECT_FALSE(icon->exclaim->isVisible);

    struct Case {
        int64_t left;
        const char* shown;
    };
    // Minutes never roll over into hours, so 3725 seconds is 62 * 60 + 5 and reads 62:05. A sale
    // time already past is held at 0:00.
    for (const Case c : {Case{65, "1:05"}, Case{0, "0:00"}, Case{-3, "0:00"}, Case{3725, "62:05"}}) {
        // The clock is read again for each case, so time spent on earlier ones does not eat into
        // the seconds left.
        item->sellCompleteTime = game::deviceTime() + c.left;
        icon->updateSellTime();
        EXPECT_EQ(icon->timeText->text(), c.shown);
        // The box is fitted again whenever the text changes, with 5 units to spare.
        EXPECT_FLOAT_EQ(icon->timeBox->width, icon->timeText->width + 5);
    }

    auto sale = std::make_shared<game::Sale>();

    sale->setWorld(&app->world);
    const int expectedBuyer = setBuyer(*sale, 6);
    // Slots count from 1 and the list from 0, so the sale for slot 4 goes to index 3. It must be
    // there before the tap, which looks up the buyer.
    game::player().sellList[3] = sale;

    icon->itemSold();
    EXPECT_FALSE(icon->timeBox->isVisible);
    EXPECT_FALSE(icon->timeText->isVisible);
    EXPECT_TRUE(icon->soldBox->isVisible);
    EXPECT_FLOAT_EQ(icon->soldBox->alpha, 0.8f);
    EXPECT_TRUE(icon->soldText->isVisible);
    EXPECT_TRUE(icon->exclaim->isVisible);

    // 1.1 times scaled: the tap lands inside the scaled button.
    tap(300 + 40, 200 - 40);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "CustomerOverlay");
    EXPECT_EQ(opened[0].slotID, 4);
    EXPECT_EQ(opened[0].customerID, expectedBuyer);
}

TEST_F(ItemIconTest, RenumberedIconOpensItsNewSlot) {
    auto icon = saleIcon(1);
    // The slot is read when the tap happens and not fixed when the icon is built, so an icon can
    // be renumbered in place.
    icon->setId(5);
    tap(300, 200);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].slotID, 5);
}

TEST_F(ItemIconTest, DisableShadesAndStopsTheTap) {
    auto icon = saleIcon(1);
    icon->disable();
    ASSERT_TRUE(icon->shade);
    EXPECT_FLOAT_EQ(icon->shade->width, 80);
    EXPECT_FLOAT_EQ(icon->shade->fill.r, 0.7f);
    EXPECT_FLOAT_EQ(icon->shade->fill.a, 0.5f);
    // The same tap on an enabled selling icon would open the cancel overlay.
    tap(300, 200);
    EXPECT_TRUE(opened.empty());
}

TEST_F(ItemIconTest, SetScrapToggles) {
    auto icon = game::newIcon(gold(1), 100, 100, layer.get());
    const size_t before = icon->numChildren();
    EXPECT_FALSE(icon->scrap);
    icon->setScrap();
    EXPECT_TRUE(icon->scrap);
    ASSERT_TRUE(icon->shade);
    EXPECT_FLOAT_EQ(icon->shade->alpha, 1);
    icon->setScrap();
    EXPECT_FALSE(icon->scrap);
    EXPECT_FLOAT_EQ(icon->shade->alpha, 0);
    icon->setScrap();
    EXPECT_TRUE(icon->scrap);
    EXPECT_FLOAT_EQ(icon->shade->alpha, 1) << "a new shade is laid";
    // The first and third calls each add a shade, while the second just hides the one it finds.
    // That makes two more children, with the icon's shade pointing at the newer.
    EXPECT_EQ(icon->numChildren(), before + 2);
}

TEST_F(ItemIconTest, AdjustNameSizeShrinksInSteps) {
    // Measures with a throwaway text in the same font, so the expected size is found without
    // calling the function under test.
    auto measureAt = [](const std::string& text, float size) {
        auto t = engine::display::newText(nullptr, text, 0, 0, game::titleFont, size);
        float w = t->width;
        t->removeSelf();
        return w;
    };
    // A short name, a name that fits at some step, and one too wide even at 24.
    const std::string shortName = "Axe";
    std::string mid = "Iron";
    // Stops at the first length wider than 220 at size 36, so the name is just too wide and a
    // small step down should make it fit.
    while (measureAt(mid, 36) <= 220)
        mid += " Sword";
    const std::string huge(60, 'W');

    for (const std::string& name : {shortName, mid, huge}) {
        SCOPED_TRACE(name);
        auto t = engine::display::newText(layer.get(), name, 0, 0, game::titleFont, 36);
        float expected = 36;
        if (measureAt(name, 36) > 220) {
            // 24 is the answer when no step fits; otherwise the first of 34, 32 and so on down to
            // 24 that stays within 220 wins.
            expected = 24;
            for (float size = 34; size >= 24; size -= 2)
                if (measureAt(name, size) <= 220) {
                    expected = size;
                    break;
                }
        }
        game::adjustNameSize(*t);
        EXPECT_FLOAT_EQ(t->fontSize(), expected);
        if (name == huge) {
            // Shrinking stops at 24 even if the name still sticks out, so callers cannot count on
            // the width being within 220.
            EXPECT_GT(t->width, 220);
        }
        if (name == shortName) {
            EXPECT_FLOAT_EQ(t->fontSize(), 36);
        }
    }
}

TEST_F(ItemIconTest, RewardCardShowsNameAndAmount) {
    auto reward = gold(250);
    auto card = game::newCard(*reward, 200, 200, layer.get(), 0.5f);
    EXPECT_EQ(card->parent(), layer.get()) << "the caller keeps the card";
    EXPECT_EQ(card->parent(), layer.get());
    EXPECT_FLOAT_EQ(card->xScale, 0.5f);
    std::vector<std::string> texts;
    for (const auto& child : card->children())
        texts.push_back(child->shownText());
    // The texts are searched for anywhere among the card's children, so their order is left free.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Gold"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "250"), texts.end());
}

} // namespace
