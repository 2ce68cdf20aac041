#pragma once
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"

namespace engine {
class RenderSystem;
}

namespace game::legacy {

struct ScreenBounds {
    float xMin = 0, xMax = 100, yMin = 0, yMax = 100;
};

// A horizontal blur made of offset captures of the screen; it shows the screen as it was when
// captured until Update() captures it again.
class ScreenBlur {
public:
    static constexpr int STEPS = 10;
    static constexpr float STEP_SIZE = 4;
    static constexpr float CAPTURE_ALPHA = 0.5f;

    ScreenBlur(engine::Group& parent, engine::RenderSystem& render, ScreenBounds bounds = {});

    void PerformBlur();
    void Update();
    void Show();
    void Hide();
    void Remove();

    const engine::GroupPtr& group() const { return _group; }
    const std::vector<engine::ImagePtr>& images() const { return _images; }
    const ScreenBounds screenBounds;
    const int steps = STEPS;
    const float stepSize = STEP_SIZE;

private:
    void capture();
    void removeImages();
    engine::RenderSystem& _render;
    engine::GroupPtr _group;
    std::vector<engine::ImagePtr> _images;
};

} // namespace game::legacy
