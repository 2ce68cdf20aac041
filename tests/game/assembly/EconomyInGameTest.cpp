/*
 * Runs the economy inside a started headless game and checks what a new game begins with and which
 * notification a timed job leaves pending. The fixture starts the game and then cancels
 * notifications, so what pending() returns afterwards comes from the test's own job. One
 * parameterized test covers a craft, a sale and a work job; the last test rebuilds a worker from
 * its save data and has the service schedule the job afresh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/Notifications.h"
#include "engine/system/Json.h"
#include "game/GameFixture.h"
#include "game/ModelWorld.h"
#include "game/economy/Consumable.h"
#include "game/economy/Crafter.h"
#include "game/economy/Customer.h"
#include "game/economy/Player.h"
#include "game/economy/Worker.h"
#include "game/world/GameObject.h"

namespace {

using engine::Json;

// The economy as the started game runs it: what a new game holds, and the notification service
// turning each timed job into the one notification the player sees.
class EconomyInGame : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        // Cancelled after the start, so that nothing the start may have scheduled is counted; the
        // tests below expect exactly one entry.
        app->notificationsService.cancelAll();
    }
};

TEST_F(EconomyInGame, ANewGameHasTheTablesEightCustomersAndFiveFreeSlots) {
    const std::vector<std::string> names = {"Renault", "Boris",  "Sophia", "Elzar",
                                            "Arthur",  "Metzen", "Reeve",  "Igrit"};
    const auto& customers = app->world.customerList;
    // Must stop the test on a mismatch, as the loop indexes customers by the positions of names
    // and would run past a shorter list.
    ASSERT_EQ(customers.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(customers[i]->name, names[i]);
        // Ids count from 1 in list order: Renault at index 0 has id 1, Igrit at index 7 has id 8.
        EXPECT_EQ(customers[i]->id, int(i + 1));
        EXPECT_EQ(customers[i]->favor, 100);
        EXPECT_EQ(customers[i]->slotID, 0);
    }
    auto& p = game::player();
    for (int slot = 1; slot <= game::Player::SELL_SLOTS; ++slot)
        EXPECT_FALSE(p.sale(slot)) << slot;
    // A free slot is saved as the text "Empty" and not left out, so the list keeps its five
    // positions.
    EXPECT_EQ(p.getSaveData()["sellList"], Json::array({"Empty", "Empty", "Empty", "Empty", "Empty"}));
}

struct JobCase {
    const char* what;
    const char* alertText;
    double delaySeconds;
};

// googletest finds this by argument lookup and prints the job's name in a failure in place of the
// raw bytes of the struct.
void PrintTo(const JobCase& c, std::ostream* os) {
    *os << c.what;
}

class JobNotification : public EconomyInGame, public testing::WithParamInterface<JobCase> {
protected:
    // Starts the job of the case in the running game.
    void startJob(const std::string& what) {
        auto& w = app->world;
        if (what == "craft") {
            auto crafter = std::make_shared<game::Crafter>(
                Json{{"id", 1}, {"name", "Tom"}, {"class", "Blacksmithing"}, {"level", 1}});
            crafter->setWorld(&w);
            w.crafterList.push_back(crafter);
            game::CraftSpec request = gametest::longswordCraft(1);
            crafter->startCraft(request);
        } else if (what == "sale") {
            // Three Tuvale Herbs at favour 100 sell in 75 seconds, whoever buys them.
            auto& p = game::player();
            p.addItem(std::make_shared<game::Consumable>("Tuvale Herb", 3));
            // A failed ASSERT in this helper leaves only startJob, not the test that called it;
            // the count of one there then fails in turn.
            ASSERT_TRUE(p.startSale(p.itemList.back(), 3));
        } else {
            auto worker = std::make_shared<game::Worker>();
            worker->setWorld(&w);
            w.workerList.push_back(worker);
            ASSERT_TRUE(worker->startWork("Swamp Tracking", "Dunmor")); // 30 minutes
        }
    }
};

TEST_P(JobNotification, AJobStartedInTheGameIsScheduledWithItsText) {
    const auto& c = GetParam();
    startJob(c.what);
    const auto scheduled = pending();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].alertText, c.alertText);
    EXPECT_DOUBLE_EQ(scheduled[0].delaySeconds, c.delaySeconds);
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobNotification,
                         testing::Values(JobCase{"craft", "Craft Complete!", 1200},
                                         JobCase{"sale", "Item Sold!", 75},
                                         JobCase{"work", "Work Complete!", 30 * 60}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EconomyInGame, AHeldJobIsScheduledAgainAtStartUpAndResume) {
    game::Worker w;
    w.setWorld(&app->world);
    ASSERT_TRUE(w.startWork("Swamp Tracking", "Dunmor")); // 30 minutes
    // startWork has already scheduled a notification; it is removed so that the one found below
    // can only come from the reset.
    app->notificationsService.cancelAll();
    ASSERT_TRUE(pending().empty());

    // Rebuilt from the held job, as a load does.
    auto held = std::make_shared<game::Worker>(w.getSaveData());
    held->setWorld(&app->world);
    app->world.workerList.push_back(held);
    app->notificationsService.resetCommonNotifications();
    const auto due = pending();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].alertText, "Work Complete!");
    // The clock is not advanced between the start of the work and the reset, so the full 1800
    // seconds are still to run.
    EXPECT_DOUBLE_EQ(due[0].delaySeconds, 30 * 60);
}

} // namespace
