/*
 * Starts a game through the fixture and checks that what its world does comes out at the game's
 * own services. Each test acts on the world or on a training handed that world, then looks at the
 * app's side: the pending notifications, the virtual clock or the event bus. The setup clears what
 * start-up left behind, because the tests count notifications and read the dirty flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/GameFixture.h"
#include "game/adventure/Training.h"
#include "game/base/EventBus.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"

namespace {

using engine::Json;

// The started game gives its world the clock, the notification service and the bus.
class WorldPortsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        app->world.Game->saveDirty = false;
        app->notificationsService.cancelAll();
    }
    game::Training kuftal() {
        return game::Training(Json{{"region", "Kuftal Cave"}, {"name", "Serket's Cavern"}});
    }
};

// The case with notifications on runs first and leaves one pending, so the cancel at the top of
// each pass is needed for the second pass to count 0.
TEST_F(WorldPortsTest, ATrainingStartedInTheGameIsNotifiedByTheServiceOnTheGamesClock) {
    struct Case {
        bool notificationsOn;
        std::size_t scheduled;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.notificationsOn);
        app->notificationsService.cancelAll();
        app->world.Game->notifications = c.notificationsOn;
        auto training = kuftal();
        training.startTraining(&app->world);
        EXPECT_EQ(training.trainingStartTime, now()) << "the virtual clock, not the system's";
        EXPECT_TRUE(app->world.Game->saveDirty);
        const auto scheduled = pending();
        ASSERT_EQ(scheduled.size(), c.scheduled);
        // With notifications off the list is empty and has no element 0 to read.
        if (c.scheduled) {
            EXPECT_EQ(scheduled[0].alertText, "Training Complete!");
            EXPECT_DOUBLE_EQ(scheduled[0].delaySeconds, 1800);
        }
    }
}

TEST_F(WorldPortsTest, TheWorldAnnouncesOnTheGamesBusAndItsLoadedObjectsBelongToIt) {
    int heard = 0;
    app->eventBus.registerHandler(game::EventBus::HERO_TRAINING_ENDED,
                                  [&](const game::BusEvent&) { ++heard; });
    app->world.announce(game::EventBus::HERO_TRAINING_ENDED, Json{{"heroID", 1}});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(app->world.Game->belongsTo(), &app->world);
    // Stops here if there is no player, since the next line dereferences it.
    ASSERT_TRUE(app->world.player);
    EXPECT_EQ(app->world.player->belongsTo(), &app->world);
}

} // namespace
