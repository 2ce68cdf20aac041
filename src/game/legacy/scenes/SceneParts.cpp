/*
 * Builds the small display pieces and touch behaviours that crafting scenes have in common. The
 * functions keep no state of their own: what they draw goes into the caller's group, except for
 * the popup box, which goes on the stage. frameBox() is the base of slotFrame(), and popupBox()
 * closes itself through boxRemover(). zoomTowards() leaves the view enlarged and faded, so a scene
 * that shows that view again needs unzoom() first.
 */
#include "game/legacy/scenes/SceneParts.h"

#include <algorithm>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/economy/Item.h"
#include "game/economy/Material.h"
#include "game/legacy/LegacyModel.h"
#include "game/navigation/OpenScreen.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/Motion.h"
#include "game/ui/NavButton.h"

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
    // Returning true for every phase claims the whole touch for the slot, not just its end.
    frame->addTouchListener([onEnded = std::move(onEnded)](engine::TouchEvent& t) {
        if (t.phase == "ended") onEnded();
        return true;
    });
    return frame;
}

engine::ImagePtr materialPicture(engine::Group* group, const LegacyMaterial& material, float size) {
    auto image =
        material.image.empty() ? nullptr : engine::display::newImageRect(group, material.image, size, size);
    // Reached when no picture is named and also when the named one could not be made.
    if (!image) image = engine::display::newImageRect(group, Item::DEFAULT_IMAGE, size, size);
    return image;
}

void attemptIcons(engine::Group* group, const std::vector<std::string>& attempt, const LegacyModel& model,
                  float icon, float y) {
    // Entries past the fourth are ignored. Odd or even picks the column, first or second pair the
    // row: with icon 40 and y -20 the offset is 26, so entry 0 stands at (-26, -46) and entry 3 at
    // (26, 6).
    for (std::size_t i = 0; i < attempt.size() && i < 4; ++i) {
        const float at = (i % 2 == 0 ? -1.f : 1.f) * (icon / 2 + 6);
        const float row = y + (i < 2 ? -1.f : 1.f) * (icon / 2 + 6);
        // An unset getMaterial counts as an unknown material, and the later sources decide.
        const auto material = model.getMaterial ? model.getMaterial(attempt[i]) : std::nullopt;
        // Built from the id: the live table's picture where it knows the material.
        std::string picture = material ? material->image : "";
        if (picture.empty() && game::Material::exists(attempt[i]))
            picture = game::Material(attempt[i], 1).image;
        if (picture.empty()) picture = Item::DEFAULT_IMAGE;
        if (auto image = engine::display::newImageRect(group, picture, icon, icon))
            image->x = at, image->y = row;
    }
}

EquipmentParams previewParams(const MaterialSlots& item) {
    // Built under the template's name, so its picture is the template's.
    EquipmentParams params;
    params.name = item.templateName;
    params.subType = item.templateName;
    params.bonusStats = item.bonus.total();
    params.rarity = item.rarity;
    // A skill without a level counts as level 1; without a synergy, params.skill keeps its
    // default.
    if (item.skillBns) params.skill = ItemSkill{item.skillBns->name, item.skillBns->level.value_or(1)};
    return params;
}

// The sideways shift grows with n: 0 for portrait 1, -1.4 W for portrait 3.
void zoomTowards(const engine::GroupPtr& view, int n, std::function<void()> then) {
    constexpr double ZOOM_TIME = 150;
    engine::Core::get().transitions().to(view, Tween(ZOOM_TIME)
                                                   .alpha(0.2f)
                                                   .x(-0.7f * W_ * static_cast<float>(n - 1))
                                                   .y(-1.5f * H_)
                                                   .scale(4)
                                                   .then(std::move(then)));
}

// Resets the same properties that zoomTowards() animates; one added there has to be added here.
void unzoom(engine::Group& view) {
    view.alpha = 1;
    view.x = view.y = 0;
    view.xScale = view.yScale = 1;
}

void underlinedTitle(engine::Group* group, const std::string& text, float x, float y, float size) {
    namespace d = engine::display;
    auto title = d::newText(group, text, x, y, titleFont, size, 0, engine::TextAlign::Center);
    title->setFillColor(fontColor);
    const float width = std::max(60.f, title->width);
    auto line = d::newRect(group, x, y + size * 0.6f, width, 3);
    line->setFillColor(fontColor);
}

void backToCrafters(engine::Group* group) {
    NavButton::create("back", group, [](engine::TouchEvent& t) {
        if (t.phase == "ended")
            openScreen("CrafterMenu",
                       {.effect = SceneEffect::ZoomOutIn, .time = std::chrono::milliseconds(100)});
        return true;
    });
}

engine::GroupPtr popupBox(float width, float height, const engine::Color& color) {
    namespace d = engine::display;
    auto box = d::newGroup(&engine::Core::get().stage());
    // The listener belongs to a child of the box, so it takes boxRemover()'s weak hold; a shared
    // pointer would keep the box alive through itself.
    ModalBackdrop::create(box.get(), [remove = boxRemover(box)](engine::TouchEvent& t) {
        if (t.phase == "ended") remove();
        return true;
    });
    auto plate = d::newRoundedRect(box.get(), W_ / 2, H_ / 2, width, height, 8);
    plate->setFillColor(color);
    // Without this a touch on the plate could reach the backdrop behind it and close the box.
    plate->addTouchListener(blockTouch);
    return box;
}

std::function<void()> boxRemover(const engine::GroupPtr& box) {
    return [weak = std::weak_ptr<engine::Group>(box)] {
        if (auto held = weak.lock()) held->removeSelf();
    };
}

engine::TextPtr platedTitle(engine::Group* group, const std::string& text, float x, float y, float size) {
    namespace d = engine::display;
    // The plate is made first to lie behind the text, but its width depends on the text, so 10
    // only holds the place until the title is measured.
    auto plate = d::newRoundedRect(group, x, y, 10, size + 8, 6);
    plate->setFillColor({0.08f, 0.05f, 0.02f, 1});
    auto title = d::newText(group, text, x, y, titleFont, size, 0, engine::TextAlign::Center);
    title->setFillColor(fontColor);
    plate->width = title->width + 24;
    return title;
}

std::optional<int> bareParam(const engine::SceneEvent& e) {
    if (!e.params) return std::nullopt;
    // The named parameter wins when both sources hold an int.
    if (const int* v = e.params->get<int>(BARE_PARAM)) return *v;
    if (const int* v = argsIn<int>(*e.params)) return *v;
    return std::nullopt;
}

} // namespace game::legacy
