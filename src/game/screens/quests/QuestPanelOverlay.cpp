#include "game/screens/quests/QuestPanelOverlay.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"

namespace game {

namespace {

constexpr Spot CENTRE{0.5f, 0.5f};
// As wide as the window, so the full-width strips of the two overlays lie within it.
constexpr Extent PANEL_SIZE{1, 0.8f};
constexpr Spot TITLE{0.5f, 0.175f}; // its plate clear of the team row below
constexpr Extent TITLE_PLATE{0.3f, 0.1f};

} // namespace

QuestPanelOverlay::Frame QuestPanelOverlay::drawFrame(const std::string& title, TouchFunction onShade) {
    shade(BACKDROP_ALPHA, std::move(onShade));
    auto frame =
        engine::display::newImageRect(view().get(), "UI/UI Overlay 2.png", PANEL_SIZE.px(), PANEL_SIZE.py());
    frame->x = CENTRE.px(), frame->y = CENTRE.py();
    frame->addTouchListener([](engine::TouchEvent&) { return true; });
    auto plate = panel(TITLE, TITLE_PLATE, DARK, 6);
    auto text = label(title, TITLE, titleFont, mediumTextSize, 0, engine::TextAlign::Center);
    return {frame, plate, text};
}

} // namespace game
