#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/ButtonBase.h"

namespace game {

// The arrow of a direction ("Up", "Down", "Left", "Right"). Its round touch area carries `id` and
// `tickFunction` (a std::function<void(int)>, for holding the arrow down; see HoldRepeat) and hands
// every phase to the function. Made without a function it only shows the arrow.
class ArrowButton : public ButtonBase {
public:
    using TickFunction = std::function<void(int)>;
    static constexpr float RADIUS = 32.5f;

    static std::shared_ptr<ArrowButton> create(float x, float y, engine::Group* group,
                                               const std::string& direction, TouchFunction fn, int id = 0,
                                               TickFunction tickFunction = {}, float width = 60,
                                               float height = 53);

private:
    ArrowButton() = default;
};

} // namespace game
