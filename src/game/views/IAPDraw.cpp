/*
 * Builds a shop tile around its own centre, with the texts deciding the layout. The price text is
 * measured first, the plate is sized to it, and the picture stands on the plate at its natural
 * size. A transparent area on top takes the touches. Both functions use the same picture path, so
 * the size reported is that of the picture drawn.
 */
#include "game/views/IAPDraw.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"

namespace game {

namespace {

constexpr float TILE = 150;
constexpr float PURCHASED_ALPHA = 0.7f;
constexpr float COIN = 32;
// The frame's gold rim, 22 of its 300 pixels.
constexpr float RIM = 11;

std::string picture(const IAP& offer) {
    return "IAPs/" + offer.name + ".png";
}

} // namespace

std::optional<std::pair<int, int>> getImageSize(const IAP& offer) {
    return engine::display::imageSize(picture(offer));
}

engine::GroupPtr newGraphic(const IAP& offer, float x, float y, engine::Group* group, TouchHandler onEvent) {
    namespace d = engine::display;
    auto tile = d::newGroup(group);
    tile->x = x, tile->y = y;
    d::newImageRect(tile.get(), "IAPs/IAP_Frame.png", TILE, TILE);
    auto img = d::newImage(tile.get(), picture(offer));
    // Just inside the rim, clear of the picture below it.
    auto name = d::newBitmapText(tile.get(), offer.name, BITMAP_FONT_WORDS, 38, 0, 0);
    // A name 30 high gets its centre at -75 + 11 + 15 = -49, which puts its top edge on the rim's
    // inner side at -64.
    name->y = -TILE / 2 + RIM + name->height / 2;
    // A long name is narrowed to the frame.
    if (name->width > TILE - 6) name->xScale = (TILE - 6) / name->width;
    const std::string priceText = offer.isPurchased ? "Purchased" : std::to_string(offer.price);
    // Made before the plate, which needs its width and height, and put into the tile after the
    // plate so that it lies on top.
    auto price = d::newBitmapText(nullptr, priceText, BITMAP_FONT_NUMBERS, 42, 0, TILE / 2 - 14);
    const float coinSpace = offer.isPurchased ? 0 : COIN + 4;
    auto plate =
        d::newRoundedRect(tile.get(), 0, price->y, price->width + coinSpace + 16, price->height + 4, 6);
    plate->setFillColor(0, 0, 0, 0.8f);
    // At its natural size, standing on the price's plate near the frame's bottom.
    if (img) img->y = plate->y - plate->height / 2 - img->height / 2;
    tile->insert(price);
    if (!offer.isPurchased) {
        // Price and coin are centred as a pair. For a price 60 wide, coinSpace is 36: the price
        // moves to 18 and spans -12 to 48, the coin spans -50 to -18, and the plate of 112 reaches
        // 6 to 8 units past them.
        price->x = coinSpace / 2;
        if (auto coin = d::newImageRect(tile.get(), "IAPs/Silver_Coin.png", COIN, COIN))
            coin->x = -price->width / 2 - 4, coin->y = price->y;
    }
    if (offer.isPurchased) tile->alpha = PURCHASED_ALPHA;
    auto area = d::newRect(tile.get(), 0, 0, TILE, TILE - 1);
    // An object with alpha 0 gets no touches unless it is marked hit-testable.
    area->alpha = 0, area->isHitTestable = true;
    area->set<int>("id", offer.id);
    area->set<bool>("isPurchased", offer.isPurchased);
    if (onEvent) area->addTouchListener([onEvent](engine::TouchEvent& e) { return onEvent(e); });
    return tile;
}

} // namespace game
