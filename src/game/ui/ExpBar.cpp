/*
 * Draws an experience bar as background, fill and border pictures in one group, with a label for
 * the level cap on top. The fill picture itself stores the fraction: setFraction writes its width
 * and fraction() reads it back.
 */
#include "game/ui/ExpBar.h"

#include <algorithm>

#include "engine/display/Display.h"
#include "game/base/UIData.h"

namespace game {

ExpBar::ExpBar(engine::Group* parent, float x, float y, double fraction, bool maxLevel, float width,
               float height)
    : _width(width) {
    namespace d = engine::display;
    _group = d::newGroup(parent);
    _group->x = x, _group->y = y;
    d::newImageRect(_group.get(), BACKGROUND, width, height);
    _fill = d::newImageRect(_group.get(), FILL, width, height);
    // Anchored at its left edge, the fill changes only at its right end: at width 184 the left end
    // stays at -92.
    if (_fill) _fill->anchorX = 0, _fill->x = -width / 2;
    d::newImageRect(_group.get(), BORDER, width, height);
    _max = d::newBitmapText(_group.get(), "Max Level", BITMAP_FONT_WORDS, 30, 0, 0);
    _max->setFillColor(fontColor);
    setFraction(maxLevel ? 1 : fraction);
    showMax(maxLevel);
}

float ExpBar::widthFor(double fraction) const {
    // Clamping keeps the fill inside the border: 1.5 gives the full width, -0.2 gives 0.
    return static_cast<float>(_width * std::clamp(fraction, 0.0, 1.0));
}

void ExpBar::setFraction(double fraction) {
    if (!_fill) return;
    _fill->width = widthFor(fraction);
    _fill->isVisible = fraction > 0;
}

double ExpBar::fraction() const {
    return _fill && _fill->isVisible ? _fill->width / _width : 0;
}

void ExpBar::showMax(bool shown) {
    _max->isVisible = shown;
}

} // namespace game
