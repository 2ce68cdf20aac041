#pragma once
#include <functional>
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"

namespace game {

// The "Auto" toggle of the battle screens. Its parts go straight into the parent given.
class AutoButton {
public:
    static constexpr float WIDTH = 50;
    static constexpr float HEIGHT = 20;
    static constexpr float X = 0.9625f;
    static constexpr float Y = 0.025f;
    struct Params {
        float x = 0, y = 0;
        float width = WIDTH, height = HEIGHT;
        engine::Group* parent = nullptr;
        std::function<void()> onRelease{};
    };
    static std::shared_ptr<AutoButton> create(const Params& params);
    // Red while auto battle is on, the font colour while it is off.
    void setTextColor(bool isAutoEnabled);

    engine::RectPtr box, touchArea;
    engine::TextPtr text;
};

} // namespace game
