#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Core.h"
#include "engine/net/RecordingNotifications.h"
#include "game/GameFixture.h"
#include "game/economy/Crafter.h"
#include "game/economy/Player.h"
#include "game/economy/Sale.h"
#include "game/world/GameObject.h"

namespace {

using Entries = std::vector<std::pair<std::string, double>>; // alert, delay

// The service in the running game on the recording back end; jobs are stored as the model's callers
// store them (setNotification) or held in the world for a rebuild.
class NotificationsServiceTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        service().cancelAll();
        game::Game().notifications = true;
    }
    game::NotificationsService& service() { return app->notificationsService; }
    Entries scheduled() {
        Entries out;
        for (const auto& p : pending())
            out.push_back({p.alertText, p.delaySeconds});
        return out;
    }
    void holdCraft(int64_t endsIn) {
        auto c = std::make_shared<game::Crafter>();
        c->hasCraft = true;
        c->craftCompleteTime = now() + endsIn;
        app->world.crafterList.push_back(c);
    }
    std::shared_ptr<game::Sale> holdSale(int64_t endsIn) {
        auto s = std::make_shared<game::Sale>();
        s->sellCompleteTime = now() + endsIn;
        game::player().sellList[0] = s;
        return s;
    }
};

TEST_F(NotificationsServiceTest, TheEarliestJobBeyondTheMarginIsTheOneEntry) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int64_t>> jobs; // kind, seconds from now, in the order stored
        Entries expected;
    };
    const Case cases[] = {
        {"ending within 2 s", {{"Crafting", 2}}, {}},
        {"just past the margin", {{"Crafting", 3}}, {{"Craft Complete!", 3}}},
        {"a later craft is refused while a sale is pending",
         {{"Selling", 100}, {"Crafting", 300}},
         {{"Item Sold!", 100}}},
        {"four jobs, one entry",
         {{"Training", 50}, {"Working", 40}, {"Crafting", 30}, {"Selling", 20}},
         {{"Item Sold!", 20}}},
        {"an earlier craft replaces the first at once",
         {{"Crafting", 300}, {"Crafting", 120}},
         {{"Craft Complete!", 120}}},
        {"an unknown kind stores nothing", {{"Brewing", 50}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service().cancelAll();
        for (const auto& [kind, in] : c.jobs)
            service().setNotification(kind, in);
        EXPECT_EQ(scheduled(), c.expected);
    }
}

TEST_F(NotificationsServiceTest, ARebuildStoresTrainingsCraftsJobsThenSalesFromNothing) {
    holdCraft(300);
    auto sale = holdSale(100);
    service().resetCommonNotifications();
    EXPECT_EQ(scheduled(), (Entries{{"Item Sold!", 100}}));
    // The sale's time passes; the rebuild finds the craft.
    rt->skipDeviceSeconds(150);
    service().resetCommonNotifications();
    EXPECT_EQ(scheduled(), (Entries{{"Craft Complete!", 150}}));

    // Two jobs in the same second: the craft, stored before the sale, is announced.
    game::player().sellList[0]->sellCompleteTime = app->world.crafterList.back()->craftCompleteTime;
    service().resetCommonNotifications();
    EXPECT_EQ(scheduled(), (Entries{{"Craft Complete!", 150}}));

    // A sale taken back is not announced after the next rebuild, nor when the game is minimised.
    app->world.crafterList.clear();
    holdSale(60);
    service().resetCommonNotifications();
    ASSERT_EQ(scheduled(), (Entries{{"Item Sold!", 60}}));
    game::player().sellList[0].reset();
    service().suspend();
    EXPECT_EQ(scheduled(), Entries{});
    service().resume();
}

TEST_F(NotificationsServiceTest, SwitchingOffCancelsAndOnRebuilds) {
    holdCraft(300);
    service().resetCommonNotifications();
    ASSERT_EQ(scheduled().size(), 1u);
    service().toogleGameSetting();
    EXPECT_FALSE(game::Game().notifications);
    EXPECT_EQ(scheduled(), Entries{});
    service().setNotification("Selling", 100);
    EXPECT_EQ(scheduled(), Entries{}) << "nothing is stored while off";
    service().toogleGameSetting();
    EXPECT_TRUE(game::Game().notifications);
    EXPECT_EQ(scheduled(), (Entries{{"Craft Complete!", 300}}));
}

TEST_F(NotificationsServiceTest, InTheGameTheTickDropsTheEntryBeforeItFallsDueAndMinimisedItStays) {
    holdCraft(10);
    service().resetCommonNotifications();
    ASSERT_EQ(scheduled().size(), 1u);
    rt->advance(9000);
    EXPECT_EQ(scheduled(), Entries{}) << "the player is in the game: no notice";

    holdCraft(20);
    service().resetCommonNotifications();
    ASSERT_EQ(scheduled().size(), 1u);
    rt->suspend();
    rt->advance(15000);
    EXPECT_EQ(scheduled().size(), 1u) << "minimised, the entry stays for the back end";
    rt->resume();
}

TEST_F(NotificationsServiceTest, TheThreeTickStylesOnTheRecordingBackEnd) {
    using Style = game::NotificationsService::TickStyle;
    struct Case {
        const char* what;
        Style style;
        Entries at9s, at11s; // after 9 s (the sale due in 1 s) and after 11 s (the sale's time passed)
    };
    // A sale stored for 10 s; the craft the world holds (300 s) was refused while the sale was pending.
    const Case cases[] = {
        {"rebuild", Style::Rebuild, {{"Craft Complete!", 291}}, {{"Craft Complete!", 291}}},
        {"re-pick", Style::Repick, {}, {}},
        {"trigger once", Style::TriggerOnce, {{"Item Sold!", 10}}, {{"Craft Complete!", 289}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service().setTickStyle(c.style);
        app->world.crafterList.clear();
        service().cancelAll();
        service().setNotification("Selling", 10);
        holdCraft(300);
        service().setNotification("Crafting", 300);
        ASSERT_EQ(scheduled(), (Entries{{"Item Sold!", 10}}));
        rt->skipDeviceSeconds(8);
        rt->advance(1000); // one tick, 9 s on
        EXPECT_EQ(scheduled(), c.at9s);
        rt->skipDeviceSeconds(1);
        rt->advance(1000);
        EXPECT_EQ(scheduled(), c.at11s);
    }
    service().setTickStyle(Style::Rebuild);
}

} // namespace
