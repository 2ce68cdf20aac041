/*
 * Builds the panel, price row and level panel shared by the craft overlays. Each builder adds its
 * display objects to the group it is handed, and what it returns holds the handles the caller
 * needs for later changes. A price row starts with empty texts, so write() must run before it
 * shows a price, and again whenever the cost or the player's holdings change.
 */
#include "game/screens/crafting/CraftPanels.h"

#include <utility>

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/ui/ArrowButton.h"
#include "game/ui/DisplayHelpers.h"

namespace game::craftpanels {

namespace {

constexpr float NUMBER_SIZE = 30;
constexpr float NUMBER_GAP = 22;
constexpr engine::Color RED{1, 0.2f, 0.2f, 1};
constexpr engine::Color PLAIN_PANEL{0.1f, 0.08f, 0.07f, 0.97f};
constexpr engine::Color LEVEL_PANEL{0.05f, 0.05f, 0.05f, 0.92f};
constexpr float LEVEL_W = 0.3f * W_, LEVEL_H = 0.15f * H_;
// The arrows sit 0.1 W from the middle, inside the panel's half width of 0.15 W.
constexpr float ARROW_GAP = 0.1f * W_;

} // namespace

void overlayPanel(engine::Group* g, const std::string& image, float x, float y, float w, float h) {
    namespace d = engine::display;
    engine::DisplayObjectPtr art = d::newImageRect(g, image, w, h);
    // Without the picture a rounded rect of the same size takes its place, so the position and the
    // touch listener below serve either one.
    if (!art) {
        auto plain = d::newRoundedRect(g, 0, 0, w, h, 10);
        plain->setFillColor(PLAIN_PANEL);
        art = plain;
    }
    art->x = x, art->y = y;
    art->addTouchListener(blockTouch);
}

void PriceRow::write(int64_t gold, int units) const {
    cost->setText(std::to_string(gold));
    // Holding exactly the price keeps the plain colour: 500 gold against a cost of 500 is not red,
    // which agrees with canAfford.
    cost->setFillColor(player().gold < gold ? RED : fontColor);
    resource->setText(std::to_string(units));
    resource->setFillColor(player().getResourceAmount(resourceName) < units ? RED : fontColor);
}

PriceRow priceRow(engine::Group* g, const std::string& resource, float coinX, float resourceX, float y) {
    namespace d = engine::display;
    PriceRow row;
    row.resourceName = resource;
    if (auto coin = d::newImageRect(g, "UI/Coin.png", 30, 30)) coin->x = coinX, coin->y = y;
    row.cost = d::newBitmapText(g, "", BITMAP_FONT_NUMBERS, NUMBER_SIZE, coinX + NUMBER_GAP, y);
    // Anchored at its left edge, the number grows away from the icon however many digits it gets.
    row.cost->anchorX = 0;
    if (auto icon = d::newImageRect(g, "Materials/" + resource + "_c.png", 34, 34))
        icon->x = resourceX, icon->y = y;
    row.resource = d::newBitmapText(g, "", BITMAP_FONT_NUMBERS, NUMBER_SIZE, resourceX + NUMBER_GAP, y);
    row.resource->anchorX = 0;
    return row;
}

LevelPanel levelPanel(engine::Group* parent, float x, float y, int level, std::function<void(int)> onStep) {
    namespace d = engine::display;
    LevelPanel out;
    out.group = d::newGroup(parent);
    auto* g = out.group.get();
    auto box = d::newRoundedRect(g, x, y, LEVEL_W, LEVEL_H, 10);
    box->setFillColor(LEVEL_PANEL);
    box->addTouchListener(blockTouch);
    out.text = d::newText(g, "Lv " + std::to_string(level), x, y, textFont, 24, 0, engine::TextAlign::Center);
    out.text->setFillColor(fontColor);
    // Makes one listener per arrow, each with its own copy of onStep. A step is reported on
    // release only, and an empty onStep is tolerated. The "Lv" text is not touched here, so the
    // caller has to rewrite it through the returned handle.
    auto arrow = [onStep = std::move(onStep)](int step) {
        return [onStep, step](engine::TouchEvent& ev) {
            if (ev.phase == "ended" && onStep) onStep(step);
            return true;
        };
    };
    ArrowButton::create(x - ARROW_GAP, y, g, "Left", arrow(-1), 0, {}, 45, 40);
    ArrowButton::create(x + ARROW_GAP, y, g, "Right", arrow(1), 0, {}, 45, 40);
    return out;
}

} // namespace game::craftpanels
