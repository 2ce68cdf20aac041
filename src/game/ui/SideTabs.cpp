/*
 * Runs the two tabs at the screen's sides, which open another screen when tapped.
 * checkNotifications asks the game what each side should show and stores the target scene; the tap
 * handlers read that target when touched, so the buttons are built once and never rewired. Both
 * start hidden until the first check.
 */
#include "game/ui/SideTabs.h"

#include "engine/display/Display.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"
#include "game/base/Layout.h"
#include "game/ui/PictureButton.h"

namespace game {

namespace {
constexpr float LEFT_X = 0.015f * W_;
constexpr float RIGHT_X = 0.985f * W_;
constexpr float TAB_Y = 0.57f * H_;
} // namespace

SideTabs::SideTabs(engine::Group& parent) {
    _group = engine::display::newGroup(&parent);
    auto open = [this](bool left) {
        // Captures this, so the object must outlive its buttons' touches.
        return TouchFunction([this, left](engine::TouchEvent&) {
            // A copy, so the name stays intact if opening the screen changes the stored target.
            const std::string target = left ? _touchLeft : _touchRight;
            if (!target.empty())
                openScreen(target, {.effect = left ? SceneEffect::SlideRight : SceneEffect::SlideLeft,
                                    .time = std::chrono::milliseconds(int(SLIDE_TIME))});
            return true;
        });
    };
    _left = PictureButton::create(LEFT_X, TAB_Y, _group.get(), TAB_IMAGE, "", TAB_WIDTH, TAB_HEIGHT,
                                  open(true), TOUCH_RADIUS);
    _right = PictureButton::create(RIGHT_X, TAB_Y, _group.get(), TAB_IMAGE, "", TAB_WIDTH, TAB_HEIGHT,
                                   open(false), TOUCH_RADIUS);
    hideNotifications();
}

SideTabs::~SideTabs() = default;

void SideTabs::setSide(const std::shared_ptr<PictureButton>& tab, std::string& target, bool shown,
                       const std::string& scene) {
    const std::string wanted = shown ? scene : std::string();
    // Asked every frame: a tab already as wanted is left alone.
    const bool imageShown = tab->image ? tab->image->isVisible : shown;
    // Without an image, visibility counts as already right, and the enabled state and target
    // decide alone.
    if (imageShown == shown && tab->isEnabled() == shown && target == wanted) return;
    if (tab->image) tab->image->isVisible = shown;
    if (shown)
        tab->enable();
    else
        tab->disable();
    // A hidden tab stores an empty target, which the tap handler ignores.
    target = wanted;
}

void SideTabs::checkNotifications(const std::string& label) {
    NotificationCheck c = Game().checkNotifications(label);
    setSide(_right, _touchRight, c.right, c.touchRight);
    setSide(_left, _touchLeft, c.left, c.touchLeft);
}

void SideTabs::hideNotifications() {
    // Targets are kept; a later check still brings a tab back, because its visibility or enabled
    // state then differs from what is wanted.
    for (auto* tab : {&_left, &_right}) {
        if ((*tab)->image) (*tab)->image->isVisible = false;
        (*tab)->disable();
    }
}

bool SideTabs::isLeftShown() const {
    // A tab whose picture is missing reports as not shown, even when enabled.
    return _left->image && _left->image->isVisible;
}
bool SideTabs::isRightShown() const {
    return _right->image && _right->image->isVisible;
}

} // namespace game
