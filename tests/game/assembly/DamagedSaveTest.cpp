/*
 * Starts the whole game on deliberately broken save files and checks which record it loads, what
 * it says on the console and what it leaves on disk. A table holds one row for each kind of
 * damage. The parameterized test lets a first game make good files, has the row damage the copies
 * in memory, writes them to the folder of a second game, starts that game and compares it with the
 * row. The tests after the table follow failing saves, the save at the exit, leftover temporary
 * files and a credential store that refuses a session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "engine/system/Console.h"
#include "engine/system/CredentialStore.h"
#include "engine/system/Files.h"
#include "engine/system/MemoryCredentialStore.h"
#include "engine/system/Paths.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/assembly/FileSaveService.h"
#include "game/assembly/SaveFixture.h"
#include "game/economy/Player.h"
#include "game/ui/Toast.h"
#include "game/world/GameObject.h"

// Damaged save files through the whole start-up: the file layer, loadSaveData, the migration, the
// first tick and the first save. Each row damages a copy of a good save of its own making.

namespace {

using game::FileSaveService;
using gametest::doc;
namespace fs = std::filesystem;

// The files a row starts from: the good main save (4321 gold, hero Ada at level 16), the good
// backup (777 gold, Ada at 12) and no version file. A row damages them; none is no file.
struct Saves {
    // No value means no file; an empty string would be an empty file. The row changes these texts
    // in memory, and the test writes them to disk afterwards.
    std::optional<std::string> main, backup, version;
    std::map<std::string, std::string> more; // further files of the folder
    std::vector<std::string> folders;        // names made folders
};

// The test body asks this only to tell a new game from a loaded save. Main and backup are told
// apart by the gold, the hero level and the console lines of the row.
enum class Outcome { Main, Backup, NewGame };

// The gold and the level together show where each value came from: 2000 with level 16 is the main
// save whose gold was read as absent, 2000 with level 12 the same for the backup, and 2000 with no
// hero a new game.
struct DamagedSave {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(Saves&)> damage;
    Outcome outcome;
    // Expected in the running game after the load and, if the row saves, in the file that the
    // first tick writes.
    int64_t gold;
    int heroLevel;                      // of the first hero; 0: no hero
    std::vector<std::string> says = {}; // console lines of the start and the first ticks
    std::vector<std::string> neverSays = {};
    // Files afterwards and what they hold: "main", "backup", "version" or "more:NAME".
    std::map<std::string, std::string> kept = {};
    // When false, the main file's gold and the dirty flag are not checked; kept then says what
    // must still be on the disk.
    bool saves = true; // the first tick writes PlayerData.txt
};

// ---- Damages ---------------------------------------------------------------------------------------

engine::Json record(const std::string& text) {
    // The value is dereferenced unchecked, so the text must decode. That fits the good saves and
    // the files the game has just written, not a text already damaged.
    return *engine::parseJson(text).value;
}
std::string text(const engine::Json& r) {
    return engine::dumpJson(r);
}
// A change of the record, as text again.
std::function<void(Saves&)> mainRecord(const std::function<void(engine::Json&)>& change) {
    // The change is copied into the returned function, because the table keeps that function long
    // after this call. The main save must still be present when it runs.
    return [change](Saves& f) {
        auto r = record(*f.main);
        change(r);
        f.main = text(r);
    };
}
std::function<void(Saves&)> bothRecords(const std::function<void(engine::Json&)>& change) {
    return [change](Saves& f) {
        for (auto* file : {&f.main, &f.backup}) {
            auto r = record(**file);
            change(r);
            *file = text(r);
        }
    };
}
std::string randomBytes(std::size_t n) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 draw(25);
    std::string bytes(n, '\0');
    for (auto& b : bytes)
        b = char(draw() & 0xff);
    return bytes;
}
// nested(3) is [[[]]]. The depth counts the brackets on one side, so 70000 gives 140000
// characters.
std::string nested(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

const std::string V2 = R"({"app":0.07,"save":2})";
const char* INCOMPATIBLE = "warning: Save file was incompatible with current game, skipping";
constexpr std::size_t FIFTY_MB = 50u << 20;

const std::vector<DamagedSave>& rows() {
    using O = Outcome;
    // Built at the first call and kept, so later calls hand out the same rows. Designated
    // initializers must follow the order of the fields in DamagedSave, and a field left out takes
    // its default.
    static const std::vector<DamagedSave> table = {
        {.name = "good",
         .damage = [](Saves&) {},
         .outcome = O::Main,
         .gold = 4321,
         .heroLevel = 16,
         .neverSays = {"used backup", "Decode failed", "damaged"}},
        {.name = "truncatedHalf",
         .damage = [](Saves& f) { f.main->resize(f.main->size() / 2); },
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Decode failed at ", "used backup\ttrue"}},
        {.name = "truncatedOneByte",
         .damage = [](Saves& f) { f.main->pop_back(); },
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Decode failed at ", "used backup\ttrue"}},
        {.name = "truncatedNoBackup",
         .damage =
             [](Saves& f) {
                 // With no backup to turn to, a broken save ends in a new game. It is still not
                 // the case of no files at all, so that message must stay away.
                 f.main->resize(f.main->size() / 2);
                 f.backup.reset();
             },
         .outcome = O::NewGame,
         .gold = 2000,
         .heroLevel = 0,
         .says = {"Decode failed at "},
         .neverSays = {"used backup", "No Save Files Found"}},
        {.name = "randomBytes",
         .damage = [](Saves& f) { f.main = randomBytes(4096); },
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Decode failed at ", "used backup\ttrue"}},
        {.name = "arrayAtTop",
         .damage = [](Saves& f) { f.main = "[" + *f.main + "]"; },
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Save file could not be used: the save is not a record", "used backup\ttrue"}},
        {.name = "playerNotARecord",
         .damage = mainRecord([](engine::Json& r) { r["player"] = engine::Json::array(); }),
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Save file could not be used: the save has no player record", "used backup\ttrue"}},
        // The parser takes a leading byte-order mark, as editors write it: the save is whole.
        {.name = "byteOrderMark",
         .damage = [](Saves& f) { f.main = "\xEF\xBB\xBF" + *f.main; },
         .outcome = O::Main,
         .gold = 4321,
         .heroLevel = 16,
         .neverSays = {"used backup", "Decode failed"}},
        // 50 MB of spaces hold no record: undecodable, the backup loads.
        {.name = "fiftyMegabytesOfSpaces",
         .damage = [](Saves& f) { f.main = std::string(FIFTY_MB, ' '); },
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Decode failed at ", "used backup\ttrue"}},
        // A 50 MB text in a field the game does not know: the save loads, the next save drops it.
        {.name = "fiftyMegabyteText",
         .damage = mainRecord([](engine::Json& r) { r["note"] = std::string(FIFTY_MB, 'x'); }),
         .outcome = O::Main,
         .gold = 4321,
         .heroLevel = 16,
         .neverSays = {"used backup"}},
        {.name = "nested70000Deep",
         .damage =
             [](Saves& f) {
                 // The closing brace is cut off, the deep list added and the brace put back, so
                 // the text stays well formed and only its depth, 70000 against the limit of 512,
                 // makes the parser refuse it.
                 f.main = f.main->substr(0, f.main->size() - 1) + ",\"note\":" + nested(70000) + "}";
             },
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Decode failed at 0: nested deeper than 512 levels", "used backup\ttrue"}},
        {.name = "goldText",
         .damage = mainRecord([](engine::Json& r) { r["player"]["gold"] = "x"; }),
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Save file damaged: player gold is not a number", "used backup\ttrue"}},
        {.name = "purseWrongTypes",
         .damage = mainRecord([](engine::Json& r) {
             // Three wrong types at once, to see that one message names them all. The text "20"
             // looks like a number but is refused as well.
             r["player"]["silver"] = engine::Json::array();
             r["player"]["key"] = true;
             r["player"]["totalKeys"] = "20";
         }),
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Save file damaged: player silver is not a number; player key is not a number; player "
                  "totalKeys "
                  "is not a number",
                  "used backup\ttrue"}},
        // No better backup: the main save loads with the field read as absent (the new-game 2,000).
        {.name = "goldTextNoBackup",
         .damage =
             [](Saves& f) {
                 // mainRecord() returns a function, which is called on f at once. Level 16 beside
                 // 2000 gold shows that the hero was still taken from this save.
                 mainRecord([](engine::Json& r) { r["player"]["gold"] = "x"; })(f);
                 f.backup.reset();
             },
         .outcome = O::Main,
         .gold = 2000,
         .heroLevel = 16,
         .says = {"Save file damaged: player gold is not a number",
                  "WARNING: PlayerData.txt is loaded with these fields read as absent: player gold is not a "
                  "number"},
         .neverSays = {"used backup"}},
        // A roster of the wrong shape: the backup first; without one, the rest of the save loads.
        {.name = "heroesNotAList",
         .damage = mainRecord([](engine::Json& r) { r["hero"] = engine::Json::object(); }),
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Save file damaged: hero is not a list", "used backup\ttrue"}},
        {.name = "heroesNotAListNoBackup",
         .damage =
             [](Saves& f) {
                 mainRecord([](engine::Json& r) { r["hero"] = 5; })(f);
                 f.backup.reset();
             },
         .outcome = O::Main,
         .gold = 4321,
         .heroLevel = 0,
         .says = {"Save file damaged: hero is not a list",
                  "WARNING: PlayerData.txt is loaded with these fields read as absent: hero is not a list"},
         .neverSays = {"used backup"}},
        {.name = "tutorialMarksEmpty",
         .damage = mainRecord([](engine::Json& r) { r["tutorialViewed"] = engine::Json::array(); }),
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Save file damaged: tutorialViewed is not a list of 40 marks", "used backup\ttrue"}},
        // Loaded with the tutorial unseen, its save gate is closed: the damaged file stays as it was.
        {.name = "tutorialMarksEmptyNoBackup",
         .damage =
             [](Saves& f) {
                 // The test opens the gate at mark 14 only for a new game, not for a loaded save,
                 // so nothing is written here and the file must equal its damaged text.
                 mainRecord([](engine::Json& r) { r["tutorialViewed"] = engine::Json::array(); })(f);
                 f.backup.reset();
             },
         .outcome = O::Main,
         .gold = 4321,
         .heroLevel = 16,
         .says = {"WARNING: PlayerData.txt is loaded with these fields read as absent"},
         .kept = {{FileSaveService::SAVE_FILE_NAME, "main"}},
         .saves = false},
        {.name = "heroLevelText",
         .damage = mainRecord([](engine::Json& r) { r["hero"][0]["level"] = "x"; }),
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Save file damaged: hero 1 level is not a number", "used backup\ttrue"}},
        {.name = "heroClassNumber",
         .damage = mainRecord([](engine::Json& r) { r["hero"][0]["class"] = 3; }),
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Save file damaged: hero 1 class is not a text", "used backup\ttrue"}},
        // Both damaged: the newer main wins, the level read as absent (1).
        {.name = "heroLevelTextInBoth",
         .damage = bothRecords([](engine::Json& r) { r["hero"][0]["level"] = "x"; }),
         .outcome = O::Main,
         .gold = 4321,
         .heroLevel = 1,
         .says = {"used backup\tfalse",
                  "WARNING: PlayerData.txt is loaded with these fields read as absent"}},
        {.name = "missingMain",
         .damage = [](Saves& f) { f.main.reset(); },
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"Save file missing, trying the backup", "used backup\ttrue"},
         .neverSays = {"No Save Files Found"}},
        {.name = "missingMainDamagedBackup",
         .damage =
             [](Saves& f) {
                 // Even a damaged backup is better than a new game: Ada keeps level 12, and the
                 // unreadable gold falls back to 2000.
                 f.main.reset();
                 auto r = record(*f.backup);
                 r["player"]["gold"] = "x";
                 f.backup = text(r);
             },
         .outcome = O::Backup,
         .gold = 2000,
         .heroLevel = 12,
         .says = {"used backup\ttrue",
                  "WARNING: PlayerData.bak.txt is loaded with these fields read as absent"}},
        {.name = "missingBackup",
         .damage = [](Saves& f) { f.backup.reset(); },
         .outcome = O::Main,
         .gold = 4321,
         .heroLevel = 16,
         .neverSays = {"used backup"}},
        {.name = "neither",
         .damage =
             [](Saves& f) {
                 f.main.reset();
                 f.backup.reset();
             },
         .outcome = O::NewGame,
         .gold = 2000,
         .heroLevel = 0,
         .says = {"No Save Files Found"}},
        // Another version's files are set aside before the new game's first save.
        {.name = "newerVersion",
         .damage = [](Saves& f) { f.version = V2; },
         .outcome = O::NewGame,
         .gold = 2000,
         .heroLevel = 0,
         .says = {INCOMPATIBLE,
                  "Save files of another version set aside: PlayerData.txt -> PlayerData.v2.txt, "
                  "PlayerData.bak.txt -> PlayerData.bak.v2.txt, version.vx -> version.v2.vx"},
         .kept = {{"PlayerData.v2.txt", "main"},
                  {"PlayerData.bak.v2.txt", "backup"},
                  {"version.v2.vx", "version"}}},
        {.name = "newerVersionSetAsideBefore",
         .damage =
             [](Saves& f) {
                 // The name PlayerData.v2.txt is taken, so the main save goes to v2-2. The version
                 // file gets the same suffix though version.v2.vx is free, which keeps the files
                 // of one set together by name.
                 f.version = V2;
                 f.more["PlayerData.v2.txt"] = "earlier";
             },
         .outcome = O::NewGame,
         .gold = 2000,
         .heroLevel = 0,
         .says = {"PlayerData.txt -> PlayerData.v2-2.txt"},
         .kept = {{"PlayerData.v2.txt", "more:PlayerData.v2.txt"},
                  {"PlayerData.v2-2.txt", "main"},
                  {"version.v2-2.vx", "version"}}},
        {.name = "olderVersion",
         .damage = [](Saves& f) { f.version = R"({"app":0.05,"save":0})"; },
         .outcome = O::NewGame,
         .gold = 2000,
         .heroLevel = 0,
         .says = {INCOMPATIBLE, "PlayerData.txt -> PlayerData.v0.txt"},
         .kept = {{"PlayerData.v0.txt", "main"}}},
        {.name = "versionOutOfRange",
         .damage = [](Saves& f) { f.version = R"({"app":0.07,"save":1e300})"; },
         .outcome = O::NewGame,
         .gold = 2000,
         .heroLevel = 0,
         .says = {INCOMPATIBLE, "PlayerData.txt -> PlayerData.vunknown.txt"},
         .kept = {{"PlayerData.vunknown.txt", "main"}}},
        {.name = "versionNotWhole",
         .damage = [](Saves& f) { f.version = R"({"app":0.07,"save":1.5})"; },
         .outcome = O::NewGame,
         .gold = 2000,
         .heroLevel = 0,
         .says = {INCOMPATIBLE},
         .kept = {{"PlayerData.vunknown.txt", "main"}}},
        // The save can be neither read nor written: the backup loads, every save fails and says so.
        {.name = "saveIsAFolder",
         .damage =
             [](Saves& f) {
                 // The folder takes the name of the save, so the game can neither read nor write
                 // it. The backup is the only copy left and must come through the failed saves
                 // unchanged.
                 f.main.reset();
                 f.folders.push_back(FileSaveService::SAVE_FILE_NAME);
             },
         .outcome = O::Backup,
         .gold = 777,
         .heroLevel = 12,
         .says = {"WARNING: could not read PlayerData.txt", "used backup\ttrue",
                  "WARNING: game not saved to PlayerData.txt"},
         .kept = {{FileSaveService::BACKUP_SAVE_FILE_NAME, "backup"}},
         .saves = false},
    };
    return table;
}

// GoogleTest finds this by the row's type and prints the name in place of a dump of the object's
// bytes.
void PrintTo(const DamagedSave& row, std::ostream* out) {
    *out << row.name;
}

class DamagedSaves : public gametest::SaveFixture, public testing::WithParamInterface<DamagedSave> {
protected:
    // The good save and its backup, made by a running game past the first-run tutorial.
    Saves goodFiles() {
        startGame();
        auto& w = app->world;
        // Marks start at 1, so the entry at 0 is left alone. Mark 14 is among them, the one that
        // opens the save gate.
        for (int row = 1; row <= game::GameObject::TUTORIAL_ROWS; ++row)
            w.Game->tutorialViewed[std::size_t(row)] = 1;
        // The list is replaced, not extended, so a row can rely on Ada being the hero at index 0.
        w.heroList = {std::make_shared<game::Hero>(
            engine::Json{{"heroID", 1}, {"name", "Ada"}, {"class", "Marauder"}, {"level", 16}}, &w)};
        w.player->gold = 4321;
        Saves f;
        // The table is made from the world as it is now, so the main text must be taken before the
        // gold and level change for the backup.
        f.main = engine::dumpJson(w.Game->createSaveTable(), 1);
        w.player->gold = 777;
        w.heroList[0]->level = 12;
        f.backup = engine::dumpJson(w.Game->createSaveTable(), 1);
        stopGame();
        return f;
    }
};

TEST_P(DamagedSaves, LoadTheBestRecordSayWhyAndKeepWhatTheyCan) {
    const auto& row = GetParam();
    Saves files = goodFiles();
    // Measured before the damage, as a truncated save would set the size limit below too low.
    const std::size_t goodSize = files.main->size();
    row.damage(files);

    // The game is made but not started, so the damaged files can be put in its folder before the
    // load reads them.
    makeGame();
    std::size_t largestInput = goodSize; // a new game's save is no larger than the good one
    const auto put = [&](const std::string& name, const std::optional<std::string>& content) {
        if (!content) return;
        ASSERT_TRUE(engine::Files::writeText(doc(name), *content)) << name;
        largestInput = std::max(largestInput, content->size());
    };
    for (const auto& folder : files.folders)
        fs::create_directories(doc(folder));
    put(FileSaveService::SAVE_FILE_NAME, files.main);
    put(FileSaveService::BACKUP_SAVE_FILE_NAME, files.backup);
    put(FileSaveService::VERSION_FILE, files.version);
    for (const auto& [name, content] : files.more)
        put(name, content);

    engine::ConsoleCapture console;
    app->start();
    rt->core().dispatchSystem("applicationStart");
    rt->advance(engine::Runtime::FRAME_MS);

    auto& w = app->world;
    ASSERT_TRUE(w.player);
    EXPECT_EQ(w.player->gold, row.gold);
    if (row.heroLevel) {
        ASSERT_EQ(w.heroList.size(), 1u);
        EXPECT_EQ(w.heroList[0]->level, row.heroLevel);
    } else {
        EXPECT_TRUE(w.heroList.empty()) << "a new game";
    }
    EXPECT_EQ(w.customerList.size(), 8u);
    const bool loaded = row.outcome != Outcome::NewGame;

    // The first ticks and the first save; a new game's player plays past the tutorial's gate first.
    if (!loaded) w.Game->tutorialViewed[14] = 1;
    // Asks for a save; the second that follows gives the ticks time to try it. The console is read
    // only afterwards, because lines such as "game not saved" come from these tries.
    w.Game->setDirty();
    rt->advance(1000);
    for (const auto& line : row.says)
        EXPECT_TRUE(console.contains(line)) << line;
    for (const auto& line : row.neverSays)
        EXPECT_FALSE(console.contains(line)) << line;

    const auto mainAfter = engine::Files::readText(doc(FileSaveService::SAVE_FILE_NAME));
    if (row.saves) {
        ASSERT_TRUE(mainAfter) << "the first tick saved";
        // The file must decode again and hold the gold the game runs with. In goldTextNoBackup the
        // text "x" has thus become the number 2000.
        EXPECT_EQ(record(*mainAfter)["player"]["gold"], row.gold);
        EXPECT_FALSE(w.Game->saveDirty);
    }
    // Turns a short name of the row into the text after the damage, which is what was put on the
    // disk. For "more:PlayerData.v2.txt" the first five characters are cut off and the rest is
    // looked up; at() throws on an unknown name.
    const auto source = [&](const std::string& what) -> std::optional<std::string> {
        if (what == "main") return files.main;
        if (what == "backup") return files.backup;
        if (what == "version") return files.version;
        return files.more.at(what.substr(5));
    };
    for (const auto& [name, what] : row.kept)
        EXPECT_EQ(engine::Files::readText(doc(name)), source(what)) << name << " holds the " << what;
    // No file may grow past four times the largest input. For the row of 50 MB of spaces that is
    // 209,715,200 bytes. Folders are passed over, since saveIsAFolder leaves one here.
    for (const auto& entry : fs::directory_iterator(engine::Paths::documentsDir())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_LE(entry.file_size(), 4 * largestInput) << entry.path().filename() << " grew";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedSaves, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<DamagedSave>& info) {
                             return std::string(info.param.name);
                         });

// ---- Around the table ------------------------------------------------------------------------------

class SaveRuns : public gametest::SaveFixture {};

// Two failures in a row bring up the toast, and later ones in the same run stay silent on screen
// while the game keeps trying at each tick.
TEST_F(SaveRuns, SavingThatFailsIsToldOnceARunAndTriedEveryTick) {
    startPastRow14();
    auto& game = *app->world.Game;
    auto& toast = *app->errorMessage;
    engine::Files::setFailureHook(
        [](engine::Files::Step s, const std::string&) { return s == engine::Files::Step::Write; });
    engine::ConsoleCapture console;
    game.setDirty();
    tick();
    EXPECT_FALSE(toast.displayingMessage) << "one failure may pass at the next try";
    tick();
    ASSERT_TRUE(toast.displayingMessage) << "the second failure in a row is told";
    EXPECT_EQ(toast.text()->text(), "Saving failed");
    rt->advance(game::Toast::SHOW_TIME + game::Toast::FADE_TIME + 500);
    EXPECT_FALSE(toast.displayingMessage);
    for (int i = 0; i < 10; ++i)
        tick();
    EXPECT_FALSE(toast.displayingMessage) << "once a run";
    const auto reasons =
        std::count_if(console.lines().begin(), console.lines().end(), [](const std::string& l) {
            return l.find("game not saved to PlayerData.txt") != std::string::npos;
        });
    // The two ticks before the toast and the ten after it make 12; at least two more tries fall in
    // the time the toast was up.
    EXPECT_GE(reasons, 14) << "the console keeps the reason of every try";
    // A failed save leaves the flag set, and that is what makes the next tick try again.
    EXPECT_TRUE(game.saveDirty);

    // The disk takes it again: the next tick saves as before.
    engine::Files::setFailureHook({});
    // No setDirty() here: the flag is still up from the failures, and the save takes the gold as
    // it is now, not as it was at the first try.
    app->world.player->gold = 4444;
    tick();
    EXPECT_FALSE(game.saveDirty);
    auto saved = engine::parseJson(*engine::Files::readText(doc(FileSaveService::SAVE_FILE_NAME)));
    EXPECT_EQ((*saved.value)["player"]["gold"], 4444);
    EXPECT_EQ(app->fileSaveService.failedSavesInARow, 0);
}

// Three rounds of one failure and one success make three failures in all, but no two in a row, so
// a counter that did not go back to zero would show the toast.
TEST_F(SaveRuns, AFailureThatPassesAtTheNextTryIsNotToldAtAll) {
    startPastRow14();
    for (int round = 0; round < 3; ++round) {
        bool failOnce = true;
        engine::Files::setFailureHook([&failOnce](engine::Files::Step s, const std::string&) {
            // Other steps pass and do not use up the one failure, so it lands on the write itself.
            const bool fail = failOnce && s == engine::Files::Step::Write;
            if (fail) failOnce = false;
            return fail;
        });
        app->world.Game->setDirty();
        tick();
        tick();
        EXPECT_FALSE(app->world.Game->saveDirty);
    }
    EXPECT_FALSE(app->errorMessage->displayingMessage);
    EXPECT_FALSE(app->fileSaveService.failureShown);
}

TEST_F(SaveRuns, TheExitSavesWhenASaveIsDue) {
    startPastRow14();
    auto& game = *app->world.Game;
    app->world.player->gold = 5151;
    game.setDirty();
    // Before any tick: only the exit can keep the change.
    rt->core().dispatchSystem("applicationExit");
    EXPECT_FALSE(game.saveDirty);
    auto saved = engine::parseJson(*engine::Files::readText(doc(FileSaveService::SAVE_FILE_NAME)));
    EXPECT_EQ((*saved.value)["player"]["gold"], 5151);

    // Before the tutorial's gate nothing is saved, at the exit as on the tick.
    stopGame();
    // A fresh game with the tutorial unseen. It must also begin in an empty folder, or the file
    // saved above would still be found at the end.
    startGame();
    app->world.Game->setDirty();
    rt->core().dispatchSystem("applicationExit");
    EXPECT_TRUE(app->world.Game->saveDirty);
    EXPECT_FALSE(engine::Files::exists(doc(FileSaveService::SAVE_FILE_NAME)));
}

TEST_F(SaveRuns, StaleTemporariesAreSweptBeforeTheLoad) {
    makeGame();
    // A writer long dead (no process has id 0x7ffffffe) and one of this very process, still alive.
    const std::string dead = ".PlayerData.txt.tmp-2147483646-1";
    // The number after tmp- is the process id of the writer. This process is running, so its file
    // counts as still in use.
    const std::string alive = ".PlayerData.txt.tmp-" + std::to_string(::getpid()) + "-1";
    for (const auto& name : {dead, alive, std::string("notes.tmp-1-1")})
        ASSERT_TRUE(engine::Files::writeText(doc(name), "{"));
    engine::ConsoleCapture console;
    app->start();
    EXPECT_TRUE(console.contains("removed 1 stale temporary file"));
    EXPECT_FALSE(engine::Files::exists(doc(dead)));
    EXPECT_TRUE(engine::Files::exists(doc(alive))) << "its writer still runs";
    EXPECT_TRUE(engine::Files::exists(doc("notes.tmp-1-1"))) << "not of the writer's pattern";
}

// A credential store that refuses every secret, as a full disk or a locked file would.
class RefusingStore : public engine::MemoryCredentialStore {
public:
    // Only storing fails; the rest is inherited, so a session is missing from the store because it
    // was refused.
    bool set(const std::string&, const std::string&) override { return false; }
};

TEST_F(SaveRuns, ASessionTheStoreRefusesIsKeptForTheRunAndNeverWrittenToTheOptions) {
    // Installed before the game is made, so that the start already meets the refusing store.
    engine::CredentialStore::setInstance(std::make_unique<RefusingStore>());
    makeGame();
    // An options file that still holds the session itself. The start takes it out, tries to store
    // it, and must then keep it in memory, the only place left.
    ASSERT_TRUE(engine::Files::writeText(
        doc(FileSaveService::OPTIONS_FILE_NAME),
        R"({"playMusic":true,"notifications":true,"animationSpeed":2,"_cloudSessionId":"s-secret-42"})"));
    engine::ConsoleCapture console;
    app->start();
    EXPECT_EQ(app->world.Game->_cloudSessionId, std::optional<std::string>("s-secret-42"))
        << "kept for the run";
    EXPECT_TRUE(
        console.contains("WARNING: the cloud session could not be stored; it is kept for this run only"));
    for (const auto& line : console.lines())
        EXPECT_EQ(line.find("s-secret-42"), std::string::npos) << line;
    const auto options = engine::Files::readText(doc(FileSaveService::OPTIONS_FILE_NAME));
    ASSERT_TRUE(options);
    EXPECT_EQ(options->find("s-secret"), std::string::npos) << "the old layout's session left the file";

    // A later session must not reach the file either, although saveOptions() succeeds. The search
    // for s-secret covers both values, 42 and 43.
    app->world.Game->_cloudSessionId = "s-secret-43";
    EXPECT_TRUE(app->fileSaveService.saveOptions());
    EXPECT_EQ(engine::Files::readText(doc(FileSaveService::OPTIONS_FILE_NAME))->find("s-secret"),
              std::string::npos);
}

} // namespace
