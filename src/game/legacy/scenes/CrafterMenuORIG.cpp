/*
 * Lays out a row of crafter portraits and offers two ways out: a swipe reported as "right" opens
 * MainMenu at once, while a released portrait zooms the view first and asks for its scene when the
 * zoom ends. show undoes the zoom and the leaving flag so that the screen can be entered again.
 * hide waits for "did", which keeps the view in place through the transition.
 */
#include "game/legacy/scenes/CrafterMenuORIG.h"

#include <chrono>

#include "engine/display/Display.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/navigation/Shell.h"
#include "game/ui/SwipeCatcher.h"
#include "game/views/CharacterDraw.h"

namespace game::legacy {

namespace {

constexpr std::chrono::milliseconds FADE_TIME{150};
constexpr std::chrono::milliseconds SLIDE_TIME{200};

} // namespace

void CrafterMenuORIG::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    unzoom(*view());
    _leaving = false;
    SwipeCatcher::newSwipeModal(view().get(), [](const std::string& direction) {
        if (direction == "right")
            openScreen("MainMenu", {.effect = SceneEffect::SlideLeft, .time = SLIDE_TIME});
    });
    // The title bar with its own icons and counters.
    showTopLayer(true);
    caption("Crafters");
    // Those there are, up to five.
    const auto& crafters = world().crafterList;
    // n counts from 1 to suit portraitX: portrait 1 stands at 0.19 of the width, portrait 5 at
    // 0.95.
    for (int n = 1; n <= COUNT && n <= static_cast<int>(crafters.size()); ++n) {
        newGraphic(
            *crafters[static_cast<std::size_t>(n - 1)], portraitX(n), ROW_Y * H_, view().get(),
            [this, n](engine::TouchEvent& t) {
                if (t.phase == "ended") leave(n, "CrafterStatsMenuDos");
                return true;
            },
            nullptr, SCALE);
    }
}

void CrafterMenuORIG::openRecipes(int n) {
    leave(n, "RecipeMenu");
}

void CrafterMenuORIG::leave(int n, const char* scene) {
    // Further touches during the zoom are ignored, so one visit asks for one scene.
    if (_leaving) return;
    _leaving = true;
    // Asked for once the zoom has ended; neither name is a screen of the game.
    zoomTowards(view(), n, [scene] { openScreen(scene, {.effect = SceneEffect::Fade, .time = FADE_TIME}); });
}

void CrafterMenuORIG::hide(const engine::SceneEvent& e) {
    if (e.phase != "did") return;
    view()->removeAll();
    unzoom(*view());
}

} // namespace game::legacy
