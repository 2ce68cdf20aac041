/*
 * Drives a crafter's status widget through its ready, crafting, done and learn states in a running
 * game whose clock and touches the tests control. The fixture puts a crafter in the world and
 * draws its portrait, and each test then draws the widget into that portrait. The craft itself
 * runs in the crafter, so a test starts it, advances the clock and calls hubFrame to let the
 * widget catch up. Ending a craft goes the other way: the crafter announces it, and the widget
 * starts afresh or removes itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/GameFixture.h"
#include "game/base/Layout.h"
#include "game/economy/Crafter.h"
#include "game/economy/Recipe.h"
#include "game/ui/CrafterStatus.h"
#include "game/ui/DisplayHelpers.h"
#include "game/views/CharacterDraw.h"
#include "game/views/StatusViews.h"

namespace {

using engine::Json;
using engine::Random;
using game::Crafter;
using game::CrafterStatus;
using State = game::CrafterStatus::State;
using gametest::shown;
using gametest::visibleTexts;

// A crafter of the running game with its portrait on a layer above the screens, and the crafter
// hub's per-frame rule.
class CrafterStatusTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        // Past the first screen's fade, so scene changes are taken.
        rt->advance(500);
        layer = engine::display::newGroup(nullptr);
        // Id 1 and the name come back in the checks: the widget shows Tom with level 1, and its
        // touch area carries the id.
        crafter = std::make_shared<Crafter>(Json{{"id", 1}, {"name", "Tom"}, {"class", "Blacksmithing"}});
        app->world.crafterList.push_back(crafter);
        crafter->setWorld(&app->world);
        portrait = game::newGraphic(*crafter, game::W_ / 2, game::H_ / 2, layer.get(), nullptr);
    }
    void TearDown() override {
        // Every picture the widget, the portrait and the craft ask for is in the art catalogue.
        EXPECT_EQ(rt->core().missingImages(), std::vector<std::string>{});
        // Scripted rolls left over from a test that stopped early must not reach the next test.
        Random::clearScript();
        GameFixture::TearDown();
    }

    // What the hub applies to every crafter on every frame.
    void hubFrame() {
        // The one kept widget is driven for each crafter in the list, so a second crafter there
        // would overwrite the state the first one set. Before draw() has run there is no widget
        // and the frame does nothing.
        for (const auto& c : app->world.crafterList) {
            if (!status) return;
            // Completion is asked before craftItem, so a craft whose time has run out turns to
            // done even while the crafter still holds it.
            if (c->isComplete())
                status->craftComplete();
            else if (c->craftItem)
                status->update();
            else
                status->craftReady();
        }
    }

    // The hub's drawing of the widget, which it keeps.
    game::CrafterStatusPtr draw() { return status = game::drawStatusImage(crafter, portrait); }

    // Starts a craft of the given length in seconds; 90 later reads as 1:30 on the widget. The
    // rolls are scripted for startCraft alone and cleared right after it, so later random calls
    // are not fed from this list.
    void startLongsword(double seconds) {
        game::Recipe recipe("Longsword", 1);
        game::CraftSpec request;
        request.name = "Longsword";
        request.subType = "Longsword";
        request.itemType = "Weapon";
        request.level = 1;
        request.cost = recipe.cost;
        request.time = seconds;
        request.rarity = 2;
        request.isNew = true;
        request.genericRecipe = recipe.getGenericRecipe();
        // No quality level, no suffix, no crit.
        Random::script({{1, 100, 100}, {1, 100, 100}, {1, 100, 100}});
        crafter->startCraft(request);
        Random::clearScript();
    }

    engine::GroupPtr layer;
    std::shared_ptr<Crafter> crafter;
    // The crafter's portrait, kept here as a screen keeps it.
    engine::GroupPtr portrait;
    game::CrafterStatusPtr status;
};

// A portrait can be absent in two ways, never given or given but already removed from the display.
// Both must yield a null widget instead of one without a parent.
TEST_F(CrafterStatusTest, NoLivePortraitNoWidget) {
    auto loner = std::make_shared<Crafter>(Json{{"id", 2}, {"class", "Woodworking"}});
    EXPECT_EQ(game::drawStatusImage(loner, nullptr), nullptr);
    auto lonerPortrait = game::newGraphic(*loner, 100, 100, layer.get(), nullptr);
    lonerPortrait->removeSelf();
    EXPECT_EQ(game::drawStatusImage(loner, lonerPortrait), nullptr);
}

TEST_F(CrafterStatusTest, AnIdleCrafterShowsCraftAndItsTapOpensTheCraftingMenu) {
    auto widget = draw();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->parent(), portrait.get());
    EXPECT_EQ(widget->state(), State::Ready);
    EXPECT_EQ(widget->statusButtonImage, CrafterStatus::READY_IMAGE);
    EXPECT_EQ(visibleTexts(*widget), (std::vector<std::string>{"Craft", "Tom", "1"}));
    // The fallback of 0 differs from the crafter's id, so a touch area without an id fails here.
    EXPECT_EQ(widget->touchRect->getOr<int>("id", 0), 1);

    EXPECT_EQ(harness->tapText("Craft"), "");
    // Gives the scene change time to finish before the scene's name is read.
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "CraftingMenu");
    EXPECT_FALSE(app->globalGroup->isVisible);
}

// hubFrame runs on every frame, so repeating it in an unchanged state must neither swap the button
// art nor add children. The test takes a snapshot in each of the two states and compares it after
// ten more frames.
TEST_F(CrafterStatusTest, CraftingThenDoneIsIdempotentPerFrame) {
    auto widget = draw();
    startLongsword(90);
    hubFrame();
    EXPECT_EQ(widget->state(), State::Crafting);
    const auto art = widget->statusButton;
    const auto children = widget->numChildren();
    const auto texts = visibleTexts(*widget);
    EXPECT_EQ(texts, (std::vector<std::string>{"Crafting", "Longsword", "1", "1:30"}));
    EXPECT_FALSE(shown(widget->nameText));
    EXPECT_FALSE(shown(widget->exclaim));
    EXPECT_EQ(widget->statusButtonImage, CrafterStatus::CRAFTING_IMAGE);
    // With no action set, a tap during the craft has nothing to run.
    EXPECT_FALSE(widget->onCircleEvent);
    // The box is fitted to the countdown.
    EXPECT_FLOAT_EQ(widget->textModal->width, widget->timeText->width + 5);
    EXPECT_FLOAT_EQ(widget->textModal->height, widget->timeText->height + 2);

    for (int frame = 0; frame < 10; ++frame)
        hubFrame();
    EXPECT_EQ(widget->statusButton, art);
    EXPECT_EQ(widget->numChildren(), children);
    EXPECT_EQ(visibleTexts(*widget), texts);

    // The end second itself still counts down.
    rt->advance(double(crafter->craftCompleteTime - now()) * 1000);
    hubFrame();
    EXPECT_EQ(widget->state(), State::Crafting);
    EXPECT_EQ(widget->timeText->text(), "0:00");

    // One second beyond the end time is what makes the craft complete, and the frame after it
    // shows the change.
    rt->advance(1000);
    hubFrame();
    EXPECT_EQ(widget->state(), State::Done);
    EXPECT_EQ(widget->statusButtonImage, CrafterStatus::DONE_IMAGE);
    EXPECT_TRUE(shown(widget->exclaim));
    EXPECT_EQ(visibleTexts(*widget), (std::vector<std::string>{"Crafting", "Longsword", "Done", "1"}));
    const auto doneArt = widget->statusButton;
    const auto doneChildren = widget->numChildren();
    for (int frame = 0; frame < 10; ++frame)
        hubFrame();
    EXPECT_EQ(widget->statusButton, doneArt);
    EXPECT_EQ(widget->numChildren(), doneChildren);
    // Done has as many children as Crafting had, so the change of state leaves no extra parts
    // behind.
    EXPECT_EQ(widget->numChildren(), children);
}

// The clock passes the 5 second craft without a hubFrame, so the second widget can only have found
// Done while it was being built.
TEST_F(CrafterStatusTest, ARebuiltWidgetStartsInTheCrafterState) {
    startLongsword(5);
    auto crafting = draw();
    EXPECT_EQ(crafting->state(), State::Crafting);
    rt->advance(6000);
    auto done = draw();
    EXPECT_EQ(done->state(), State::Done);
    // One widget per portrait: the older one went.
    EXPECT_TRUE(crafting->isRemoved());
    // The replaced widget also lets go of its crafter, so a pointer still held to it reaches no
    // crafter.
    EXPECT_EQ(crafting->crafter(), nullptr);
}

TEST_F(CrafterStatusTest, DoneOpensTheFinishOverlayAndHandlingTheCraftRebuildsTheWidget) {
    // The widget's side only: the result screen itself is the crafter screens' to test.
    gametest::registerRecordingScreens(rt->core().scenes(), {"CraftFinishOverlay"},
                                       [](const auto&, const std::string&, const engine::SceneEvent&) {});
    auto widget = draw();
    startLongsword(1);
    // A 1 second craft needs 2 seconds here, because the end second itself still counts as
    // crafting.
    rt->advance(2000);
    hubFrame();
    ASSERT_EQ(widget->state(), State::Done);

    EXPECT_EQ(harness->tapText("Done"), "");
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "CraftFinishOverlay");

    // The finish screen's order: the mark goes, then the crafter ends the craft.
    widget->removeExclaim();
    // removeExclaim takes the crafting box away along with the mark.
    EXPECT_FALSE(engine::isDisplayObject(widget->exclaim));
    EXPECT_FALSE(engine::isDisplayObject(widget->craftingModal));
    hubFrame(); // a frame in between must not trip over the removed parts
    // No new draw() follows: the same widget object resets itself when the crafter reports the end
    // of the craft.
    crafter->craftComplete();
    // The announcement starts the widget afresh, idle, in the portrait.
    EXPECT_FALSE(widget->isRemoved());
    EXPECT_EQ(widget->state(), State::Ready);
    EXPECT_EQ(widget->parent(), portrait.get());
    EXPECT_EQ(visibleTexts(*widget), (std::vector<std::string>{"Craft", "Tom", "1"}));
}

// The widget is still held by the test and the fixture after its portrait is gone, so it can still
// hear the announcement. It must then remove itself and keep its old art, while the crafter ends
// the craft as usual.
TEST_F(CrafterStatusTest, HandlingACraftAfterThePortraitWentLeavesNoWidget) {
    auto widget = draw();
    startLongsword(1);
    const auto art = widget->statusButton;
    portrait->removeSelf();
    crafter->craftComplete();
    EXPECT_TRUE(widget->isRemoved());
    EXPECT_EQ(widget->statusButton, art) << "a removed widget is not built again";
    EXPECT_FALSE(crafter->craftItem);
}

// A sideways move of 39 units still counts as a tap, and 40 cancels it. Moving back to the start
// before the release does not bring the tap back, so the count stays at 1.
TEST_F(CrafterStatusTest, ATapThatDriftsSidewaysOpensNothing) {
    auto widget = draw();
    int taps = 0;
    widget->onCircleEvent = [&] { ++taps; };
    const auto bounds = widget->touchRect->contentBounds();
    const float x = (bounds.xMin + bounds.xMax) / 2, y = (bounds.yMin + bounds.yMax) / 2;
    harness->press(x, y);
    harness->move(x + 39, y);
    harness->release(x + 39, y);
    EXPECT_EQ(taps, 1);
    harness->press(x, y);
    harness->move(x + 40, y);
    harness->move(x, y);
    harness->release(x, y);
    EXPECT_EQ(taps, 1);
}

TEST_F(CrafterStatusTest, TheLearnPicker) {
    auto widget = draw();
    int learned = 0;
    // False stands for a crafter who cannot learn: the button has the crafting art, no text and a
    // touch area that is switched off, so the tap below must not reach the callback.
    widget->setLearnStatus(false, [&] { ++learned; });
    EXPECT_EQ(widget->state(), State::Learn);
    EXPECT_EQ(widget->statusButtonImage, CrafterStatus::CRAFTING_IMAGE);
    EXPECT_FALSE(shown(widget->statusText));
    EXPECT_FALSE(widget->touchRect->touchEnabled);
    const auto bounds = widget->touchRect->contentBounds();
    harness->tapPoint((bounds.xMin + bounds.xMax) / 2, (bounds.yMin + bounds.yMax) / 2);
    EXPECT_EQ(learned, 0);

    widget->setLearnStatus(true, [&] { ++learned; });
    EXPECT_EQ(widget->statusButtonImage, CrafterStatus::DONE_IMAGE);
    EXPECT_TRUE(widget->touchRect->touchEnabled);
    EXPECT_EQ(harness->tapText("Learn"), "");
    EXPECT_EQ(learned, 1);
}

TEST_F(CrafterStatusTest, TheLevelShownFollowsTheCrafter) {
    auto widget = draw();
    // The 100 experience is enough for level 2. The widget is not redrawn; the idle branch of
    // hubFrame alone has to bring the new level into its text.
    const auto gained = crafter->getCraftExperience(100, "Sword");
    crafter->addExperience(gained.skillData, gained.specData);
    hubFrame();
    EXPECT_EQ(widget->levelText->text(), "2");
}

} // namespace
