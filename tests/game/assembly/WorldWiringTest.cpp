/*
 * Starts games from different save files and checks that the world ends up connected to the
 * running game's services and that its objects point back to it. The parameterized tests first
 * play one game to get a save record, then make a second game, lay out its files and start it. The
 * later fixture starts a plain game and uses each port for real, comparing the effect with the
 * service behind it. In both, files go to the documents directory under the names the save service
 * defines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/Files.h"
#include "engine/system/Paths.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/adventure/QuestMap.h"
#include "game/assembly/FileSaveService.h"
#include "game/economy/Crafter.h"
#include "game/economy/Player.h"
#include "game/economy/Worker.h"
#include "game/world/GameObject.h"

namespace {

using game::FileSaveService;

std::string doc(const std::string& name) {
    return engine::Paths::pathFor(name, engine::Paths::Base::Documents);
}

// How the world's game came about at start-up.
struct WiringCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // Writes the same file as brokenMain, so a case sets at most one of the two.
    bool saveFile;   // the main file holds the saved game (else it is missing)
    bool brokenMain; // the main file does not decode
    bool backupFile; // the backup holds the saved game
    bool loaded;     // the saved game came back (else a new game)
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const WiringCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldWiring : public gametest::GameFixture, public testing::WithParamInterface<WiringCase> {
protected:
    // A saved game with every roster filled and a quest under way.
    engine::Json savedGame() {
        startGame();
        auto& w = app->world;
        for (int id : {1, 2})
            w.heroList.push_back(std::make_shared<game::Hero>(
                engine::Json{{"heroID", id}, {"name", "Ada"}, {"class", "Marauder"}}));
        w.crafterList.push_back(std::make_shared<game::Crafter>(
            engine::Json{{"id", 1}, {"name", "Ral"}, {"class", "Woodworking"}, {"level", 2}}));
        w.workerList.push_back(std::make_shared<game::Worker>(engine::Json{{"id", 1}, {"name", "Jon"}}));
        w.currentQuest = std::make_shared<game::QuestMap>("Kuftal Cave", "Kuftal Cave", std::vector<int>{1});
        // Sets the flag on the hero with heroID 1, so that the record shows the quest on the
        // hero's side as well.
        w.heroList[0]->onQuest = true;
        // The record is taken while the game still runs; the caller makes a new game after this
        // one has stopped.
        engine::Json record = app->world.Game->createSaveTable();
        stopGame();
        return record;
    }

    void expectEveryObjectBelongs() {
        game::World& w = app->world;
        // A null object passes, because a new game has no quest. The game object and the player
        // must exist, so they are asserted before this is used on them.
        auto belongs = [&](const auto& object, const char* what) {
            if (!object) return;
            EXPECT_EQ(object->belongsTo(), &w) << what;
        };
        ASSERT_TRUE(w.Game);
        ASSERT_TRUE(w.player);
        belongs(w.Game, "the game object");
        belongs(w.player, "the player");
        for (const auto& h : w.heroList)
            belongs(h, "a hero");
        for (const auto& c : w.crafterList)
            belongs(c, "a crafter");
        for (const auto& wk : w.workerList)
            belongs(wk, "a worker");
        for (const auto& c : w.customerList)
            belongs(c, "a customer");
        belongs(w.currentQuest, "the quest");
    }
};

// The files are written between makeGame and start, so that start-up finds them. Both the main
// file and the backup get the same text, so a load and a restore must lead to the same rosters.
TEST_P(WorldWiring, PortsAreSetAndEveryObjectBelongsToTheWorld) {
    const auto& c = GetParam();
    const std::string saved = engine::dumpJson(savedGame());
    makeGame();
    if (c.saveFile) engine::Files::writeText(doc(FileSaveService::SAVE_FILE_NAME), saved);
    // Half of the text of a JSON object lacks its closing brace, so it cannot be parsed.
    if (c.brokenMain)
        engine::Files::writeText(doc(FileSaveService::SAVE_FILE_NAME), saved.substr(0, saved.size() / 2));
    if (c.backupFile) engine::Files::writeText(doc(FileSaveService::BACKUP_SAVE_FILE_NAME), saved);
    app->start();
    rt->advance(engine::Runtime::FRAME_MS);

    const auto& ports = app->world.ports;
    // The ports hold pointers, so these checks compare identity: an equal but separate clock or
    // bus would fail.
    EXPECT_EQ(ports.clock, &rt->core().clock());
    EXPECT_EQ(ports.notifier, &app->notificationsService);
    EXPECT_EQ(ports.dates, &app->networkDateService);
    EXPECT_EQ(ports.events, &app->eventBus);
    // Only checks that a function is set; the test of the ports further down calls it.
    EXPECT_TRUE(ports.saveNow);

    const auto& w = app->world;
    // Eight customers are expected for a new game and a loaded one alike, although savedGame adds
    // none itself.
    EXPECT_EQ(w.customerList.size(), 8u);
    // The counts are those savedGame put in: heroes 1 and 2, one crafter and one worker.
    if (c.loaded) {
        EXPECT_EQ(w.heroList.size(), 2u);
        EXPECT_EQ(w.crafterList.size(), 1u);
        EXPECT_EQ(w.workerList.size(), 1u);
        EXPECT_NE(w.currentQuest, nullptr);
    } else {
        EXPECT_TRUE(w.heroList.empty());
        EXPECT_EQ(w.currentQuest, nullptr);
    }
    expectEveryObjectBelongs();
}

// A broken main file appears twice: with a backup the saved game comes back, without one the game
// starts anew.
INSTANTIATE_TEST_SUITE_P(Starts, WorldWiring,
                         testing::Values(WiringCase{"newGame", false, false, false, false},
                                         WiringCase{"load", true, false, false, true},
                                         WiringCase{"restoreFromBackup", false, true, true, true},
                                         WiringCase{"brokenSaveStartsAfresh", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ports lead to the running game's own services, not merely to something.
class PortsOfTheGame : public gametest::GameFixture {
protected:
    void SetUp() override { startGame(); }
};

TEST_F(PortsOfTheGame, EachPortReachesItsService) {
    game::World& w = app->world;

    EXPECT_EQ(w.now(), now());

    // The world passes on a kind of notification, and the text the player sees is chosen from it:
    // "Crafting" becomes "Craft Complete!".
    w.notify("Crafting", 600);
    const auto scheduled = pending();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].alertText, "Craft Complete!");

    std::vector<std::string> heard;
    const auto id = app->eventBus.registerHandler("vx.test.wiring",
                                                  [&](const game::BusEvent& e) { heard.push_back(e.name); });
    w.announce("vx.test.wiring");
    // The handler writes to a local vector by reference, so it is taken off the bus before that
    // vector goes out of scope.
    app->eventBus.unregisterHandler("vx.test.wiring", id);
    EXPECT_EQ(heard, (std::vector<std::string>{"vx.test.wiring"}));

    // Changes the game and marks it dirty first, so that the cleared flag below can only come from
    // the save.
    w.Game->tutorialViewed[14] = 1;
    w.markDirty();
    w.ports.saveNow();
    EXPECT_FALSE(w.Game->saveDirty);
    EXPECT_TRUE(engine::Files::exists(doc(FileSaveService::SAVE_FILE_NAME)));

    EXPECT_FALSE(w.ports.dates->serverNowUtc(now())) << "no good answer yet";
    // Hands the answer straight to the service's handler, so the test needs no network.
    app->networkDateService._getNetworkDate(
        false, R"({"date":{"year":2027,"month":1,"day":15,"hour":8,"min":0,"sec":0,"yday":15}})");
    const auto serverNow = w.ports.dates->serverNowUtc(now());
    ASSERT_TRUE(serverNow);
    // The advance is in milliseconds and the service's time in seconds, so 3000 adds 3 without a
    // second answer.
    rt->advance(3000);
    EXPECT_EQ(w.ports.dates->serverNowUtc(now()), *serverNow + 3) << "moved on by the device clock";
}

TEST_F(PortsOfTheGame, TheLoggersStoreTheRuntimeClock) {
    // Moves the clock off zero, since 0 is also the time a logger without a clock stores. Nothing
    // advances between the log call and the check, so the two times must be equal.
    rt->advance(250);
    app->globalLoggers.keysLogger.logEvent("tick");
    EXPECT_EQ(app->globalLoggers.keysLogger.getEvents().back().time, rt->core().millis());
}

} // namespace
