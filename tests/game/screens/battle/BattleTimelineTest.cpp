#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "game/adventure/Combatant.h"
#include "game/screens/battle/BattleFixture.h"

namespace {

using gametest::BattleFixture;

// The moments of a hero's attack on the virtual clock, at each animation speed: the hit (its
// sound) at 400 m + 75 ms after the playback opens, the playback's end at 1450 m + 75 ms, the next
// decision 900 ms after that.
class BattleTimeline : public BattleFixture, public testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        startBattleGame({}, true);
        app->world.Game->animationSpeedMod = GetParam();
        startSpiderBattle();
        quest->combat->getCharacter(2)->hp = quest->combat->getCharacter(2)->maxHP = 500;
    }
    bool hitHeard(size_t from) const {
        const auto& lines = recording->lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find("SFX/") != std::string::npos) return true;
        return false;
    }
};

TEST_P(BattleTimeline, TheHitAndTheEndOfAPlaybackComeOnTime) {
    const double m = GetParam();
    openBattle();
    for (int i = 0; i < 60 && overlayName() != "SkillOverlay"; ++i)
        rt->advance(100);
    ASSERT_EQ(overlayName(), "SkillOverlay");
    rt->advance(300);
    auto [x, y] = touchPoint(2);
    harness->press(x, y);
    const size_t from = recording->lines().size();
    rt->touchEnded(x, y);
    rt->advance(engine::Runtime::FRAME_MS); // the playback opens at the end of this frame
    ASSERT_EQ(overlayName(), "BattleOverlay");
    const double opened = rt->core().millis();
    double hit = -1, closed = -1;
    for (int i = 0; i < 400 && closed < 0; ++i) {
        rt->advance(engine::Runtime::FRAME_MS);
        if (hit < 0 && hitHeard(from)) hit = rt->core().millis() - opened;
        if (overlayName() != "BattleOverlay") closed = rt->core().millis() - opened;
    }
    const double frame = engine::Runtime::FRAME_MS;
    EXPECT_NEAR(hit, 400 * m + 75, 2 * frame);
    EXPECT_NEAR(closed, 1450 * m + 75, 2 * frame);
    // Then, unscaled at every speed: deaths checked at +600 and, with neither a death nor a tick
    // text, the turn driver at once and the next decision 300 ms later.
    const double hidden = rt->core().millis();
    double next = -1;
    for (int i = 0; i < 200 && next < 0; ++i) {
        rt->advance(engine::Runtime::FRAME_MS);
        if (!overlayName().empty()) next = rt->core().millis() - hidden;
    }
    EXPECT_NEAR(next, 900, 2 * frame);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BattleTimeline, testing::Values(1.2, 0.9, 0.6));

} // namespace
