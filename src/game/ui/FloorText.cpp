/*
 * Builds a stage label from a dark band, a text and an underline, and animates the three together.
 * startAnim fades them in, while introAnim and outroAnim slide them inside the group, whose own
 * position does not change.
 */
#include "game/ui/FloorText.h"

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/ui/BattleMotion.h"

namespace game {

namespace {
constexpr float BAND_W = 0.2f * W_;
constexpr float BAND_H = 0.1f * H_;
constexpr float TEXT_SIZE = 30;
constexpr float LINE_DROP = 0.045f * H_;
constexpr float LINE_WIDTH = 4;
constexpr float TEXT_INSET = 8;
constexpr double FADE_DELAY = 1500;
constexpr double FADE_TIME = 150;
constexpr double SLIDE_TIME = 150;
} // namespace

std::shared_ptr<FloorText> FloorText::create(float x, float y, engine::Group* group,
                                             const std::string& label) {
    namespace d = engine::display;
    auto f = std::make_shared<FloorText>();
    f->group = d::newGroup(group);
    f->group->x = x, f->group->y = y;
    f->band = d::newRect(f->group.get(), 0, 0, BAND_W, BAND_H);
    f->band->anchorX = 0;
    f->band->setFillColor(0, 0, 0, 0.5f);
    f->text = d::newText(f->group.get(), label, TEXT_INSET, 0, textFont, TEXT_SIZE);
    f->text->anchorX = 0;
    f->text->setFillColor(fontColor);
    f->underline = d::newLine(f->group.get(), 0, LINE_DROP, BAND_W, LINE_DROP);
    f->underline->strokeWidth = LINE_WIDTH;
    f->underline->setStrokeColor(fontColor);
    // The fades in startAnim start from these zeros; without them the label would already show
    // during the 1500 ms delay.
    f->band->alpha = f->text->alpha = f->underline->alpha = 0;
    return f;
}

void FloorText::startAnim() {
    tween(band, {.alpha = 0.5f, .time = FADE_TIME, .delay = FADE_DELAY});
    tween(text, {.alpha = 1.f, .time = FADE_TIME, .delay = FADE_DELAY});
    tween(underline, {.alpha = 1.f, .time = FADE_TIME, .delay = FADE_DELAY});
}

// Positions are relative to the group. The text keeps its inset of 8 from the band, so slide(0)
// puts band and text back where create placed them, at 0 and 8.
void FloorText::slide(float x) {
    tween(band, {.x = x, .time = SLIDE_TIME});
    tween(text, {.x = x + TEXT_INSET, .time = SLIDE_TIME});
    tween(underline, {.x = x, .time = SLIDE_TIME});
}

void FloorText::introAnim() {
    slide(0);
}
void FloorText::outroAnim() {
    // Half the content width is 2.5 times the band's width, so the whole band ends up left of the
    // group's origin.
    slide(-0.5f * W_);
}

} // namespace game
