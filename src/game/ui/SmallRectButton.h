#pragma once
#include <memory>
#include <string>

#include "game/ui/ButtonBase.h"

namespace game {

// The 88 by 45 labelled button; its touch area carries `id` and the label as `text`. Every phase
// goes to the function. The style is accepted for the callers' sake and changes nothing.
class SmallRectButton : public ButtonBase {
public:
    static constexpr float WIDTH = 88;
    static constexpr float HEIGHT = 45;
    static constexpr const char* IMAGE = "UI/UI rectangle_Small.png";

    static std::shared_ptr<SmallRectButton> create(float x, float y, engine::Group* group,
                                                   const std::string& style, TouchFunction fn,
                                                   const std::string& label, float textSize = 40, int id = 0);

private:
    SmallRectButton() = default;
};

} // namespace game
