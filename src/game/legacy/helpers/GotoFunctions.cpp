/*
 * Opens fixed screens from touch events: each goto handler hands its screen name and options to
 * one shared helper, which acts only on the ended phase and passes back what openScreen returns.
 * The tap test at the end stands apart. No handler here calls it, so a caller that wants to ignore
 * drags has to ask it first.
 */
#include "game/legacy/helpers/GotoFunctions.h"

#include <chrono>
#include <cmath>
#include <string>

#include "game/navigation/OpenScreen.h"

namespace game::legacy {

namespace {

constexpr float TAP_SLOP = 25;
constexpr std::chrono::milliseconds ZOOM_TIME{100};

bool onEnded(const engine::TouchEvent& e, const std::string& name, SceneOptions options) {
    // Any other phase returns false before a screen is requested.
    if (e.phase != "ended") return false;
    return openScreen(name, options);
}

} // namespace

bool gotoMainScene(const engine::TouchEvent& e) {
    return onEnded(e, "MainMenu", {});
}

bool gotoCraftingScene(const engine::TouchEvent& e) {
    return onEnded(e, "CraftingMenu", {.effect = SceneEffect::ZoomInOutFade, .time = ZOOM_TIME});
}

bool gotoBattleScene(const engine::TouchEvent& e) {
    return onEnded(e, "BattleMenu", {});
}

bool gotoAddMaterialOverlay(const engine::TouchEvent& e) {
    return onEnded(e, "AddMaterialOverlay",
                   {.kind = ScreenKind::Overlay, .effect = SceneEffect::ZoomOutIn, .time = ZOOM_TIME});
}

bool gotoCraftConfirmOverlay(const engine::TouchEvent& e) {
    return onEnded(e, "CraftConfirmOverlay",
                   {.kind = ScreenKind::Overlay, .effect = SceneEffect::ZoomOutIn, .time = ZOOM_TIME});
}

bool moveCheck(const engine::TouchEvent& e) {
    return std::abs(e.x - e.xStart) < TAP_SLOP && std::abs(e.y - e.yStart) < TAP_SLOP;
}

} // namespace game::legacy
