#pragma once
#include <memory>
#include <string>

#include "game/ui/ButtonBase.h"

namespace game {

// The round back ("back", bottom left) or forward ("forward", bottom right) button of a screen.
// Every phase goes to the function.
class NavButton : public ButtonBase {
public:
    static constexpr float SIZE = 65;
    static constexpr float RADIUS = 32.5f;

    static std::shared_ptr<NavButton> create(const std::string& kind, engine::Group* group, TouchFunction fn);

private:
    NavButton() = default;
};

} // namespace game
