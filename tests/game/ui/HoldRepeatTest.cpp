/*
 * Checks how a held arrow repeats its step, faster and faster, until the hold ends. Two
 * ArrowButtons pass their touches and ticks to one HoldRepeat, whose callback adds the arrow's id
 * to amount and notes the time since the press. Tests press an arrow, let the clock run in steps
 * of 1 ms and compare the noted times with the sum of the delays.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/Display.h"
#include "game/GameFixture.h"
#include "game/base/Layout.h"
#include "game/ui/ArrowButton.h"
#include "game/ui/HoldRepeat.h"

namespace {

class HoldRepeatTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        makeGame();
        layer = engine::display::newGroup(nullptr);
        repeat = std::make_unique<game::HoldRepeat>([this](int id) {
            amount += id;
            stepTimes.push_back(rt->core().millis() - pressedAt);
        });
        for (int i = 0; i < 2; ++i) {
            // The first arrow steps by 1 and the second by -1, so the sign of amount tells which
            // one was held.
            const int id = i == 0 ? 1 : -1;
            arrows.push_back(game::ArrowButton::create(
                X[i], Y, layer.get(), i == 0 ? "Up" : "Down",
                [this](engine::TouchEvent& e) { return repeat->touch(e); }, id,
                [this](int step) { repeat->tick(step); }));
        }
    }
    void TearDown() override {
        // The callback reads the game's clock, so the repeat goes before the game does.
        repeat.reset();
        GameFixture::TearDown();
    }
    void press(int arrow) {
        pressedAt = rt->core().millis();
        rt->touchBegan(X[arrow], Y);
    }
    void wait(int ms) {
        // One millisecond per frame, as a longer frame would make a step late by up to its own
        // length.
        for (int i = 0; i < ms; ++i)
            rt->advance(1);
    }
    // The times of the first n steps after the press.
    static std::vector<double> schedule(int n) {
        std::vector<double> times{0};
        // Each time is the one before plus the delay after that many steps: 0, then 190, then 190
        // + 180 = 370.
        for (int k = 1; k < n; ++k)
            times.push_back(times.back() + game::HoldRepeat::delayAfter(k));
        return times;
    }

    static constexpr float X[2] = {200, 400};
    static constexpr float Y = 200;
    engine::GroupPtr layer;
    std::unique_ptr<game::HoldRepeat> repeat;
    std::vector<std::shared_ptr<game::ArrowButton>> arrows;
    std::vector<double> stepTimes;
    double pressedAt = 0;
    int amount = 0;
};

// The delay is 200 minus 10 for each step taken, never below 30: 16 steps give 40, 17 give 30, and
// 100 still give 30.
TEST_F(HoldRepeatTest, DelaysShortenByTenDownToThirty) {
    struct Case {
        int count;
        double delay;
    };
    for (const Case& c :
         {Case{1, 190}, Case{2, 180}, Case{10, 100}, Case{16, 40}, Case{17, 30}, Case{18, 30}, Case{100, 30}})
        EXPECT_EQ(game::HoldRepeat::delayAfter(c.count), c.delay) << c.count;
}

TEST_F(HoldRepeatTest, HeldArrowStepsOnTheScheduleUntilReleased) {
    press(0);
    const auto expected = schedule(25);
    EXPECT_EQ(stepTimes, std::vector<double>{0});
    // The 10 ms on top reach the last expected step but not the next one, which is 30 ms away.
    wait(int(expected.back()) + 10);
    ASSERT_EQ(stepTimes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(stepTimes[i], expected[i], 1e-6) << "step " << i;
    EXPECT_EQ(expected[1], 190);
    EXPECT_EQ(expected[2], 370);
    EXPECT_EQ(expected[17] - expected[16], 30);
    rt->touchEnded(X[0], Y);
    const size_t held = stepTimes.size();
    wait(500);
    EXPECT_EQ(stepTimes.size(), held);
    EXPECT_EQ(amount, int(held));
}

TEST_F(HoldRepeatTest, EndsThatStopTheRepeat) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    // The removal comes last because the first arrow is gone for good after it, and each case
    // presses that arrow.
    const Case ends[] = {
        {"release inside", [this] { rt->touchEnded(X[0], Y); }},
        {"release outside", [this] { rt->touchEnded(X[0] + 150, Y); }},
        {"touch cancelled", [this] { rt->core().stage().cancelAllTouches(); }},
        {"arrow removed", [this] { arrows[0]->removeSelf(); }},
    };
    for (const Case& c : ends) {
        stepTimes.clear();
        press(0);
        // Steps fall at 0 and 190 ms and the next would be at 370, so exactly two have run by now.
        wait(200);
        c.end();
        const size_t steps = stepTimes.size();
        EXPECT_EQ(steps, 2u) << c.name;
        wait(1000);
        EXPECT_EQ(stepTimes.size(), steps) << c.name;
        EXPECT_FALSE(repeat->isRunning()) << c.name;
        // Some endings do not lift the finger, so any touch still down is dropped before the next
        // press.
        rt->core().stage().cancelAllTouches();
    }
}

TEST_F(HoldRepeatTest, DownArrowStepsByItsIdAndASecondHoldStartsOver) {
    press(1);
    // Steps at 0, 190 and 370 ms make three, each of -1.
    wait(380);
    rt->touchEnded(X[1], Y);
    EXPECT_EQ(amount, -3);
    stepTimes.clear();
    press(0);
    wait(190);
    rt->touchEnded(X[0], Y);
    EXPECT_EQ(stepTimes, (std::vector<double>{0, 190}));
    // The second hold starts again with the long delay and adds two steps of 1: -3 + 2 = -1.
    EXPECT_EQ(amount, -1);
}

} // namespace
