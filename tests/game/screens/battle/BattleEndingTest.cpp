/*
 * Plays a battle to its end in three ways and checks the banner, the music lines, the next scene
 * and the cancelled music timer. SetUp starts the game and the battle and plants the timer; the
 * test then bends the combatants' numbers so that the wanted ending comes quickly, opens the
 * battle screen and steps virtual time until the banner shows. The audio is read back from the
 * recorder, starting at a mark taken once the battle is open.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "game/adventure/Combatant.h"
#include "game/navigation/Shell.h"
#include "game/screens/battle/BattleFixture.h"

namespace {

using gametest::BattleFixture;

struct EndingCase {
    // Also selects the set-up: the test compares it with "lost" and "quest won", and any other
    // name plays as a won stage.
    std::string name;
    std::string banner;
    // The audio lines the ending plays, in order, from its first step on.
    std::vector<std::string> audio;
    std::string nextScene;
};

// The three endings of a battle, with the game's audio on a recording back end and a pending
// battle-music timer that none of them may let fire.
class BattleEnding : public BattleFixture, public testing::WithParamInterface<EndingCase> {
protected:
    void SetUp() override {
        startBattleGame({}, true);
        app->world.firstQuest = false;
        startSpiderBattle();
        // Stored where the ending looks for it. The battle has to end within these 12450 ms of
        // virtual time, or the timer fires first and the last check fails.
        app->battleMusicTimer =
            rt->core().timers().performWithDelay(12450, [this] { musicTimerFired = true; });
    }
    std::vector<std::string> linesSince(size_t from) const {
        const auto& all = recording->lines();
        return {all.begin() + long(std::min(from, all.size())), all.end()};
    }
    bool musicTimerFired = false;
};

TEST_P(BattleEnding, ShowsItsBannerSwitchesTheMusicAndOpensTheNextScreen) {
    const EndingCase& c = GetParam();
    auto* hero = quest->combat->getCharacter(1);
    auto* enemy = quest->combat->getCharacter(2);
    if (c.name == "lost") {
        // One hit point against an attack of 500 loses the battle, while 900 hit points keep the
        // enemy standing. The same attack goes into origStats, where present, so that the two
        // agree.
        hero->hp = 1;
        enemy->hp = enemy->maxHP = 900;
        enemy->atk = enemy->matk = 500;
        if (enemy->origStats) enemy->origStats->atk = enemy->origStats->matk = 500;
        quest->combat->autoBattle = true;
    } else {
        enemy->hp = 1;
        // A stage number past the last one makes this win finish the quest; with 3 stages it would
        // be 4.
        if (c.name == "quest won") quest->currStage = quest->stages + 1;
    }
    openBattle();
    const size_t before = recording->lines().size();
    // Coarse steps, at most 3000 * 50 ms = 150 s, up to the first skill choice or the banner,
    // whichever comes first.
    for (int i = 0; i < 3000 && overlayName() != "SkillOverlay" && !harness->isTextVisible(c.banner); ++i)
        rt->advance(50);
    if (overlayName() == "SkillOverlay") tapCombatant(2);
    // Single frames from here on, so that the waits below are counted from the frame in which the
    // banner appears.
    for (int i = 0; i < 3000 && !harness->isTextVisible(c.banner); ++i)
        rt->advance(engine::Runtime::FRAME_MS);
    ASSERT_TRUE(harness->isTextVisible(c.banner));
    rt->advance(500);
    shot("ending-" + c.nextScene + ".png");
    EXPECT_FALSE(harness->isTextVisible("Stage 1 Clear") && c.name == "quest won")
        << "never Clear at the end";
    rt->advance(350);
    EXPECT_FALSE(app->battleMusicTimer) << "the ending cancels and clears the battle-music timer";
    if (c.name == "lost") {
        ASSERT_TRUE(harness->isTextVisible("Return"));
        harness->tapText("Return");
        // The second tap must start nothing more: the expected audio holds a single switch to the
        // main menu's music.
        harness->tapText("Return");
    }
    rt->advance(600);
    EXPECT_EQ(harness->sceneName(), c.nextScene);
    auto lines = linesSince(before);
    // The hit's sound and the click of "Return" are no music lines.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& l) {
                                   return l.rfind("load", 0) == 0 || l.find("SFX/") != std::string::npos;
                               }),
                lines.end());
    EXPECT_EQ(lines, c.audio);
    // Longer than the timer's full 12450 ms, so a timer left running would have fired by now.
    rt->advance(13000);
    EXPECT_FALSE(musicTimerFired);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BattleEnding,
    testing::Values(
        EndingCase{"stage won",
                   "Stage 1 Clear",
                   {"stop all", "play Music/Quest Loop.wav channel=1 loops=-1 fadein=1000"},
                   "QuestMapMenu"},
        EndingCase{"quest won",
                   "Quest Complete",
                   {"stop channel=1", "play Music/Battle Victory-16.wav channel=1 loops=0 fadein=1000"},
                   "QuestFinishMenu"},
        EndingCase{"lost",
                   "Quest Failed",
                   {"stop channel=1", "play Music/Battle Lost-16.wav channel=1 loops=0 fadein=1000",
                    "stop channel=1", "play Music/Medieval_Fair.wav channel=1 loops=0 fadein=1000"},
                   "MainMenu"}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in a parameter name, so "stage won"
        // becomes "stage_won".
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

} // namespace
