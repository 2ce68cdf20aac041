/*
 * Draws a fixed craft confirmation on the "will" phase: a sample card with its name and stat lines
 * on the left, and a block of boxes on the right. The sample item is a member, so it lives from
 * show until hide.
 */
#include "game/legacy/scenes/CraftConfirmOverlayORIG.h"

#include "game/base/UIData.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/ui/DisplayHelpers.h"
#include "game/views/ItemDraw.h"

namespace game::legacy {

void CraftConfirmOverlayORIG::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    shade(0.75f);
    panel(CENTRE, PANEL, {0.2f, 0.12f, 0.06f, 1}, 8)->addTouchListener(blockTouch);
    // A plain item keeps no stats: its three lines stand beside the card as texts.
    _sample = std::make_shared<Item>(engine::Json{{"name", SAMPLE}, {"itemType", "Sword"}});
    _sample->name = SAMPLE;
    newCard(*_sample, CARD_AT.px(), CARD_AT.py(), view().get(), CARD_SCALE);
    // The plain card draws no name either.
    label(SAMPLE, NAME_AT, titleFont, 26, 0, engine::TextAlign::Center);
    const char* stats[] = {"Atk: 10", "Matk: 10", "Spd: 10"};
    for (int i = 0; i < 3; ++i)
        label(stats[i], {STATS_AT.x, STATS_AT.y + 0.07f * static_cast<float>(i)}, titleFont, 22, 0,
              engine::TextAlign::Center);
    // Two columns and two rows: i = 3 stands one BOX_STEP right of and one below the first box.
    for (int i = 0; i < 4; ++i)
        frameBox(view().get(), FIRST_BOX.px() + BOX_STEP * static_cast<float>(i % 2),
                 FIRST_BOX.py() + BOX_STEP * static_cast<float>(i / 2), BOX);
}

void CraftConfirmOverlayORIG::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    view()->removeAll();
    // newCard was given this item by reference, so it is released only after the card has left the
    // view.
    _sample.reset();
}

} // namespace game::legacy
