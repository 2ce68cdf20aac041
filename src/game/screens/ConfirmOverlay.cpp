#include "game/screens/ConfirmOverlay.h"

#include <functional>

#include "engine/display/Display.h"
#include "game/frame/GameApp.h"
#include "game/frame/UIData.h"

namespace game {

void ConfirmOverlay::create(const engine::SceneEvent& e) {
    namespace d = engine::display;
    auto* v = view().get();
    std::string text = e.params->getOr<std::string>("text", "");
    auto onConfirm = e.params->getOr<std::function<void()>>("onConfirm", nullptr);
    auto shade = d::newRect(v, W_ / 2, H_ / 2, W_, H_);
    shade->setFillColor(0, 0, 0, 0.5f);
    shade->addTouchListener([](engine::TouchEvent&) { return true; });
    d::newRoundedRect(v, W_ / 2, H_ / 2, W_ * 0.6f, H_ * 0.45f, 10)->setFillColor(0.18f, 0.14f, 0.12f);
    auto q = d::newText(v, text, W_ / 2, H_ * 0.42f, textFont, mediumTextSize * 0.6f, W_ * 0.5f,
                        engine::TextAlign::Center);
    q->setFillColor(fontColor);
    auto button = [&](const std::string& label, float x, std::function<void()> fn) {
        auto g = d::newGroup(v);
        auto r = d::newRoundedRect(g.get(), x, H_ * 0.6f, 110, 32, 6);
        r->setFillColor(0.35f, 0.25f, 0.2f);
        d::newText(g.get(), label, x, H_ * 0.6f, textFont, 18)->setFillColor(fontColor);
        r->addTouchListener([fn](engine::TouchEvent& ev) {
            if (ev.phase == "ended") fn();
            return true;
        });
    };
    button("Confirm", W_ * 0.4f, [onConfirm] {
        GameApp::current().sceneManager.closeOverlay();
        if (onConfirm) onConfirm();
    });
    button("Cancel", W_ * 0.6f, [] { GameApp::current().sceneManager.closeOverlay(); });
}

} // namespace game
