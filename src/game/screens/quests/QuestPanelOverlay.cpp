#include "game/screens/quests/QuestPanelOverlay.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"

namespace game {

namespace {

constexpr Spot CENTRE{0.5f, 0.5f};
constexpr Extent PANEL_SIZE{0.86f, 0.8f};
constexpr Spot TITLE{0.5f, 0.2f};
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
