/*
 * Draws one fixed stats sheet: a name, a level, six lines of labels and values, a portrait, two
 * slot frames and two buttons with empty handlers. The event is read for its phase alone, so the
 * sheet is the same whichever crafter led here. The way back comes from backToCrafters, and hide
 * empties the view.
 */
#include "game/legacy/scenes/CrafterStatsMenuDos.h"

#include <array>
#include <utility>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/legacy/scenes/SceneParts.h"

namespace game::legacy {

void CrafterStatsMenuDos::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    underlinedTitle(view().get(), "Bearious", NAME.px(), NAME.py(), 40);
    label("Lv 10", LEVEL, titleFont, 28, 0, engine::TextAlign::Center);
    const std::array<std::pair<const char*, const char*>, 6> lines{{{"Blacksmithing", "1"},
                                                                    {"Clothworking", "0"},
                                                                    {"Woodworking", "0"},
                                                                    {"Speed", "10"},
                                                                    {"Quality", "5"},
                                                                    {"Quantity", "5"}}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The last line, i = 5, lies at 0.34 + 5 * 0.08 = 0.74 of the height, clear of the buttons
        // at 0.9.
        const float y = FIRST_LINE + LINE_STEP * static_cast<float>(i);
        // Names are anchored at their left edge and values at their right, so both columns stay
        // flush whatever the text length.
        label(lines[i].first, {LINES_X, y}, titleFont, 24)->anchorX = 0;
        label(lines[i].second, {VALUES_X, y}, titleFont, 24, 0, engine::TextAlign::Right)->anchorX = 1;
    }
    // A button that does nothing.
    if (auto portrait = d::newImageRect(view().get(), "Heroes/Crafter.png", PORTRAIT_SIZE, PORTRAIT_SIZE)) {
        portrait->x = PORTRAIT.px(), portrait->y = PORTRAIT.py();
        portrait->addTouchListener([](engine::TouchEvent&) { return true; });
    }
    // The second frame lies 1.4 * 64 = 89.6 units below the first, which leaves 25.6 between them.
    for (int id = 1; id <= 2; ++id)
        frameBox(view().get(), FIRST_SLOT.px(), FIRST_SLOT.py() + 1.4f * SLOT * static_cast<float>(id - 1),
                 SLOT)
            ->setFillColor({0, 0, 0, 0});
    button(
        MASTERY, "Mastery", [] {}, "", 30);
    button(
        LEARN, "Learn", [] {}, "", 30);
    backToCrafters(view().get());
}

void CrafterStatsMenuDos::hide(const engine::SceneEvent& e) {
    if (e.phase == "will") view()->removeAll();
}

} // namespace game::legacy
