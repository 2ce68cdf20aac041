#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"

namespace game {

// A full-screen picture that can be shown sharp or with a cheap horizontal blur: faint copies of
// itself shifted to either side, in pairs.
class ImageBlur : public engine::Group {
public:
    static constexpr int DEFAULT_STEPS = 8;
    static constexpr float DEFAULT_STEP_SIZE = 1;

    // The group, inserted into the parent (the stage when null), with the blur shown. An odd step
    // count is raised by one. A missing picture leaves the group empty.
    static std::shared_ptr<ImageBlur> create(engine::Group* parent, const std::string& filename, float width,
                                             float height, std::optional<int> steps = std::nullopt,
                                             std::optional<float> stepSize = std::nullopt);

    // Places and fades the copies: pair p stands p steps to either side.
    void Update();
    void ShowBlur();
    void HideBlur();
    // Removes the copies, last first, then the group.
    void Remove();

    // The alpha of the copies of pair p (from 1) out of n copies.
    static float pairAlpha(int p, int n);

    engine::ImagePtr image;
    std::vector<engine::ImagePtr> images;
    int steps = DEFAULT_STEPS;
    float stepSize = DEFAULT_STEP_SIZE;
    bool isBlurHidden = false;
};

} // namespace game
