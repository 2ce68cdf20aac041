#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/ButtonBase.h"
#include "game/ui/TapTracker.h"

namespace game {

// The labelled status button of a hub slot ("Hire", the tutorial's guided "Work"), drawn like the
// button of a status widget. A release inside plays the click and runs the action; a drag of
// TapTracker::MOVE_RELEASE_DISTANCE sideways lets the touch go, so the hub's swipe can take it.
class StatusButton : public ButtonBase {
public:
    static constexpr const char* IMAGE = "UI/Character_Button_Select.png";
    static constexpr float WIDTH = 91.5f;
    static constexpr float HEIGHT = 47;
    static constexpr float TEXT_SIZE = 42;

    static std::shared_ptr<StatusButton> create(float x, float y, engine::Group* group,
                                                const std::string& text, std::function<void()> action);

private:
    StatusButton() = default;
    TapTracker _tap;
};

} // namespace game
