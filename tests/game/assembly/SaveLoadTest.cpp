/*
 * Follows a saved game from the record that createSaveTable builds, through the files written by
 * the save tick, to the record that the start-up chooses and loadGame applies. Nothing is saved
 * until tutorial row 14 is seen, so tests that need a save mark it first, then call setDirty and
 * let a tick pass. Failure hooks break single steps of a write, and parameterized suites give the
 * start-up good, damaged and absent files. The last part covers the options file and the session
 * id, which is kept apart from it in the credential store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/scene/SceneLibrary.h"
#include "engine/system/Console.h"
#include "engine/system/CredentialStore.h"
#include "engine/system/Files.h"
#include "engine/system/MemoryCredentialStore.h"
#include "engine/system/Paths.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/adventure/QuestMap.h"
#include "game/assembly/FileSaveService.h"
#include "game/assembly/MigrationService.h"
#include "game/assembly/SaveFixture.h"
#include "game/base/GlobalLoggers.h"
#include "game/economy/Crafter.h"
#include "game/economy/Player.h"
#include "game/economy/Worker.h"
#include "game/world/GameObject.h"

namespace {

using game::FileSaveService;
using gametest::doc;

// A file that can't be read gives nullopt. Callers assert on the result before they look inside
// it, so that a failed read ends the test and not the program.
std::optional<engine::Json> readDoc(const std::string& name) {
    auto text = engine::Files::readText(doc(name));
    if (!text) return std::nullopt;
    auto parsed = engine::parseJson(*text);
    return parsed.value;
}

// Uses the constructor that takes a record and fills in just three fields; the rest is whatever
// that constructor gives to absent ones.
game::HeroPtr hire(int id, const std::string& name, const std::string& heroClass) {
    return std::make_shared<game::Hero>(engine::Json{{"heroID", id}, {"name", name}, {"class", heroClass}});
}

// The id does not place the crafter in a list. The caller has to put it at index id - 1, as the
// round trip below does with crafter 3 at index 2.
game::CrafterPtr crafter(int id, const std::string& name, const std::string& specialty) {
    return std::make_shared<game::Crafter>(
        engine::Json{{"id", id}, {"name", name}, {"class", specialty}, {"level", 2}});
}

// Adds nothing to the fixture; it gives the tests their suite name and the parameterized classes
// below a common base.
class SaveLoad : public gametest::SaveFixture {};

// ---- The record and its round trip ----------------------------------------------------------

TEST_F(SaveLoad, RoundTripIntoARunningGameKeepsRostersIdsAndTheCrafterHole) {
    startPastRow14();
    auto& w = world();
    w.heroList = {hire(1, "Ada", "Marauder"), hire(2, "Bram", "Cleric")};
    // Crafters 3 to 5 can come before crafter 2 is hired: a hole at id 2.
    w.crafterList = {crafter(1, "Cole", "Blacksmithing"), nullptr, crafter(3, "Dara", "Armorsmithing")};
    w.workerList = {std::make_shared<game::Worker>(engine::Json{{"id", 1}, {"name", "Egan"}})};
    w.player->gold = 4321;
    game().addTutorialTrigger("2nd Crafter");
    // With crafter 3 present the load marks row 30 seen; marked here, the records compare whole.
    game().tutorialViewed[30] = 1;
    const engine::Json saved = game().createSaveTable();
    // Building the record is what reports the hole: the null at index 1 is logged as crafter 2,
    // since ids count from 1.
    const auto warnings = game::globalLoggers().warnLogger.getEvents();
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const game::LogRecord& r) { return r.event == "Crafter not found 2"; }));
    // Without a current quest the key is left out altogether, not written as null. The tests on
    // saved quests below depend on this difference.
    EXPECT_FALSE(saved.contains("quest"));
    EXPECT_EQ(saved["tutorialViewed"].size(), 40u);
    EXPECT_EQ(saved["tutorialViewed"][13], 1) << "row 14 sits at position 14 counted from 1";
    for (const char* flag : {"alphaViewed", "betaViewed", "scrapViewed"})
        EXPECT_EQ(saved[flag], true) << flag;

    // The running game moves on: a third hero and a quest that the save never had.
    w.heroList.push_back(hire(3, "Cato", "Shaman"));
    w.currentQuest = std::make_shared<game::QuestMap>("Kuftal Cave", "Kuftal Cave", std::vector<int>{1}, &w);
    w.player->gold = 1;

    // Loads over a game in progress, so the lists must be replaced and not added to: the third
    // hero and the quest have to go, the gold must turn from 1 back to 4321, and the customers
    // must stay at eight.
    game().loadGame(saved);
    ASSERT_EQ(w.heroList.size(), 2u);
    EXPECT_EQ(w.heroList[0]->name, "Ada");
    EXPECT_EQ(w.heroList[1]->name, "Bram");
    EXPECT_EQ(w.heroList[1]->heroID, std::optional<int>(2));
    ASSERT_EQ(w.crafterList.size(), 3u);
    // The hole has to come back as a null entry. If the list closed up, Dara would move to index 1
    // while her id stayed 3.
    EXPECT_EQ(w.crafterList[1], nullptr);
    ASSERT_NE(w.crafterList[2], nullptr);
    EXPECT_EQ(w.crafterList[2]->name, "Dara");
    EXPECT_EQ(w.crafterList[2]->id, 3);
    ASSERT_EQ(w.workerList.size(), 1u);
    EXPECT_EQ(w.customerList.size(), 8u);
    EXPECT_EQ(w.currentQuest, nullptr);
    EXPECT_EQ(w.player->gold, 4321);
    EXPECT_FALSE(w.firstQuest) << "a loaded game never has the first-quest protection";
    EXPECT_TRUE(game().doesTriggerExist("2nd Crafter"));
    // Saving again and comparing the whole text also catches fields that the checks above do not
    // name.
    EXPECT_EQ(engine::dumpJson(game().createSaveTable()), engine::dumpJson(saved));
}

TEST_F(SaveLoad, HeroesLeftOnAQuestThatIsNotInTheSaveAreBackAtRest) {
    startPastRow14();
    auto fallen = hire(1, "Ada", "Marauder");
    auto resting = hire(2, "Bram", "Cleric");
    world().heroList = {fallen, resting};
    // The state of a hero who fell on a quest, in a world that has no current quest, so the record
    // marks her as away with no quest to return to.
    fallen->onQuest = true;
    fallen->dead = true;
    fallen->hp = 0;
    const engine::Json saved = game().createSaveTable();
    game().loadGame(saved);
    const auto& h1 = *world().heroList[0];
    const auto& h2 = *world().heroList[1];
    EXPECT_FALSE(h1.onQuest);
    EXPECT_FALSE(h1.dead);
    // Rest also heals: she was saved with 0 hp and comes back with her maximum.
    EXPECT_EQ(h1.hp, h1.maxHP);
    EXPECT_FALSE(h2.onQuest);
    EXPECT_FALSE(h2.dead);
}

TEST_F(SaveLoad, ASavedQuestThatIsNoQuestOfTheGameIsDroppedAndItsHeroesRest) {
    startPastRow14();
    // Three ways to be no quest: a record without fields, a known region with an unknown name, and
    // a region that is a number where text belongs.
    for (const engine::Json& quest :
         {engine::Json::object(), engine::Json{{"region", "Kuftal Cave"}, {"name", "No Such Cave"}},
          engine::Json{{"region", 7}, {"name", "Kuftal Cave"}}}) {
        SCOPED_TRACE(quest.dump());
        // Set up anew in each round, because the load of the round before has taken the hero off
        // the quest.
        world().heroList = {hire(1, "Ada", "Marauder")};
        world().heroList[0]->onQuest = true;
        engine::Json saved = game().createSaveTable();
        // Put in by hand, since the world has no quest and createSaveTable therefore wrote none.
        saved["quest"] = quest;
        game().loadGame(saved);
        EXPECT_EQ(world().currentQuest, nullptr);
        EXPECT_FALSE(world().heroList[0]->onQuest);
    }
}

TEST_F(SaveLoad, ASavedQuestComesBackWithItsHeroesStillOnIt) {
    startPastRow14();
    world().heroList = {hire(1, "Ada", "Marauder"), hire(2, "Bram", "Cleric")};
    world().currentQuest =
        std::make_shared<game::QuestMap>("Kuftal Cave", "Kuftal Cave", std::vector<int>{1}, &world());
    // Marked by hand, so that the record holds both the quest and a hero who is away on it; Bram
    // stays unmarked.
    world().heroList[0]->onQuest = true;
    const engine::Json saved = game().createSaveTable();
    ASSERT_TRUE(saved.contains("quest"));
    // Cleared first, so that the quest found after the load can only have come from the record.
    world().currentQuest.reset();
    game().loadGame(saved);
    ASSERT_NE(world().currentQuest, nullptr);
    EXPECT_TRUE(world().heroList[0]->onQuest) << "heroes of a saved quest are not put back to rest";
    EXPECT_EQ(engine::dumpJson(world().currentQuest->getSaveData()), engine::dumpJson(saved["quest"]));
}

TEST_F(SaveLoad, MigrationsRaiseAnOldSaveToTheCurrentLevelWithoutMarkingDirty) {
    startPastRow14();
    engine::Json saved = game().createSaveTable();
    // A save without this field counts as level 0, the lowest, which is what the check after the
    // load confirms.
    saved.erase("migrationVersion");
    game().loadGame(saved);
    EXPECT_EQ(game().migrationVersion, 0);
    // Reset between the load and the migration, so that a mark found afterwards would have to come
    // from the migration itself.
    game().saveDirty = false;
    game::MigrationService migrations;
    migrations.migrateData(game());
    EXPECT_EQ(game().migrationVersion, game::MigrationService::currentVersion);
    EXPECT_FALSE(migrations.currentMigrationNumber.has_value());
    EXPECT_FALSE(game().saveDirty);
}

TEST_F(SaveLoad, MigrationsOfASaveAtOrAboveTheCurrentLevelRunNoStep) {
    startPastRow14();
    // Kept unchanged as the pattern; each round edits its own copy, so one level can't leak into
    // the next.
    const engine::Json good = game().createSaveTable();
    // The top of the range once wrapped round to the most negative level and ran two billion steps.
    for (const int64_t level :
         {int64_t(game::MigrationService::currentVersion),
          int64_t(game::MigrationService::currentVersion) + 1, int64_t(std::numeric_limits<int>::max())}) {
        SCOPED_TRACE(level);
        engine::Json saved = good;
        saved["migrationVersion"] = level;
        game().loadGame(saved);
        game::MigrationService migrations;
        migrations.migrateData(game());
        // A level above the current one is not kept: after the load and the migration, current + 1
        // and the largest int both stand at the current version.
        EXPECT_EQ(game().migrationVersion, game::MigrationService::currentVersion);
        EXPECT_FALSE(migrations.currentMigrationNumber.has_value());
    }
}

TEST_F(SaveLoad, ANewGameHasItsStartingPlayerAndCustomers) {
    startGame();
    const auto& p = *world().player;
    EXPECT_EQ(p.gold, 2000);
    for (const char* name : {"Iron Ore", "Ashe Log", "Hempen Thread", "Thick Hide"}) {
        // Must stop the test if the name is missing, as at() in the next line would throw.
        ASSERT_TRUE(p.resourceList.count(name)) << name;
        EXPECT_EQ(p.resourceList.at(name)->amount, 100) << name;
    }
    for (const auto& slot : p.sellList)
        EXPECT_EQ(slot, nullptr);
    std::vector<std::string> names;
    for (const auto& c : world().customerList)
        names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Renault", "Boris", "Sophia", "Elzar", "Arthur", "Metzen",
                                               "Reeve", "Igrit"}));
    EXPECT_TRUE(world().heroList.empty());
    EXPECT_TRUE(world().crafterList.empty());
    EXPECT_TRUE(world().workerList.empty());
    EXPECT_TRUE(world().firstQuest);
    // A new game begins at the current level, so a save made from it has no migration steps to go
    // through.
    EXPECT_EQ(game().migrationVersion, game::MigrationService::currentVersion);
}

// ---- The save tick ------------------------------------------------------------------------------

TEST_F(SaveLoad, OneTimelineOfSavesBackupsAndTheVersionFile) {
    // Started without the row 14 mark, because the first stretch shows that the save is held back
    // until then.
    startGame();
    game().setDirty();
    rt->advance(2000);
    EXPECT_FALSE(engine::Files::exists(doc(FileSaveService::SAVE_FILE_NAME))) << "nothing before row 14";
    // The mark has to survive the refusal. Once row 14 is set below, the next tick saves without a
    // second setDirty.
    EXPECT_TRUE(game().saveDirty);

    game().tutorialViewed[14] = 1;
    {
        // Captures the console for this one tick; the block ends the capture before the timeline
        // goes on.
        engine::ConsoleCapture console;
        tick();
        EXPECT_TRUE(console.contains("game saved\t"));
    }
    EXPECT_TRUE(engine::Files::exists(doc(FileSaveService::SAVE_FILE_NAME)));
    EXPECT_TRUE(engine::Files::exists(doc(FileSaveService::VERSION_FILE)));
    EXPECT_FALSE(game().saveDirty);
    EXPECT_FALSE(engine::Files::exists(doc(FileSaveService::BACKUP_SAVE_FILE_NAME)));
    auto version = readDoc(FileSaveService::VERSION_FILE);
    ASSERT_TRUE(version);
    EXPECT_EQ((*version)["save"], 1);

    // The version file is written once a run: removed, it stays away.
    engine::Files::remove(doc(FileSaveService::VERSION_FILE));

    // Two minutes after start: a save, still no backup.
    rt->advance(120000 - rt->core().millis());
    game().setDirty();
    tick();
    EXPECT_FALSE(engine::Files::exists(doc(FileSaveService::BACKUP_SAVE_FILE_NAME)));

    // Three minutes after start: the first save then also writes the backup.
    rt->advance(180000 - rt->core().millis());
    game().setDirty();
    tick();
    EXPECT_TRUE(engine::Files::exists(doc(FileSaveService::BACKUP_SAVE_FILE_NAME)));
    // Read after the tick, so it is no earlier than the write itself. Fifteen minutes counted from
    // here have then surely passed since that backup.
    const double firstBackup = rt->core().millis();

    // Not again for 15 minutes, however often the game saves.
    engine::Files::remove(doc(FileSaveService::BACKUP_SAVE_FILE_NAME));
    // Fourteen rounds of 60 seconds and a 500 ms tick make 847 seconds, which stays short of the
    // 900 that must pass. The advance after the loop covers the remaining 53.
    for (int minute = 1; minute < 15; ++minute) {
        rt->advance(60000);
        game().setDirty();
        tick();
    }
    EXPECT_FALSE(engine::Files::exists(doc(FileSaveService::BACKUP_SAVE_FILE_NAME)));
    rt->advance(firstBackup + 900000 - rt->core().millis());
    game().setDirty();
    tick();
    EXPECT_TRUE(engine::Files::exists(doc(FileSaveService::BACKUP_SAVE_FILE_NAME)));
    EXPECT_FALSE(engine::Files::exists(doc(FileSaveService::VERSION_FILE)));

    // A change of silver reaches the file at once, without a tick.
    const int64_t silver = world().player->silver;
    world().player->addSilver(7);
    auto saved = readDoc(FileSaveService::SAVE_FILE_NAME);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["player"]["silver"], silver + 7);
}

// ---- Failed writes ------------------------------------------------------------------------------

struct FailureCase {
    // Becomes the end of the test's name, so it may hold just letters and digits, and is printed
    // when a check fails.
    const char* what;
    // The step of a file write that the hook makes fail in this case.
    engine::Files::Step step;
};

class FailedWrite : public SaveLoad, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedWrite, KeepsTheOldFileAndTheDirtyMarkAndNoBackupFollows) {
    startPastRow14();
    world().player->gold = 1111;
    game().setDirty();
    tick();
    // Kept as the exact text, so that the comparison after the failed save would show even a
    // partly written file.
    const auto before = engine::Files::readText(doc(FileSaveService::SAVE_FILE_NAME));
    ASSERT_TRUE(before);

    rt->advance(200000); // past the first backup's time
    const auto step = GetParam().step;
    // The hook looks at the step alone and ignores the path, so it would stop a backup as well as
    // the main file. It holds its own copy of the step.
    engine::Files::setFailureHook([step](engine::Files::Step s, const std::string&) { return s == step; });
    world().player->gold = 2222;
    game().setDirty();
    {
        engine::ConsoleCapture console;
        tick();
        EXPECT_TRUE(console.contains("game not saved")) << GetParam().what;
    }
    // The three checks belong together: the mark stays so the save is retried, the old text stays
    // so the player loses nothing, and the backup stays away although its time has come, because
    // it follows a successful save.
    EXPECT_TRUE(game().saveDirty) << GetParam().what;
    EXPECT_EQ(engine::Files::readText(doc(FileSaveService::SAVE_FILE_NAME)), before) << GetParam().what;
    EXPECT_FALSE(engine::Files::exists(doc(FileSaveService::BACKUP_SAVE_FILE_NAME))) << GetParam().what;

    // The next tick tries again and succeeds once the disk takes it.
    engine::Files::setFailureHook({});
    // There is no setDirty here: the mark left by the failed save is enough to bring about the new
    // attempt. The backup, due since the third minute, is written along with it.
    tick();
    EXPECT_FALSE(game().saveDirty);
    auto saved = readDoc(FileSaveService::SAVE_FILE_NAME);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["player"]["gold"], 2222);
    EXPECT_TRUE(engine::Files::exists(doc(FileSaveService::BACKUP_SAVE_FILE_NAME)));
}

// The cases go from a failure before anything is written to one at the final rename, where the new
// text is complete but must still not count as saved.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailedWrite,
    testing::Values(FailureCase{"unwritableFolder", engine::Files::Step::CreateTemporary},
                    FailureCase{"fullDisk", engine::Files::Step::Write},
                    FailureCase{"syncRefused", engine::Files::Step::Sync},
                    FailureCase{"renameRefused", engine::Files::Step::Rename}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

TEST_F(SaveLoad, AFailedBackupWriteIsTriedAgainWithTheNextSave) {
    startPastRow14();
    rt->advance(200000);
    // Fails just those writes whose path contains the backup's name, so the main file goes
    // through. Searching within the path means that the folder in front of the name does not
    // matter.
    engine::Files::setFailureHook([](engine::Files::Step s, const std::string& path) {
        return s == engine::Files::Step::Write &&
               path.find(FileSaveService::BACKUP_SAVE_FILE_NAME) != std::string::npos;
    });
    game().setDirty();
    tick();
    EXPECT_FALSE(game().saveDirty) << "the main file was written";
    EXPECT_FALSE(engine::Files::exists(doc(FileSaveService::BACKUP_SAVE_FILE_NAME)));
    engine::Files::setFailureHook({});
    // Needed this time, as the main file was written and the mark is gone. The backup then appears
    // at once and not 15 minutes later, so the failed attempt did not count as a backup.
    game().setDirty();
    tick();
    EXPECT_TRUE(engine::Files::exists(doc(FileSaveService::BACKUP_SAVE_FILE_NAME)));
}

// ---- The load at start-up and its fallbacks ------------------------------------------------------

struct LoadCase {
    // Used as the end of the test's name, so letters and digits only.
    const char* name;
    const char* version; // nullptr: no file
    const char* main;    // "GOOD": a save with 1234 gold, "BACKUP": one with 777 gold
    const char* backup;
    int64_t gold; // 2000 is a new game
    // Text that the console must contain after the start; absentLines holds text that must not
    // appear there.
    std::vector<std::string> lines;
    std::vector<std::string> absentLines;
};

class LoadFallback : public SaveLoad, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFallback, TakesTheRightRecordAndSaysWhy) {
    const auto& c = GetParam();
    // Both records are taken from a running game and differ in gold, so the amount found after the
    // restart tells which of them was used.
    startPastRow14();
    world().player->gold = 1234;
    const std::string good = engine::dumpJson(game().createSaveTable());
    world().player->gold = 777;
    const std::string backup = engine::dumpJson(game().createSaveTable());
    stopGame();
    // Makes a game without starting it, which leaves room to put the files in place before
    // app->start() reads them.
    makeGame();
    // Turns the key words of the table into file contents and passes other text through as it is.
    // TRUNCATED is the first half of the good record, whose outer brace is never closed, so it
    // can't be decoded.
    auto content = [&](const char* text) -> std::string {
        if (std::string(text) == "GOOD") return good;
        if (std::string(text) == "BACKUP") return backup;
        if (std::string(text) == "TRUNCATED") return good.substr(0, good.size() / 2);
        return text;
    };
    // A null entry writes no file at all, which is a different case from a file with unusable
    // text.
    if (c.version) engine::Files::writeText(doc(FileSaveService::VERSION_FILE), c.version);
    if (c.main) engine::Files::writeText(doc(FileSaveService::SAVE_FILE_NAME), content(c.main));
    if (c.backup) engine::Files::writeText(doc(FileSaveService::BACKUP_SAVE_FILE_NAME), content(c.backup));
    // Read after the files are in place. Without a backup file this is nullopt, so the comparison
    // at the end also shows that the start creates none.
    const auto backupBefore = engine::Files::readText(doc(FileSaveService::BACKUP_SAVE_FILE_NAME));
    // Has to exist before the start, since the messages in question are printed while the files
    // are loaded.
    engine::ConsoleCapture console;
    app->start();
    rt->advance(2000);
    ASSERT_TRUE(world().player);
    EXPECT_EQ(world().player->gold, c.gold);
    EXPECT_EQ(world().customerList.size(), 8u);
    for (const auto& line : c.lines)
        EXPECT_TRUE(console.contains(line)) << line;
    for (const auto& line : c.absentLines)
        EXPECT_FALSE(console.contains(line)) << line;
    EXPECT_EQ(engine::Files::readText(doc(FileSaveService::BACKUP_SAVE_FILE_NAME)), backupBefore)
        << "the start-up never touches the backup";
}

// Stands apart from the table because one case must print it and others must not.
const char* INCOMPATIBLE = "warning: Save file was incompatible with current game, skipping";

// An absent or undecodable version file does not hold back the save, but a version of 2 leads to a
// new game even with a good save and a good backup. The backup is tried when the main file is
// there but can't be decoded or has the wrong shape, and the console then says true or false for
// whether it could be used. With no backup file that line is missing, and the player gets a new
// game with 2000 gold.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadFallback,
    testing::Values(
        LoadCase{"good",
                 nullptr,
                 "GOOD",
                 nullptr,
                 1234,
                 {},
                 {"No Save Files Found", "Decode failed", "used backup"}},
        LoadCase{"version1", R"({"app":0.07,"save":1})", "GOOD", nullptr, 1234, {}, {INCOMPATIBLE}},
        LoadCase{"otherVersion",
                 R"({"app":0.07,"save":2})",
                 "GOOD",
                 "BACKUP",
                 2000,
                 {INCOMPATIBLE},
                 {"used backup"}},
        LoadCase{"badVersionFile", "{not json", "GOOD", nullptr, 1234, {}, {INCOMPATIBLE}},
        LoadCase{"noSave", nullptr, nullptr, nullptr, 2000, {"No Save Files Found"}, {}},
        LoadCase{"truncatedWithBackup",
                 nullptr,
                 "TRUNCATED",
                 "BACKUP",
                 777,
                 {"Decode failed at ", "used backup\ttrue"},
                 {}},
        LoadCase{
            "truncatedNoBackup", nullptr, "TRUNCATED", nullptr, 2000, {"Decode failed at "}, {"used backup"}},
        LoadCase{"bothTruncated",
                 nullptr,
                 "TRUNCATED",
                 "TRUNCATED",
                 2000,
                 {"Decode failed at ", "used backup\tfalse"},
                 {}},
        LoadCase{"listNotRecord",
                 nullptr,
                 "[1,2,3]",
                 "BACKUP",
                 777,
                 {"Save file could not be used", "used backup\ttrue"},
                 {}},
        LoadCase{"playerNotRecord",
                 nullptr,
                 R"({"player":5})",
                 nullptr,
                 2000,
                 {"Save file could not be used"},
                 {}},
        LoadCase{"heroesNotList",
                 nullptr,
                 R"({"player":{},"hero":{"a":1},"crafter":[],"worker":[],"customer":[]})",
                 "BACKUP",
                 777,
                 {"Save file damaged: hero is not a list", "used backup\ttrue"},
                 {}},
        LoadCase{"wrongShapeBoth", nullptr, R"("text")", R"({"hero":[]})", 2000, {"used backup\tfalse"}, {}},
        LoadCase{"noRosters",
                 nullptr,
                 R"({"player":{"gold":5}})",
                 "BACKUP",
                 777,
                 {"Save file could not be used: the save has no hero list", "used backup\ttrue"},
                 {}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(SaveLoad, ARestartComesBackToTheSavedGameAndItsLevel) {
    startPastRow14();
    world().heroList = {hire(1, "Ada", "Marauder")};
    world().player->gold = 3030;
    engine::Json saved = game().createSaveTable();
    // Makes it a save without a level, which a load takes as 0. The level of 1 found below shows
    // that the start-up runs the migrations by itself.
    saved.erase("migrationVersion");
    stopGame();
    makeGame();
    engine::Files::writeText(doc(FileSaveService::SAVE_FILE_NAME), engine::dumpJson(saved));
    app->start();
    // Gives the first scene change time to finish, so that the scene name below is that of the
    // screen the player ends up on.
    rt->advance(300);
    EXPECT_EQ(world().player->gold, 3030);
    ASSERT_EQ(world().heroList.size(), 1u);
    EXPECT_EQ(world().heroList[0]->name, "Ada");
    EXPECT_EQ(game().migrationVersion, 1);
    EXPECT_TRUE(game().betaViewed);
    EXPECT_EQ(rt->core().scenes().currentName(), "MainMenu");
}

// ---- Options ------------------------------------------------------------------------------------

struct OptionsCase {
    const char* name;
    const char* file; // nullptr: no file
    bool playMusic;
    bool notifications;
    // Speed and mod go together: 1 gives 1.2, 2 gives 0.9 and 3 gives 0.6, so a higher speed has a
    // smaller factor.
    int speed;
    double mod;
};

class OptionsLoad : public SaveLoad, public testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsLoad, ReadsEachCase) {
    const auto& c = GetParam();
    // Not startGame: the options are read during the start, so the file has to be there first.
    makeGame();
    if (c.file) engine::Files::writeText(doc(FileSaveService::OPTIONS_FILE_NAME), c.file);
    app->start();
    EXPECT_EQ(game().playMusic, c.playMusic);
    EXPECT_EQ(game().notifications, c.notifications);
    EXPECT_EQ(game().animationSpeed, c.speed);
    EXPECT_DOUBLE_EQ(game().animationSpeedMod, c.mod);
}

// With no file or an undecodable one the defaults hold: both switches on and speed 2. An empty
// record does decode, and its absent fields then read as off and speed 1, not as the defaults. A
// speed of 7 is out of range and becomes 1, while the other two fields keep their values.
INSTANTIATE_TEST_SUITE_P(
    Files, OptionsLoad,
    testing::Values(OptionsCase{"noFile", nullptr, true, true, 2, 0.9},
                    OptionsCase{"undecodable", "{\"playMusic\":fal", true, true, 2, 0.9},
                    OptionsCase{"full", R"({"playMusic":true,"notifications":false,"animationSpeed":3})",
                                true, false, 3, 0.6},
                    OptionsCase{"emptyRecord", "{}", false, false, 1, 1.2},
                    OptionsCase{"speedOutOfRange",
                                R"({"playMusic":true,"notifications":true,"animationSpeed":7})", true, true,
                                1, 1.2}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

TEST_F(SaveLoad, ASessionIdInTheOptionsFileMovesToTheCredentialStore) {
    makeGame();
    engine::Files::writeText(
        doc(FileSaveService::OPTIONS_FILE_NAME),
        R"({"playMusic":true,"notifications":true,"animationSpeed":2,"_cloudSessionId":"s-42"})");
    app->start();
    // The start does three things with the id: it hands it to the game, puts it in the store and
    // writes the file again without it. The check on animationSpeed shows that the other options
    // survive that rewrite.
    EXPECT_EQ(game()._cloudSessionId, std::optional<std::string>("s-42"));
    EXPECT_EQ(engine::CredentialStore::instance().get(FileSaveService::CLOUD_SESSION_CREDENTIAL),
              std::optional<std::string>("s-42"));
    auto file = readDoc(FileSaveService::OPTIONS_FILE_NAME);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->contains("_cloudSessionId")) << "rewritten at once without the session";
    EXPECT_EQ((*file)["animationSpeed"], 2);
}

TEST_F(SaveLoad, SavedOptionsKeepTheSessionOutOfTheFile) {
    startGame();
    game()._cloudSessionId = "s-7";
    // Differs from the default of 2, so finding 3 after the restart proves that the file was read.
    game().animationSpeed = 3;
    ASSERT_TRUE(app->fileSaveService.saveOptions());
    auto file = readDoc(FileSaveService::OPTIONS_FILE_NAME);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->contains("_cloudSessionId"));
    // Compares the whole record, so any further key in the file would fail the test, not just the
    // session.
    EXPECT_EQ(*file, (engine::Json{{"playMusic", true}, {"notifications", true}, {"animationSpeed", 3}}));
    // The reference stays good over the restart below, because the fixture changes the store in
    // SetUp and TearDown and not in between.
    auto& store = engine::CredentialStore::instance();
    EXPECT_EQ(store.get(FileSaveService::CLOUD_SESSION_CREDENTIAL), std::optional<std::string>("s-7"));

    // The next start reads the session back from the store.
    stopGame();
    // The app is built on the runtime, so the runtime has to be made first.
    rt = std::make_unique<engine::Runtime>(options());
    app = std::make_unique<game::GameApp>(*rt);
    app->start();
    EXPECT_EQ(game()._cloudSessionId, std::optional<std::string>("s-7"));
    EXPECT_EQ(game().animationSpeed, 3);

    // Saving without a session removes the stored one. If it stayed, the next start would bring
    // back a session that the game had already given up.
    game()._cloudSessionId.reset();
    ASSERT_TRUE(app->fileSaveService.saveOptions());
    EXPECT_FALSE(store.get(FileSaveService::CLOUD_SESSION_CREDENTIAL).has_value());
}

} // namespace
