/*
 * Draws the placeholder for a screen: a panel, the scene's own name and one button. The overlay
 * flag picks a smaller, slightly see-through panel that closes itself, or an opaque one with a way
 * to MainMenu.
 */
#include "game/screens/StubScreen.h"

#include <chrono>

#include "game/base/UIData.h"

namespace game {

namespace {

constexpr engine::Color BACK_COLOR{0.16f, 0.13f, 0.12f, 1};
constexpr float OVERLAY_ALPHA = 0.95f;
constexpr Spot CENTRE{0.5f, 0.5f};
constexpr Extent OVERLAY_PANEL{0.7f, 0.6f};
constexpr Spot NAME{0.5f, 0.45f};
constexpr float NAME_SIZE = 28;
constexpr Spot BUTTON{0.5f, 0.65f};

} // namespace

void StubScreen::create(const engine::SceneEvent&) {
    if (_overlay) {
        panel(CENTRE, OVERLAY_PANEL, {BACK_COLOR.r, BACK_COLOR.g, BACK_COLOR.b, OVERLAY_ALPHA});
    } else {
        // A default Extent is 1 by 1, so this covers the whole content area.
        panel(CENTRE, Extent{}, BACK_COLOR);
    }
    label(name(), NAME, titleFont, NAME_SIZE);
    if (_overlay) {
        button(BUTTON, "Close", closeOverlay);
    } else {
        button(BUTTON, "Back", [] { openScreen("MainMenu", {.time = std::chrono::milliseconds(100)}); });
    }
}

} // namespace game
