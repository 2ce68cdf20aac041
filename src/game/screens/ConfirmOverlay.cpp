#include "game/screens/ConfirmOverlay.h"

#include <memory>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/navigation/Shell.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/RectButton.h"
#include "game/ui/DisplayHelpers.h"

namespace game {

namespace {

constexpr float LABEL_SIZE = 40;

// Runs the action on a release inside the button; the kit turns one outside into "cancelled".
TouchFunction onRelease(std::function<void()> action) {
    return [action = std::move(action)](engine::TouchEvent& e) {
        if (e.phase == "ended" && action) action();
        return true;
    };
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
    panel->addTouchListener(blockTouch);
    auto shadow = d::newText(_dialog.get(), text, W_ / 2 + W_ * 0.0075f, H_ / 2 + H_ * 0.01f, titleFont,
                             mediumTextSize, 0, engine::TextAlign::Center);
    shadow->setFillColor(0, 0, 0);
    auto question = d::newText(_dialog.get(), text, W_ / 2, H_ / 2, titleFont, mediumTextSize, 0,
                               engine::TextAlign::Center);
    question->setFillColor(fontColor);

    RectButton::create(W_ * 0.38f, H_ * 0.74f, _dialog.get(), "", onRelease(onConfirm), CONFIRM_LABEL,
                       LABEL_SIZE);
    RectButton::create(W_ * 0.62f, H_ * 0.74f, _dialog.get(), "Cancel",
                       onRelease([] { Shell::current().sceneManager.closeOverlay(); }), CANCEL_LABEL,
                       LABEL_SIZE);
}

} // namespace game
