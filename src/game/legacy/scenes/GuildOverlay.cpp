/*
 * Builds a fixed page in one pass when a show begins and empties the view when a hide begins. It
 * keeps no members of its own, so each show starts from nothing and later shows look the same.
 */
#include "game/legacy/scenes/GuildOverlay.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/ui/RectButton.h"

namespace game::legacy {

void GuildOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    shade(0.75f);
    // No listener on anything below: every touch falls through to the shade.
    panel(CENTRE, PANEL, {0.35f, 0.35f, 0.35f, 1});
    auto frame = d::newRect(view().get(), ICON_AT.px(), ICON_AT.py(), ICON, ICON);
    // The fill is fully transparent, so just the outline of width 2 is visible.
    frame->setFillColor({0, 0, 0, 0});
    frame->setStrokeColor(fontColor);
    frame->strokeWidth = 2;
    label("Bear N Cubs", NAME_AT, titleFont, 40);
    label("Rank #1337", RANK_AT, titleFont, 30);
    label("0 / 50", COUNT_AT, titleFont, 25, 0, engine::TextAlign::Center);
    auto area = d::newRect(view().get(), TEXT_AREA_AT.px(), TEXT_AREA_AT.py(), TEXT_AREA_W, TEXT_AREA_H);
    area->setFillColor({0, 0, 0, 0.4f});
    const char* names[] = {"Members", "Trade", "Trade"};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at 0.25, 0.5 and 0.75 of the width.
        const Spot at{0.25f * static_cast<float>(i + 1), BUTTON_Y};
        // The image may be null; the name is drawn either way.
        if (auto image = d::newImageRect(view().get(), RectButton::imageFor(""), RectButton::WIDTH,
                                         RectButton::HEIGHT)) {
            image->x = at.px(), image->y = at.py();
        }
        label(names[i], at, titleFont, 24, 0, engine::TextAlign::Center);
    }
}

void GuildOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase == "will") view()->removeAll();
}

} // namespace game::legacy
