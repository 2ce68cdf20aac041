/*
 * Builds a chip from a dark plate, a stat text and a tinted highlight of the same shape that
 * starts hidden. Nothing here ties a touch to the highlight; the owner's function decides and
 * toggles it through the entry stored on the touch area.
 */
#include "game/ui/SortChip.h"

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"

namespace game {

namespace {
constexpr float CHIP_WIDTH = 0.1f * W_;
constexpr float CHIP_HEIGHT = 0.08f * H_;
constexpr float STAT_SIZE = 20;
} // namespace

std::shared_ptr<SortChip> SortChip::create(float x, float y, engine::Group* group, const std::string& stat,
                                           TouchFunction fn) {
    namespace d = engine::display;
    auto b = place(std::shared_ptr<SortChip>(new SortChip()), group);
    b->x = x, b->y = y;
    b->plate = d::newRoundedRect(b.get(), 0, 0, CHIP_WIDTH, CHIP_HEIGHT, RADIUS);
    b->plate->setFillColor(0, 0, 0, 0.8f);
    b->label = d::newText(b.get(), stat, 0, 0, textFont, STAT_SIZE, 0, engine::TextAlign::Center);
    b->label->setFillColor(fontColor);
    b->highlight = d::newRoundedRect(b.get(), 0, 0, CHIP_WIDTH, CHIP_HEIGHT, RADIUS);
    b->highlight->setFillColor(PRESSED_TINT);
    b->highlight->isVisible = false;
    b->makeRectArea(CHIP_WIDTH, CHIP_HEIGHT, RADIUS);
    b->touchArea->set<std::string>("stat", stat);
    // The chip's own touch area stores this function, so a shared pointer would keep the chip
    // alive. Once the chip is gone, the call does nothing.
    std::weak_ptr<SortChip> self = b;
    b->touchArea->set<std::function<void()>>("setActive", [self] {
        if (auto chip = self.lock()) chip->setActive();
    });
    b->listen(std::move(fn), Delivery::EveryPhase);
    return b;
}

// Toggles rather than sets: a second call switches the chip off again.
void SortChip::setActive() {
    _active = !_active;
    if (highlight) highlight->isVisible = _active;
}

} // namespace game
