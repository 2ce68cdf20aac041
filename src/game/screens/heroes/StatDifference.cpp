/*
 * Compares the total stats of two items and draws the result in two layouts. The between method
 * turns each changed stat into finished text and sorts it into gains or losses, so drawBox and
 * drawBar need only those two lists and never see the items. Positions and sizes mostly scale with
 * the screen, while text sizes and the box width are fixed.
 */
#include "game/screens/heroes/StatDifference.h"

#include <array>
#include <sstream>

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"

namespace game {

namespace {

// Both the stats looked up and their order within each list.
constexpr std::array<const char*, 8> COMPARED{"hp", "mp", "atk", "matk", "spd", "def", "mdef", "crit"};
constexpr engine::Color BOX_COLOR{0, 0, 0, 0.8f};
constexpr float LINE_STEP = 0.06f, BOX_MARGIN = 0.015f; // of the height
constexpr float BOX_WIDTH = 100, BOX_TEXT = 18;
constexpr float BAR_WIDTH = 0.98f, BAR_HEIGHT = 0.1f, BAR_Y = 0.07f, BAR_TEXT = 20;

// Default stream formatting drops trailing zeros, so 12.0 gives "12" and 0.5 gives "0.5"; six
// significant digits are kept.
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

engine::Color gainColor() {
    return colorTable("Green").value_or(engine::Color{0, 1, 0, 1});
}
engine::Color lossColor() {
    return colorTable("Red").value_or(engine::Color{1, 0, 0, 1});
}

} // namespace

StatDifference StatDifference::between(const Equipment& newItem, const Equipment& oldItem) {
    StatDifference d;
    const auto now = newItem.getTotalStats(), before = oldItem.getTotalStats();
    for (const char* stat : COMPARED) {
        auto a = now.find(stat), b = before.find(stat);
        // A stat an item lacks counts as 0: atk 20 against no atk is a gain of 20, and the reverse
        // a loss of 20.
        const double diff = (a == now.end() ? 0 : a->second) - (b == before.end() ? 0 : b->second);
        if (diff == 0) continue;
        const std::string label = makeStatUppercase(stat);
        // Only a gain needs a sign added, because a negative number prints its own minus. The two
        // trailing spaces separate entries when drawBar joins them.
        if (diff > 0)
            d.gains.push_back(label + " +" + number(diff) + "  ");
        else
            d.losses.push_back(label + " " + number(diff) + "  ");
    }
    return d;
}

void StatDifference::drawBox(engine::Group& into, float x, float bottom) const {
    namespace d = engine::display;
    // Three lines give 3 * 0.06 + 0.015 = 0.195 of the screen height.
    const float height = (float(lines()) * LINE_STEP + BOX_MARGIN) * H_;
    auto box = d::newRoundedRect(&into, x, bottom - height / 2, BOX_WIDTH, height, 6);
    box->setFillColor(BOX_COLOR);
    // Centre of the lowest line: half the margin plus half a line above the bottom edge. Each call
    // to line then moves y up one step.
    float y = bottom - BOX_MARGIN * H_ / 2 - LINE_STEP * H_ / 2;
    auto line = [&](const std::string& text, const engine::Color& color) {
        auto t = d::newText(&into, text, x, y, textFont, BOX_TEXT, 0, engine::TextAlign::Center);
        t->setFillColor(color);
        y -= LINE_STEP * H_;
    };
    for (const auto& loss : losses)
        line(loss, lossColor());
    for (const auto& gain : gains)
        line(gain, gainColor());
}

void StatDifference::drawBar(engine::Group& into) const {
    namespace d = engine::display;
    auto bar = d::newRoundedRect(&into, W_ / 2, BAR_Y * H_, BAR_WIDTH * W_, BAR_HEIGHT * H_, 8);
    bar->setFillColor(BOX_COLOR);
    // With no changes the bar is still drawn, but without text.
    if (empty()) return;
    std::string gainText, lossText;
    for (const auto& g : gains)
        gainText += g;
    for (const auto& l : losses)
        lossText += l;
    auto gain = d::newText(&into, gainText, 0, BAR_Y * H_, textFont, BAR_TEXT);
    auto loss = d::newText(&into, lossText, 0, BAR_Y * H_, textFont, BAR_TEXT);
    gain->setFillColor(gainColor());
    loss->setFillColor(lossColor());
    // Exists only to measure the gap between the two texts, and is removed once its width has been
    // read.
    auto blank = d::newText(&into, " ", 0, 0, textFont, BAR_TEXT);
    const float total = gain->width + blank->width + loss->width;
    blank->removeSelf();
    // Gains are pinned by their left edge and losses by their right. With widths 120, 5 and 75 the
    // total is 200, so they span 100 either side of the centre with 5 between them.
    gain->anchorX = 0, gain->x = W_ / 2 - total / 2;
    loss->anchorX = 1, loss->x = W_ / 2 + total / 2;
}

} // namespace game
