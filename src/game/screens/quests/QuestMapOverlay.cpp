/*
 * Draws a small confirmation dialog over a dimmed screen. Confirm requests the main menu and then
 * ends the current quest, while Cancel just closes the overlay.
 */
#include "game/screens/quests/QuestMapOverlay.h"

#include <chrono>

#include "game/adventure/QuestMap.h"
#include "game/base/UIData.h"
#include "game/navigation/Shell.h"
#include "game/screens/quests/QuestScreens.h"

namespace game {

namespace {

using namespace std::chrono_literals;

constexpr float BACKDROP_ALPHA = 0.6f;
constexpr Spot CENTRE{0.5f, 0.5f};
constexpr Extent PANEL{0.5f, 0.5f};
constexpr engine::Color PANEL_COLOR{0.16f, 0.12f, 0.1f, 0.95f};
constexpr Spot TEXT{0.5f, 0.4f};
constexpr Spot CONFIRM{0.38f, 0.62f};
constexpr Spot CANCEL{0.62f, 0.62f};

} // namespace

void QuestMapOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    shade(BACKDROP_ALPHA);
    // The panel consumes touches that land on it, so a press beside the buttons does not reach the
    // shade behind and close the dialog.
    panel(CENTRE, PANEL, PANEL_COLOR, 10)->addTouchListener([](engine::TouchEvent&) { return true; });
    label("Abandon Quest?", TEXT, titleFont, mediumTextSize, 0, engine::TextAlign::Center);
    // The quest is ended only after openScreen() accepts the change, so a refused request leaves
    // the run going.
    button(
        CONFIRM, "Confirm",
        [] {
            auto& app = Shell::current();
            quests::playMusic(app.sounds.backgroundMusic, -1);
            // The map hides after this with no quest left, and drops its drawing then.
            if (openScreen("MainMenu", {.time = 500ms}))
                if (auto quest = app.world.currentQuest) quest->adbandonQuest();
        },
        "Confirm");
    button(CANCEL, "Cancel", closeOverlay, "Cancel");
}

} // namespace game
