/*
 * Switches a skill icon between usable and covered; the cover pointer doubles as the disabled
 * state, so enable must clear it.
 */
#include "game/views/SkillIconGroup.h"

#include "engine/display/Display.h"

namespace game {

void SkillIconGroup::disable() {
    if (touchRect) touchRect->touchEnabled = false;
    if (cover) return; // one cover however often it is disabled
    cover = engine::display::newRect(this, 0, 0, SIZE, SIZE);
    cover->setFillColor(1, 0, 0, 0.5f);
    // The new cover would otherwise lie over the button.
    if (touchRect) touchRect->toFront();
}

void SkillIconGroup::enable() {
    if (touchRect) touchRect->touchEnabled = true;
    if (cover) cover->removeSelf(), cover.reset();
}

} // namespace game
