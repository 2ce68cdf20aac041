#include "game/screens/ConfirmOverlay.h"

#include <memory>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/frame/GameApp.h"
#include "game/frame/UIData.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/RectButton.h"

namespace game {

namespace {

constexpr engine::Color TOUCH_IDLE = ButtonBase::IDLE_TINT;
constexpr engine::Color TOUCH_PRESSED = ButtonBase::PRESSED_TINT;
constexpr float BUTTON_WIDTH = RectButton::WIDTH;
constexpr float BUTTON_HEIGHT = RectButton::HEIGHT;
constexpr float LABEL_SIZE = 40;

// A labelled rectangle button that acts when a touch is let go inside it; one let go outside is no
// release.
void rectButton(engine::Group* parent, float x, float y, const std::string& style, const std::string& label,
                std::function<void()> onRelease) {
    namespace d = engine::display;
    auto group = d::newGroup(parent);
    if (!d::newImageRect(group.get(), RectButton::imageFor(style), BUTTON_WIDTH, BUTTON_HEIGHT)) {
        d::newRoundedRect(group.get(), 0, 0, BUTTON_WIDTH, BUTTON_HEIGHT, 8)
            ->setFillColor(0.35f, 0.25f, 0.2f);
    }
    d::newBitmapText(group.get(), label, BITMAP_FONT_WORDS, LABEL_SIZE, 0, H_ * 0.0125f);
    auto touch = d::newRect(group.get(), 0, 0, BUTTON_WIDTH, BUTTON_HEIGHT);
    touch->setFillColor(TOUCH_IDLE);
    touch->set("text", label);
    group->x = x, group->y = y;
    std::weak_ptr<engine::RectObject> self = touch;
    touch->addTouchListener([self, onRelease](engine::TouchEvent& e) {
        auto area = self.lock();
        if (!area) return true;
        auto& stage = engine::Core::get().stage();
        const bool inside = area->hitContent(e.x, e.y);
        if (e.phase == "began") {
            stage.setFocus(area, e.id);
            area->setFillColor(TOUCH_PRESSED);
        } else if (e.phase == "moved") {
            area->setFillColor(inside ? TOUCH_PRESSED : TOUCH_IDLE);
        } else if (e.phase == "ended" || e.phase == "cancelled") {
            area->setFillColor(TOUCH_IDLE);
            stage.setFocus(nullptr, e.id);
            if (e.phase == "ended" && inside && onRelease) onRelease();
        }
        return true;
    });
}

} // namespace

void ConfirmOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    auto* v = view().get();
    const std::string text = e.params ? e.params->getOr<std::string>("text", "") : "";
    auto onConfirm = e.params ? e.params->getOr<std::function<void()>>("onConfirm", nullptr) : nullptr;

    // The backdrop closes the dialog on release and brings the always-on-top layer back in front.
    ModalBackdrop::create(v, {}, BACKDROP_ALPHA);

    _dialog = d::newGroup(v);
    _dialog->y = -H_ * 0.05f;
    auto panel = d::newRoundedRect(_dialog.get(), W_ / 2, H_ / 2, W_ * 1.1f, H_ * 0.3f, 12);
    panel->setFillColor(0.05f, 0.05f, 0.05f);
    panel->addTouchListener([](engine::TouchEvent&) { return true; });
    auto shadow = d::newText(_dialog.get(), text, W_ / 2 + W_ * 0.0075f, H_ / 2 + H_ * 0.01f, titleFont,
                             mediumTextSize, 0, engine::TextAlign::Center);
    shadow->setFillColor(0, 0, 0);
    auto question = d::newText(_dialog.get(), text, W_ / 2, H_ / 2, titleFont, mediumTextSize, 0,
                               engine::TextAlign::Center);
    question->setFillColor(fontColor);

    rectButton(_dialog.get(), W_ * 0.38f, H_ * 0.74f, "", CONFIRM_LABEL, [onConfirm] {
        if (onConfirm) onConfirm();
    });
    rectButton(_dialog.get(), W_ * 0.62f, H_ * 0.74f, "Cancel", CANCEL_LABEL,
               [] { GameApp::current().sceneManager.closeOverlay(); });
}

} // namespace game
