#pragma once
#include <memory>

#include "game/ui/ButtonBase.h"

namespace game {

// The round close button; the function runs once, on a release inside its circle.
class ExitButton : public ButtonBase {
public:
    static constexpr const char* IMAGE = "UI/Exit_Button.png";

    static std::shared_ptr<ExitButton> create(float x, float y, engine::Group* group, TouchFunction fn,
                                              float size = 70);

private:
    ExitButton() = default;
};

} // namespace game
