#pragma once
#include <memory>
#include <string>

#include "game/ui/ButtonBase.h"

namespace game {

// The round 88 by 88 button; the function runs once, on a release inside its circle. Kind
// "Repeat" shows the repeat picture and no label. The whole button is scaled by `scale` about the
// origin of its group, position included: made at (x, y) it stands at (x * scale, y * scale).
class ConfirmButton : public ButtonBase {
public:
    static constexpr float SIZE = 88;
    static constexpr const char* IMAGE = "UI/Confirm_Button.png";
    static constexpr const char* REPEAT_IMAGE = "UI/Repeat_Button.png";

    static std::shared_ptr<ConfirmButton> create(float x, float y, engine::Group* group, TouchFunction fn,
                                                 const std::string& label, float textSize = 40,
                                                 float scale = 1, const std::string& kind = "");

private:
    ConfirmButton() = default;
};

} // namespace game
