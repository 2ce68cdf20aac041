/*
 * Each case takes the save table of a freshly started game, patches bad numbers into its JSON, and
 * starts a second game from that text. One test body serves the whole table: a row brings its
 * patches as JSON text and its own check as a callback, run on the loaded world. Afterwards a
 * forced save is measured against the text that was loaded. The order matters: the table is taken
 * before the first game stops, and the patched file is in place before the second one starts,
 * because loading is part of the start-up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/system/Files.h"
#include "engine/system/Paths.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/adventure/QuestMap.h"
#include "game/assembly/FileSaveService.h"
#include "game/base/RecordFields.h"
#include "game/content/HeroClassData.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"

// Saves holding numbers out of range and quest runs of absurd size, through the real load path:
// the files in the data folder, the start-up, the first ticks and the first save.

namespace {

using engine::Json;
using game::FileSaveService;

std::string doc(const std::string& name) {
    return engine::Paths::pathFor(name, engine::Paths::Base::Documents);
}

struct RangeCase {
    const char* name;
    const char* player; // merged into the saved player
    const char* hero;   // merged into the saved hero 1
    // An empty patch is not the same as nullptr: "{}" still puts a run into the save, only
    // unchanged.
    const char* quest;  // merged into a saved run of the first quest; nullptr: no run
    std::function<void(const game::World&, int64_t now)> kept;
};

class SavedRanges : public gametest::GameFixture, public testing::WithParamInterface<RangeCase> {};

TEST_P(SavedRanges, LoadWithTheValueHeldInRangeAndWriteASmallSave) {
    const auto& c = GetParam();
    startGame();
    auto& w = app->world;
    w.Game->tutorialViewed[14] = 1;
    // The hero's ID 1 is the one the quest run below lists as its party, so dropping or keeping
    // the run shows in this hero's onQuest.
    w.heroList = {
        std::make_shared<game::Hero>(Json{{"heroID", 1}, {"name", "Ada"}, {"class", "Marauder"}}, &w)};
    if (c.quest)
        w.currentQuest =
            std::make_shared<game::QuestMap>("Kuftal Cave", "Kuftal Cave", std::vector<int>{1}, &w);
    Json saved = w.Game->createSaveTable();
    stopGame();
    // A merge patch replaces just the members it names, so {"gold":1e300} leaves the rest of the
    // save valid and a failure points to that one number. The patch text has to be valid JSON,
    // since the parsed value is used directly.
    saved["player"].merge_patch(*engine::parseJson(c.player).value);
    saved["hero"][0].merge_patch(*engine::parseJson(c.hero).value);
    // Indexing "quest" would create the member, so rows without a run must not reach it.
    if (c.quest) saved["quest"].merge_patch(*engine::parseJson(c.quest).value);
    const std::string text = engine::dumpJson(saved);

    makeGame();
    engine::Files::writeText(doc(FileSaveService::SAVE_FILE_NAME), text);
    app->start();
    rt->core().dispatchSystem("applicationStart");
    rt->advance(2000);
    // The callbacks dereference the player and the first hero, so both are asserted before they
    // run.
    ASSERT_TRUE(app->world.player);
    ASSERT_EQ(app->world.heroList.size(), 1u);
    c.kept(app->world, now());

    // Without a new write the file could still be the input text, which meets the size limit
    // trivially.
    app->world.Game->setDirty();
    rt->advance(2000);
    const auto written = engine::Files::readText(doc(FileSaveService::SAVE_FILE_NAME));
    ASSERT_TRUE(written);
    EXPECT_LE(written->size(), 3 * text.size()) << "the written save stays small";
}

INSTANTIATE_TEST_SUITE_P(
    Load, SavedRanges,
    testing::Values(
        RangeCase{"goldHuge", R"({"gold":1e300})", "{}", nullptr,
                  [](const game::World& w, int64_t) { EXPECT_EQ(w.player->gold, game::Player::GOLD_CAP); }},
        RangeCase{"goldPastInt64", R"({"gold":2e19})", "{}", nullptr,
                  [](const game::World& w, int64_t) { EXPECT_EQ(w.player->gold, game::Player::GOLD_CAP); }},
        RangeCase{
            "silverHuge", R"({"silver":1e300})", "{}", nullptr,
            [](const game::World& w, int64_t) { EXPECT_EQ(w.player->silver, game::Player::SILVER_CAP); }},
        RangeCase{"keyHuge", R"({"key":1e300})", "{}", nullptr,
                  [](const game::World& w, int64_t) {
                      // Keys above the total are kept until the next key clips them (the repair
                      // leaves keys alone), so they are held at the bound of the total itself.
                      EXPECT_EQ(w.player->key, game::Player::KEY_TOTAL_CAP);
                  }},
        RangeCase{"heroLevelHuge", "{}", R"({"level":1e300})", nullptr,
                  [](const game::World& w, int64_t) {
                      EXPECT_EQ(w.heroList[0]->level, game::HERO_LEVEL_CAP);
                      EXPECT_GT(w.heroList[0]->hp, 0);
                  }},
        RangeCase{"heroLevelBillion", "{}", R"({"level":1e9})", nullptr,
                  [](const game::World& w, int64_t) {
                      // A billion fits a 32-bit int, so the conversion alone would not stop it;
                      // the level cap has to.
                      EXPECT_EQ(w.heroList[0]->level, game::HERO_LEVEL_CAP);
                      EXPECT_GT(w.heroList[0]->hp, 0);
                  }},
        RangeCase{"currentTeamHuge", R"({"currentTeam":1e10})", "{}", nullptr,
                  [](const game::World& w, int64_t) { EXPECT_EQ(w.player->currentTeam, 1); }},
        RangeCase{"keyTimeHuge", R"({"timeTillNextKey":1e300})", "{}", nullptr,
                  [](const game::World& w, int64_t now) {
                      // The time is read after the ticks, so a limit set from the earlier load
                      // time lies at or below this one.
                      EXPECT_LE(w.player->timeTillNextKey, now + game::CENTURY_SECONDS);
                  }},
        RangeCase{"keyTimeFarPast", R"({"key":3,"timeTillNextKey":-9223372036854775800})", "{}", nullptr,
                  [](const game::World& w, int64_t now) {
                      // A century of key ticks fills the keys; the next key is due within its time.
                      EXPECT_EQ(w.player->key, w.player->totalKeys);
                      // The saved time is 8 above the lowest int64, so a plain "now minus saved
                      // time" would overflow.
                      EXPECT_LE(w.player->timeTillNextKey, now + w.player->keyTime);
                  }},
        RangeCase{"questRunAsSaved", "{}", "{}", "{}",
                  [](const game::World& w, int64_t) {
                      // The unpatched run must survive, which shows that the two cases below lose
                      // theirs through the stage count alone.
                      ASSERT_NE(w.currentQuest, nullptr);
                      EXPECT_TRUE(w.heroList[0]->onQuest);
                  }},
        RangeCase{"questStagesHundredMillion", "{}", "{}", R"({"stages":100000000})",
                  [](const game::World& w, int64_t) {
                      // This count also fits an int, so it is refused for not matching the quest,
                      // not for its size as a number.
                      EXPECT_EQ(w.currentQuest, nullptr) << "the run does not fit its quest and is dropped";
                      EXPECT_FALSE(w.heroList[0]->onQuest) << "its heroes rest";
                  }},
        RangeCase{"questStagesInfinite", "{}", "{}", R"({"stages":1e300})",
                  [](const game::World& w, int64_t) {
                      EXPECT_EQ(w.currentQuest, nullptr);
                      EXPECT_FALSE(w.heroList[0]->onQuest);
                  }}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

} // namespace
