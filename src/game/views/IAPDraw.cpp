#include "game/views/IAPDraw.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"

namespace game {

namespace {

constexpr float TILE = 150;
constexpr float PURCHASED_ALPHA = 0.7f;
constexpr float COIN = 32;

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
    // At its natural size, its bottom edge near the frame's.
    if (auto img = d::newImage(tile.get(), picture(offer))) img->y = TILE / 2 - 30 - img->height / 2;
    auto name = d::newBitmapText(tile.get(), offer.name, BITMAP_FONT_WORDS, 38, 0, -TILE / 2 + 18);
    // A long name is narrowed to the frame.
    if (name->width > TILE - 6) name->xScale = (TILE - 6) / name->width;
    const std::string priceText = offer.isPurchased ? "Purchased" : std::to_string(offer.price);
    auto price = d::newBitmapText(nullptr, priceText, BITMAP_FONT_NUMBERS, 42, 0, TILE / 2 - 14);
    const float coinSpace = offer.isPurchased ? 0 : COIN + 4;
    auto plate =
        d::newRoundedRect(tile.get(), 0, price->y, price->width + coinSpace + 16, price->height + 4, 6);
    plate->setFillColor(0, 0, 0, 0.8f);
    tile->insert(price);
    if (!offer.isPurchased) {
        price->x = coinSpace / 2;
        if (auto coin = d::newImageRect(tile.get(), "IAPs/Silver_Coin.png", COIN, COIN))
            coin->x = -price->width / 2 - 4, coin->y = price->y;
    }
    if (offer.isPurchased) tile->alpha = PURCHASED_ALPHA;
    auto area = d::newRect(tile.get(), 0, 0, TILE, TILE - 1);
    area->alpha = 0, area->isHitTestable = true;
    area->set<int>("id", offer.id);
    area->set<bool>("isPurchased", offer.isPurchased);
    if (onEvent) area->addTouchListener([onEvent](engine::TouchEvent& e) { return onEvent(e); });
    return tile;
}

} // namespace game
