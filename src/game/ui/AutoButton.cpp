/*
 * Builds the toggle from a dark box, its text and a touch area, and recolours the text on request;
 * the on or off state is kept by the caller.
 */
#include "game/ui/AutoButton.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/ui/BattleMotion.h"

namespace game {

namespace {
constexpr float RADIUS = 10;
constexpr float BOX_ALPHA = 0.8f;
constexpr float TEXT_SIZE = 14;
} // namespace

std::shared_ptr<AutoButton> AutoButton::create(const Params& p) {
    namespace d = engine::display;
    auto b = std::make_shared<AutoButton>();
    b->box = d::newRoundedRect(p.parent, p.x, p.y, p.width, p.height, RADIUS);
    b->box->setFillColor(0, 0, 0, BOX_ALPHA);
    b->text = d::newText(p.parent, "Auto", p.x, p.y, textFont, TEXT_SIZE, 0, engine::TextAlign::Center);
    b->text->setFillColor(fontColor);
    // Same place and size as the box, but created last so that it lies above the text and takes
    // the touch.
    b->touchArea = d::newRoundedRect(p.parent, p.x, p.y, p.width, p.height, RADIUS);
    listenForRelease(b->touchArea, p.onRelease);
    return b;
}

void AutoButton::setTextColor(bool isAutoEnabled) {
    // If the colour table has no "Red", the font colour is used in both states.
    text->setFillColor(isAutoEnabled ? colorTable("Red").value_or(fontColor) : fontColor);
}

} // namespace game
