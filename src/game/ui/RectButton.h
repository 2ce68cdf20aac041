#pragma once
#include <memory>
#include <string>

#include "game/ui/ButtonBase.h"

namespace game {

// The 128 by 45 labelled button; its style picks the picture. Every phase goes to the function,
// and the touch area carries the label as `text`.
class RectButton : public ButtonBase {
public:
    static constexpr float WIDTH = 128;
    static constexpr float HEIGHT = 45;

    static std::shared_ptr<RectButton> create(float x, float y, engine::Group* group,
                                              const std::string& style, TouchFunction fn,
                                              const std::string& label, float textSize = 40);
    // "Confirm", "Cancel", "Green", or the plain rectangle for anything else.
    static std::string imageFor(const std::string& style);

    // Hides (true) or shows the label; the button stays active.
    void hideText(bool isHide);
    // Marks the touch area, so a handler shared by several touch sources can tell this one apart.
    void setClick();

    bool hidden = false;

private:
    RectButton() = default;
};

} // namespace game
