/*
 * Draws a fixed grid of two rows of slots with a title, a constant gold label and a back button to
 * the main menu. show() places each slot through slotSpot(), and hide() empties the view, so the
 * next show() does not draw over old slots.
 */
#include "game/legacy/scenes/RecipeMenuORIG.h"

#include <chrono>

#include "game/base/UIData.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/ui/NavButton.h"

namespace game::legacy {

namespace {

constexpr std::chrono::milliseconds ZOOM_TIME{100};

} // namespace

// Column is the remainder and row the quotient of the zero-based slot. Slot 7 gives (0.875, 0.38),
// the end of the first row; slot 8 wraps to (0.125, 0.65).
Spot RecipeMenuORIG::slotSpot(int slot) {
    const int i = slot - 1;
    return {FIRST_SLOT.x + STEP * static_cast<float>(i % PER_ROW),
            FIRST_SLOT.y + ROW_STEP * static_cast<float>(i / PER_ROW)};
}

void RecipeMenuORIG::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    underlinedTitle(view().get(), "Recipes", TITLE.px(), TITLE.py(), 40);
    label("Gold 100", GOLD, titleFont, 26, 0, engine::TextAlign::Center);
    // The slots carry no id: every one asks for the same panel, bare, which no screen answers to.
    for (int slot = 1; slot <= 2 * PER_ROW; ++slot) {
        const Spot at = slotSpot(slot);
        slotFrame(view().get(), at.px(), at.py(), SLOT, [] {
            openScreen("IngredientsOverlay",
                       {.kind = ScreenKind::Overlay, .effect = SceneEffect::ZoomOutIn, .time = ZOOM_TIME});
        });
    }
    NavButton::create("back", view().get(), onRelease([] {
                          openScreen("MainMenu", {.effect = SceneEffect::ZoomOutIn, .time = ZOOM_TIME});
                      }));
}

void RecipeMenuORIG::hide(const engine::SceneEvent& e) {
    if (e.phase == "will") view()->removeAll();
}

} // namespace game::legacy
