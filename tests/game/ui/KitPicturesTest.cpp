/*
 * Puts the game's widgets on screen, then reads the runtime's list of images it could not find,
 * which must be empty. One test goes through the hub, the title bar, a toast and a board of
 * buttons; the other through the exit question and the crash screen. Each state gets some time
 * from rt->advance before it is shot, and the list is read last so that it covers all of them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/display/Display.h"
#include "game/GameFixture.h"
#include "game/base/Layout.h"
#include "game/base/Utilities.h"
#include "game/economy/Crafter.h"
#include "game/ui/ArrowButton.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ExitButton.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/NavButton.h"
#include "game/ui/OptionsRow.h"
#include "game/ui/PriceButton.h"
#include "game/ui/RectButton.h"
#include "game/ui/SideTabs.h"
#include "game/ui/SkillBand.h"
#include "game/ui/SmallRectButton.h"
#include "game/ui/SortChip.h"
#include "game/ui/TitleBar.h"
#include "game/ui/Toast.h"
#include "game/world/GameObject.h"

namespace {

using game::H_;
using game::W_;

// Touch handler for the button board: it reports the touch as handled and does nothing else, as
// the test looks at the buttons without tapping them.
bool claim(engine::TouchEvent&) {
    return true;
}

// Every picture the kit asks for is made by the asset generator. The screens are written to
// BH_SHOT_DIR when it is set, for a person to look at.
class KitPicturesTest : public gametest::GameFixture {
protected:
    // Leaves the game past its opening "Continue" prompt. The tutorial flags are set before time
    // advances, and the wait after the tap lets the next screen settle.
    void SetUp() override {
        startGame();
        app->world.Game->tutorialViewed[1] = app->world.Game->tutorialViewed[16] =
            1; // the shop front runs no tutorial row
        rt->advance(300);
        harness->tapText("Continue");
        rt->advance(400);
    }
    // Does nothing when BH_SHOT_DIR is unset, so the image checks run either way. When it is set,
    // a screenshot that fails also fails the test, which carries on.
    void shot(const std::string& name) {
        const char* dir = std::getenv("BH_SHOT_DIR");
        if (!dir) return;
        EXPECT_TRUE(harness->screenshot((std::filesystem::path(dir) / name).string()));
    }
};

TEST_F(KitPicturesTest, NoWidgetAsksForAMissingPicture) {
    // The hub with everything the title bar can show, a side tab and a toast.
    auto h = std::make_shared<game::Hero>();
    h->level = 16;
    app->world.heroList.push_back(h);
    game::Game().tutorialViewed[30] = 1;
    auto c = std::make_shared<game::Crafter>();
    // A finish time one second in the past makes the craft count as already done, which gives the
    // hub a side tab to show.
    c->hasCraft = true, c->craftCompleteTime = rt->core().deviceSeconds() - 1;
    app->world.crafterList.push_back(c);
    c->setWorld(&app->world);
    app->title->showTitle();
    rt->advance(100);
    shot("kit-hub.png");
    app->errorMessage->showMessage("Inventory Full\nItems will be saved");
    rt->advance(100);
    shot("kit-toast.png");
    // The toast is taken down first so that it does not cover the resources shot.
    app->errorMessage->hideMessage();
    app->title->changeText("Learn Recipe");
    app->title->showResources();
    rt->advance(100);
    shot("kit-resources.png");

    // Every button kind over a backdrop.
    auto layer = engine::display::newGroup(nullptr);
    // The backdrop and the band go in before the buttons, so they are drawn beneath them.
    game::ModalBackdrop::create(layer.get(), game::blockTouch);
    game::SkillBand::create(layer.get(), game::blockTouch);
    game::RectButton::create(0.15f * W_, 0.4f * H_, layer.get(), "", claim, "Sell");
    game::RectButton::create(0.37f * W_, 0.4f * H_, layer.get(), "Confirm", claim, "Confirm");
    game::RectButton::create(0.59f * W_, 0.4f * H_, layer.get(), "Cancel", claim, "Cancel");
    // Some buttons are disabled and the sort chip is made active, so that the pictures for those
    // states are asked for too.
    game::RectButton::create(0.81f * W_, 0.4f * H_, layer.get(), "Green", claim, "Equip")->disable();
    game::SmallRectButton::create(0.15f * W_, 0.55f * H_, layer.get(), "", claim, "Items", 35, 1);
    game::PriceButton::create(0.37f * W_, 0.55f * H_, layer.get(), "", claim, "200", 40, "Silver");
    game::PriceButton::create(0.59f * W_, 0.55f * H_, layer.get(), "", claim, "1500", 40, "Gold")->disable();
    game::SortChip::create(0.8f * W_, 0.55f * H_, layer.get(), "atk", claim)->setActive();
    game::OptionsRow::create(0.6f * W_, 0.7f * H_, layer.get(), claim, "Music", "On");
    game::ConfirmButton::create(0.9175f * W_, 0.86f * H_, layer.get(), claim, "Craft");
    game::ConfirmButton::create(0.96f * W_, 1.08f * H_, layer.get(), claim, "", 40, 0.8f, "Repeat");
    // The four arrows stand in one row, at 0, 70, 140 and 210 units from the first.
    float arrowX = 0.1f * W_;
    for (const char* d : {"Up", "Down", "Left", "Right"}) {
        game::ArrowButton::create(arrowX, 0.22f * H_, layer.get(), d, claim);
        arrowX += 70;
    }
    game::ExitButton::create(0.93f * W_, 0.25f * H_, layer.get(), claim);
    game::NavButton::create("back", layer.get(), claim);
    rt->advance(100);
    shot("kit-buttons.png");

    // The failure message names just the first missing image; the emptiness test inside it keeps
    // front() off an empty list.
    EXPECT_TRUE(rt->core().missingImages().empty())
        << "missing: " << (rt->core().missingImages().empty() ? "" : rt->core().missingImages().front());
}

TEST_F(KitPicturesTest, TheExitQuestionAndTheCrashScreen) {
    game::Game().tutorialViewed[14] = 1; // the back key works from here on
    ASSERT_TRUE(harness->back());
    rt->advance(400);
    ASSERT_TRUE(harness->isTextVisible("Do you really want to exit?"));
    shot("kit-confirm.png");

    // The throw happens in a timer callback, so it surfaces inside the advance below, where the
    // game's error handler has to take it, and not in the test body.
    rt->core().timers().performWithDelay(
        10, [] { throw std::runtime_error("attempt to index a nil value (field 'slot')"); });
    rt->advance(100);
    // Without a handled error there is no crash screen to shoot, so the test stops here.
    ASSERT_TRUE(app->errorHandler.isErrorHandled());
    shot("kit-crash.png");

    EXPECT_TRUE(rt->core().missingImages().empty())
        << "missing: " << (rt->core().missingImages().empty() ? "" : rt->core().missingImages().front());
}

} // namespace
