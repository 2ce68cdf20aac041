#pragma once
#include <memory>
#include <string>

#include "game/ui/ButtonBase.h"

namespace game {

// The 128 by 45 button of a price: the plain rectangle, the amount in the number face and, for coin
// kind "Silver" or "Gold", a coin left of it. Every phase goes to the function; the touch area carries
// the label as `text`. The style is accepted for the callers' sake and changes nothing.
class PriceButton : public ButtonBase {
public:
    static constexpr float COIN_SIZE = 32;

    static std::shared_ptr<PriceButton> create(float x, float y, engine::Group* group,
                                               const std::string& style, TouchFunction fn,
                                               const std::string& label, float textSize = 40,
                                               const std::string& coinKind = "");
    // The coin picture of a kind; empty for none.
    static std::string coinImage(const std::string& coinKind);

    engine::ImagePtr coin;

protected:
    void tint(const engine::Color& color) override;

private:
    PriceButton() = default;
};

} // namespace game
