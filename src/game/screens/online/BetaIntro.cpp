/*
 * Shows a welcome tutorial panel over a backdrop and then moves on to MainMenu. The backdrop is
 * drawn in create; show builds the title bar and panel through loadTutorial, and the panel's
 * callback leads to tutorialSequence, which changes the screen.
 */
#include "game/screens/online/BetaIntro.h"

#include <chrono>

#include "engine/display/Display.h"
#include "engine/system/Console.h"
#include "game/content/TutorialData.h"
#include "game/ui/TitleBar.h"
#include "game/ui/TutorialPanel.h"

namespace game {

namespace {
constexpr const char* BACKGROUND = "Backgrounds/brannock bg NEW.png";
// Milliseconds taken by the change to MainMenu.
constexpr double TO_SHOP_MS = 100;
} // namespace

// Defined here, where TitleBar and TutorialPanel are complete types.
BetaIntro::BetaIntro() = default;
BetaIntro::~BetaIntro() = default;

void BetaIntro::create(const engine::SceneEvent&) {
    backdrop(BACKGROUND);
}

void BetaIntro::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    engine::Console::print("Beta Intro");
    loadTutorial();
}

void BetaIntro::loadTutorial() {
    showTopLayer(false);
    // The shared title bar would show the counters of a game not yet begun.
    _title = std::make_shared<TitleBar>(*view(), "Brannock");
    _title->hideTitle();
    _title->hideResources();
    _tutorialLayer = engine::display::newGroup(view().get());
    // The callback's number is ignored: whatever it holds, the next step is the same.
    _panel = TutorialPanel::openRow(*_tutorialLayer, BETA_WELCOME_ROW, [this](int) { tutorialSequence(); });
}

void BetaIntro::tutorialSequence() {
    openScreen("MainMenu", {.time = std::chrono::milliseconds(int(TO_SHOP_MS))});
}

} // namespace game
