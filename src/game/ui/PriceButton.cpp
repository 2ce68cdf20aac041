#include "game/ui/PriceButton.h"

#include "engine/display/Display.h"
#include "engine/display/TextObject.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/ui/RectButton.h"

namespace game {

namespace {
constexpr float COIN_X = -0.055f * W_ + 0.015f * W_;
constexpr float COIN_Y = 0.002f * H_;
constexpr float LABEL_SHIFT = 0.015f * W_; // beside a coin
constexpr float LABEL_Y = 0.007f * H_;
constexpr float LABEL_GAP = 3;       // between the coin, the label and the button's right end
constexpr float DIGIT_MARGIN = 0.1f; // of the text size: the blank each side of a digit of the face

// A price too long to stand centred beside the coin (1500, a page of 30000) moves right of the coin,
// and shrinks when it must, so the two never overlap and the label stays on the button.
void fitBesideCoin(engine::TextObject& label, float textSize) {
    const float left = COIN_X + PriceButton::COIN_SIZE / 2 + LABEL_GAP;
    const float right = RectButton::WIDTH / 2 - LABEL_GAP;
    if (label.x - label.width / 2 + DIGIT_MARGIN * textSize >= left - LABEL_GAP) return;
    if (label.width > right - left) label.xScale = label.yScale = (right - left) / label.width;
    label.x = (left + right) / 2;
}
} // namespace

std::string PriceButton::coinImage(const std::string& coinKind) {
    if (coinKind == "Silver") return "IAPs/Silver_Coin.png";
    if (coinKind == "Gold") return "UI/Coin.png";
    return "";
}

std::shared_ptr<PriceButton> PriceButton::create(float x, float y, engine::Group* group,
                                                 const std::string& /*style*/, TouchFunction fn,
                                                 const std::string& label, float textSize,
                                                 const std::string& coinKind) {
    auto b = place(std::shared_ptr<PriceButton>(new PriceButton()), group);
    b->x = x, b->y = y;
    b->carriesText = true;
    b->makeImage(RectButton::imageFor(""), RectButton::WIDTH, RectButton::HEIGHT);
    const std::string coinPath = coinImage(coinKind);
    if (!coinPath.empty()) {
        b->coin = engine::display::newImageRect(b.get(), coinPath, COIN_SIZE, COIN_SIZE);
        if (b->coin) b->coin->x = COIN_X, b->coin->y = COIN_Y;
    }
    b->makeLabel(label, BITMAP_FONT_NUMBERS, textSize, coinPath.empty() ? 0 : LABEL_SHIFT, LABEL_Y);
    if (b->coin) fitBesideCoin(*b->label, textSize);
    b->makeRectArea(RectButton::WIDTH, RectButton::HEIGHT);
    b->listen(std::move(fn), Delivery::EveryPhase);
    return b;
}

void PriceButton::tint(const engine::Color& color) {
    ButtonBase::tint(color);
    if (coin) coin->setFillColor(color);
}

} // namespace game
