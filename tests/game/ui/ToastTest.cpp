/*
 * Checks a short message that shows for 1.5 seconds plus an optional extra time, fades in about
 * half a second and turns away other messages while it is busy. The tests step a virtual clock by
 * single milliseconds and read the alpha of panel and text together with the busy flag. Hiding
 * cuts a message off at once, and the next one must then get its full time, untouched by what the
 * hidden one had started.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameFixture.h"
#include "game/ui/Toast.h"

namespace {

class ToastTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        makeGame();
        toast = std::make_unique<game::Toast>();
    }
    void TearDown() override {
        // As a member the toast would otherwise be destroyed after TearDown, when the game it was
        // made in has already been taken down.
        toast.reset();
        GameFixture::TearDown();
    }
    // Milliseconds on the virtual clock, one frame a millisecond so times are exact.
    void wait(int ms) {
        for (int i = 0; i < ms; ++i)
            rt->advance(1);
    }
    // The comparison is exact, so the first step of the fade already counts as no longer in full.
    bool showsInFull() const {
        return toast->panel()->alpha == game::Toast::PANEL_ALPHA && toast->text()->alpha == 1;
    }
    bool isIdle() const { return toast->panel()->alpha == 0 && toast->text()->alpha == 0; }
    std::unique_ptr<game::Toast> toast;
};

struct Timing {
    double extraTime;
    int at;          // ms after showMessage
    bool inFull;     // panel 0.9 and text 1
    bool displaying; // the busy flag
};

class ToastTiming : public ToastTest, public testing::WithParamInterface<Timing> {};

TEST_P(ToastTiming, ShowsForItsTimeThenFades) {
    const Timing& t = GetParam();
    toast->showMessage("No Sell Slots", t.extraTime);
    wait(t.at);
    EXPECT_EQ(showsInFull(), t.inFull) << "at " << t.at;
    EXPECT_EQ(toast->displayingMessage, t.displaying) << "at " << t.at;
    if (!t.displaying) {
        EXPECT_TRUE(isIdle());
        // The text is emptied as well as faded, so nothing of the old message remains once the
        // flag is down.
        EXPECT_EQ(toast->text()->text(), "");
    }
}

// The fade starts at 1500 ms plus the extra time and is over by 2005 plus the extra time. For 3000
// that means full at 4499, fading but still busy at 4750 and idle at 5005.
INSTANTIATE_TEST_SUITE_P(Clock, ToastTiming,
                         testing::Values(Timing{0, 0, true, true}, Timing{0, 1499, true, true},
                                         Timing{0, 1750, false, true}, Timing{0, 2005, false, false},
                                         Timing{3000, 4499, true, true}, Timing{3000, 4750, false, true},
                                         Timing{3000, 5005, false, false}, Timing{1000, 2499, true, true},
                                         Timing{1000, 3005, false, false}));

TEST_F(ToastTest, SecondMessageWhileBusyIsDroppedNotQueued) {
    toast->showMessage("Inventory Full");
    wait(500);
    toast->showMessage("Collect Quest Rewards", 3000);
    EXPECT_EQ(toast->text()->text(), "Inventory Full");
    // 500 + 1505 = 2005 ms since the first message. Had the refused call added its 3000 ms, the
    // toast would still be busy.
    wait(1505); // the first one's fade is over
    EXPECT_FALSE(toast->displayingMessage);
    EXPECT_TRUE(isIdle());
    wait(3000); // nothing was kept for later
    EXPECT_TRUE(isIdle());
    toast->showMessage("Collect Quest Rewards");
    EXPECT_TRUE(showsInFull());
    EXPECT_EQ(toast->text()->text(), "Collect Quest Rewards");
}

TEST_F(ToastTest, HideThenShowAtOnceShowsTheNewMessageForItsFullTime) {
    for (int hideAt : {0, 1000, 1700}) { // before the fade, and in the middle of it
        toast->hideMessage();
        wait(600);
        toast->showMessage("Inventory Full");
        wait(hideAt);
        toast->hideMessage();
        EXPECT_FALSE(toast->displayingMessage);
        EXPECT_TRUE(isIdle());
        toast->showMessage("Your Item has been Equipped", 1000);
        EXPECT_TRUE(showsInFull());
        EXPECT_EQ(toast->text()->text(), "Your Item has been Equipped");
        // The hidden message's fade would have run out here.
        wait(2499);
        // With 1000 ms extra the new message stays full until 2500. A timer left from the message
        // hidden at 0 would have started a fade at 1500 and be caught here.
        EXPECT_TRUE(showsInFull()) << "hidden at " << hideAt;
        EXPECT_TRUE(toast->displayingMessage);
        wait(506);
        EXPECT_FALSE(toast->displayingMessage);
    }
}

TEST_F(ToastTest, HideWhenIdleChangesNothingAndFreesNothingElse) {
    toast->hideMessage();
    EXPECT_TRUE(isIdle());
    EXPECT_FALSE(toast->displayingMessage);
    // A hide with nothing on show must leave the toast ready to accept the next message.
    toast->showMessage("Scrap only gives 80% sell value", 3000);
    EXPECT_TRUE(toast->displayingMessage);
}

} // namespace
