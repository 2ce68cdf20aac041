/*
 * Checks that a game backed up to the cloud replaces the running one when the reload scene opens,
 * and that an unusable backup leaves everything as it was. The usual path is to upload the game,
 * download it, change the running game so that it differs from the backup, and call reload().
 * Network steps are followed by settle(), since the reload works from the record that the download
 * left in the cloud service. Set-up needs the server first, then the game, then the account, and
 * finally writes a local save for the tests to compare with.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "game/adventure/Hero.h"
#include "game/economy/Player.h"
#include "game/economy/Worker.h"
#include "game/navigation/OpenScreen.h"
#include "game/online/CloudFixture.h"
#include "game/ui/Toast.h"

namespace cloudtest {
namespace {

using engine::Json;

class ReloadGameSceneTest : public CloudFixture {
protected:
    void SetUp() override {
        startServer();
        startCloudGame();
        registerAccount();
        app->fileSaveService.saveGame("PlayerData.txt");
    }
    void download() {
        cloud().loadGameData();
        settle();
    }
    // Opens the scene with a 100 ms transition and then runs 400 ms, long enough for the first
    // test to find the shop front showing again.
    void reload() {
        ASSERT_TRUE(game::openScreen("ReloadGameScene", {.time = std::chrono::milliseconds(100)}));
        rt->advance(400);
    }
};

TEST_F(ReloadGameSceneTest, TheBackupReplacesTheGameAndIsKept) {
    game::Player& before = *app->world.player;
    // Copied by value, because the gold is changed below and the old amount is needed for the
    // comparison.
    const auto gold = before.gold;
    cloud().saveGame();
    settle();
    download();
    ASSERT_TRUE(cloud().downloadedRecord());

    const std::size_t heroes = app->world.heroList.size();
    // This hero and the extra gold come after the upload, so the backup knows neither and the
    // reload has to undo both.
    app->world.heroList.push_back(
        std::make_shared<game::Hero>(Json{{"id", 99}, {"name", "Extra"}, {"class", "Cleric"}}, &app->world));
    app->world.player->gold = gold + 500;
    // The session and the music setting belong to the running game and have to come through the
    // reload unchanged.
    const auto session = app->world.Game->_cloudSessionId;
    const bool music = app->world.Game->playMusic;
    // Cleared so that a pending save left from before the reload cannot stand in for one the
    // reload asks for.
    app->world.Game->saveDirty = false;
    reload();

    EXPECT_EQ(harness->sceneName(), "MainMenu");
    EXPECT_EQ(app->world.player->gold, gold);
    EXPECT_EQ(app->world.heroList.size(), heroes) << "a hero beyond the backup's is gone";
    EXPECT_TRUE(app->globalClock.isActive()) << "the clock runs again";
    EXPECT_EQ(app->world.Game->_cloudSessionId, session);
    EXPECT_EQ(app->world.Game->playMusic, music);
    // Kept at the next tick.
    rt->advance(600);
    const auto saved = engine::parseJson(documentsFile("PlayerData.txt"));
    // Fatal if the file does not parse, as the next line dereferences the value.
    ASSERT_TRUE(saved.value);
    EXPECT_EQ((*saved.value)["player"]["gold"], gold);
}

TEST_F(ReloadGameSceneTest, TheRestoredJobsNotificationIsScheduled) {
    auto worker = std::make_shared<game::Worker>();
    worker->setWorld(&app->world);
    ASSERT_TRUE(worker->startWork("Swamp Tracking", "Dunmor")); // 30 minutes
    app->world.workerList.push_back(worker);
    cloud().saveGame();
    settle();
    download();
    // The worker and the notifications are removed after the download, so one of each found later
    // must have been restored by the reload.
    app->world.workerList.clear();
    app->notificationsService.cancelAll();
    reload();
    ASSERT_EQ(app->world.workerList.size(), 1u);
    const auto due = pending();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].alertText, "Work Complete!");
}

TEST_F(ReloadGameSceneTest, ABackupThatIsNoSaveChangesNothing) {
    // The upload itself works, but the record lacks the shape of a save, so the download keeps
    // nothing and the reload scene opens without a record.
    cloud().saveService.saveGame(Json{{"gold", 1}}, 1, "0.07");
    settle();
    download();
    EXPECT_FALSE(cloud().downloadedRecord());
    // The file and the live record are both captured before the reload. The 600 ms afterwards
    // match the wait in which the first test expects a save, so an unwanted write would show up.
    const std::string file = documentsFile("PlayerData.txt");
    const Json record = app->saveRecord();
    reload();
    rt->advance(600);
    EXPECT_EQ(app->saveRecord(), record);
    EXPECT_EQ(documentsFile("PlayerData.txt"), file);
    EXPECT_TRUE(app->globalClock.isActive());
    EXPECT_TRUE(app->errorMessage->displayingMessage);
}

} // namespace
} // namespace cloudtest
