/*
 * Puts up the backdrop once at creation; each show then hides the top layer and builds a fresh
 * group in the view with a title bar and a tutorial panel. The panel's callback fades into the
 * main menu.
 */
#include "game/legacy/startup/AlphaIntro.h"

#include <chrono>

#include "engine/display/Display.h"
#include "game/content/TutorialData.h"
#include "game/ui/TitleBar.h"
#include "game/ui/TutorialPanel.h"

namespace game::legacy {

AlphaIntro::AlphaIntro() = default;
AlphaIntro::~AlphaIntro() = default;

void AlphaIntro::create(const engine::SceneEvent&) {
    backdrop(BACKGROUND);
}

void AlphaIntro::show(const engine::SceneEvent& e) {
    // Show events come in two phases, and reacting to both would build the layer twice.
    if (e.phase != "will") return;
    showTopLayer(false);
    _tutorialLayer = engine::display::newGroup(view().get());
    _title = std::make_shared<TitleBar>(*_tutorialLayer, "Brannock");
    _title->hideTitle();
    _title->hideResources();
    // Shown whatever the tutorial marks say; the shop front shows the top layer again.
    _panel = std::make_shared<TutorialPanel>(
        TutorialPanel::PLACE_X * W_, TutorialPanel::PLACE_Y * H_, *_tutorialLayer, ALPHA_WELCOME_ROW,
        [](int) {
            openScreen("MainMenu", {.effect = SceneEffect::Fade, .time = std::chrono::milliseconds(100)});
        });
}

} // namespace game::legacy
