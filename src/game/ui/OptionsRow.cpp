/*
 * Assembles one options row as a single button group: plate and caption to the left, picture and
 * label at the group's origin. The offsets are relative to (x, y), so moving the group moves the
 * whole row, while the touch area covers just the small button.
 */
#include "game/ui/OptionsRow.h"

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/ui/SmallRectButton.h"

namespace game {

namespace {
constexpr float PLATE_WIDTH = 0.2f * W_;
constexpr float PLATE_HEIGHT = 0.1f * H_;
constexpr float PLATE_LEFT = -0.26f * W_; // from the button's centre
constexpr float CAPTION_LEFT = -0.25f * W_;
constexpr float CAPTION_SIZE = 20;
} // namespace

std::shared_ptr<OptionsRow> OptionsRow::create(float x, float y, engine::Group* group, TouchFunction fn,
                                               const std::string& captionText,
                                               const std::string& buttonText) {
    namespace d = engine::display;
    auto b = place(std::shared_ptr<OptionsRow>(new OptionsRow()), group);
    b->x = x, b->y = y;
    // Shapes are placed by their centre, hence the half width: the plate runs from -0.26 to -0.06
    // of W_, centred at -0.16.
    b->plate = d::newRoundedRect(b.get(), PLATE_LEFT + PLATE_WIDTH / 2, 0, PLATE_WIDTH, PLATE_HEIGHT, 12);
    b->plate->setFillColor(0, 0, 0, 0.5f);
    b->caption = d::newText(b.get(), captionText, CAPTION_LEFT, 0, textFont, CAPTION_SIZE);
    // Makes x the text's left edge, so captions of different lengths start at the same place.
    b->caption->anchorX = 0;
    b->caption->setFillColor(1, 1, 1);
    b->makeImage(SmallRectButton::IMAGE, SmallRectButton::WIDTH, SmallRectButton::HEIGHT);
    b->makeLabel(buttonText, BITMAP_FONT_WORDS, 40, 0, 0.0125f * H_);
    b->makeRectArea(SmallRectButton::WIDTH, SmallRectButton::HEIGHT);
    b->listen(std::move(fn), Delivery::EveryPhase);
    return b;
}

} // namespace game
