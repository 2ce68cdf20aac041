#include "game/legacy/scenes/SceneParts.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Item.h"
#include "game/legacy/LegacyModel.h"
#include "game/navigation/OpenScreen.h"

namespace game::legacy {

engine::RectPtr frameBox(engine::Group* group, float x, float y, float size) {
    auto frame = engine::display::newRect(group, x, y, size, size);
    frame->setFillColor({0, 0, 0, 0.5f});
    frame->setStrokeColor(fontColor);
    frame->strokeWidth = 2;
    return frame;
}

engine::RectPtr slotFrame(engine::Group* group, float x, float y, float size, std::function<void()> onEnded) {
    auto frame = frameBox(group, x, y, size);
    frame->addTouchListener([onEnded = std::move(onEnded)](engine::TouchEvent& t) {
        if (t.phase == "ended") onEnded();
        return true;
    });
    return frame;
}

engine::ImagePtr materialPicture(engine::Group* group, const LegacyMaterial& material, float size) {
    auto image = engine::display::newImageRect(group, material.image, size, size);
    if (!image) image = engine::display::newImageRect(group, Item::DEFAULT_IMAGE, size, size);
    return image;
}

std::optional<int> bareParam(const engine::SceneEvent& e) {
    if (!e.params) return std::nullopt;
    if (const int* v = e.params->get<int>(BARE_PARAM)) return *v;
    if (const int* v = argsIn<int>(*e.params)) return *v;
    return std::nullopt;
}

} // namespace game::legacy
