// The drawing of Character: the framed portrait.
#include "game/views/CharacterDraw.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"

#include <algorithm>

namespace game {

namespace {
constexpr float PORTRAIT_WIDTH = 106;
constexpr float EDGE_MARGIN = 12;
} // namespace

float portraitX(int n, int k) {
    // The left edge of the row's first portrait. If it would fall at -20, every slot moves right
    // by 32 to reach the margin of 12; at 12 or more nothing moves. The shift is the same for each
    // k, so the spacing holds.
    const float firstLeft = uiData.xLoc(n, 1) - 0.07f * W_ - PORTRAIT_WIDTH / 2;
    return uiData.xLoc(n, k) + std::max(0.0f, EDGE_MARGIN - firstLeft);
}

engine::GroupPtr newGraphic(const Character& character, float x, float y, engine::Group* displayGroup,
                            TouchHandler characterEvent, TouchHandler, float scale) {
    namespace d = engine::display;
    // A customer passed as a plain Character still gets its own portrait; the handlers and the
    // scale are not used for it.
    if (const auto* customer = dynamic_cast<const Customer*>(&character))
        return newGraphic(*customer, x, y, displayGroup);
    auto group = std::make_shared<engine::Group>();
    group->x = x;
    group->y = y - 0.01f * H_;

    // A button of two faces: the pressed one shows while the finger is down.
    auto [normal, pressed] = character.portraitImages();
    auto button = d::newGroup(group.get());
    button->x = -0.07f * W_;
    auto up = d::newImageRect(button.get(), normal, 106, 256);
    auto down = d::newImageRect(button.get(), pressed, 106, 256);
    // A plain panel stands in when the normal face has no picture.
    if (!up) {
        auto r = d::newRoundedRect(button.get(), 0, 0, 106, 256, 8);
        r->setFillColor(0.3f, 0.24f, 0.2f);
    }
    if (down) down->isVisible = false;
    // Added last, so it covers both faces and takes the touch for them.
    auto hit = d::newRect(button.get(), 0, 0, 106, 256);
    hit->alpha = 0;
    hit->isHitTestable = true;
    // The button's x as seen from displayGroup; yReal is the y passed in, without the small lift
    // given to the group.
    button->set("xReal", x - 0.07f * W_);
    button->set("yReal", y);
    if (character.id) button->set("id", *character.id);
    if (character.heroID) button->set("heroID", *character.heroID);
    // Weak, because the listener belongs to a child of the button and a strong pointer back would
    // keep both alive forever.
    std::weak_ptr<engine::ImageObject> downRef = down;
    std::weak_ptr<engine::Group> buttonRef = button;
    hit->addTouchListener([characterEvent, downRef, buttonRef](engine::TouchEvent& e) {
        if (auto dn = downRef.lock()) dn->isVisible = e.phase == "began" || e.phase == "moved";
        if (!characterEvent) return true;
        // The handler gets a copy whose target is the button, since the ids hang there and not on
        // the hit box.
        engine::TouchEvent forwarded = e;
        forwarded.target = buttonRef.lock().get();
        return characterEvent(forwarded);
    });
    group->set("character", std::static_pointer_cast<engine::DisplayObject>(button));
    group->xScale = group->yScale = scale;
    if (displayGroup) displayGroup->insert(group);
    return group;
}

} // namespace game
