/*
 * Fakes a horizontal blur by adding faint, shifted copies of a picture to the same group. create()
 * settles the step count, loads the picture and its copies and calls Update(), which places and
 * fades them. ShowBlur and HideBlur switch only the copies, so the sharp picture stays. After a
 * change of stepSize, Update() has to run again.
 */
#include "game/ui/ImageBlur.h"

#include "engine/display/Core.h"
#include "engine/display/Display.h"

namespace game {

std::shared_ptr<ImageBlur> ImageBlur::create(engine::Group* parent, const std::string& filename, float width,
                                             float height, std::optional<int> steps,
                                             std::optional<float> stepSize) {
    auto blur = std::make_shared<ImageBlur>();
    // Built once and only shown or hidden: many full-screen layers drawn as one picture.
    blur->cacheAsPicture = true;
    if (parent) {
        parent->insert(blur);
    } else {
        engine::Core::get().stage().insert(blur);
    }
    blur->steps = steps.value_or(DEFAULT_STEPS);
    // The copies work in pairs, so the count must be even and not negative: -3 becomes 0 and 5
    // becomes 6.
    if (blur->steps < 0) blur->steps = 0;
    if (blur->steps % 2 != 0) ++blur->steps;
    blur->stepSize = stepSize.value_or(DEFAULT_STEP_SIZE);
    blur->image = engine::display::newImageRect(blur.get(), filename, width, height);
    if (!blur->image) return blur;
    for (int i = 0; i < blur->steps; ++i) {
        if (auto copy = engine::display::newImageRect(blur.get(), filename, width, height))
            blur->images.push_back(copy);
    }
    blur->Update();
    return blur;
}

float ImageBlur::pairAlpha(int p, int n) {
    // Fades outwards in even steps: of 8 copies, pair 1 gets 0.21875 and pair 4 gets 0.03125.
    return (0.5f - (0.5f / float(n)) * float(2 * p - 1)) * 0.5f;
}

void ImageBlur::Update() {
    // Counts the copies that really loaded, not the steps asked for, so the indexes below stay in
    // range.
    const int n = static_cast<int>(images.size());
    for (int p = 1; 2 * p <= n; ++p) {
        const float alpha = pairAlpha(p, n);
        // Pair 1 uses entries 0 and 1, pair 4 entries 6 and 7.
        auto& right = images[static_cast<std::size_t>(2 * p - 2)];
        auto& left = images[static_cast<std::size_t>(2 * p - 1)];
        right->alpha = left->alpha = alpha;
        right->x = float(p) * stepSize;
        left->x = -float(p) * stepSize;
    }
}

void ImageBlur::ShowBlur() {
    for (auto& copy : images)
        copy->isVisible = true;
    isBlurHidden = false;
}

void ImageBlur::HideBlur() {
    for (auto& copy : images)
        copy->isVisible = false;
    isBlurHidden = true;
}

void ImageBlur::Remove() {
    for (auto it = images.rbegin(); it != images.rend(); ++it)
        (*it)->removeSelf();
    images.clear();
    removeSelf();
}

} // namespace game
