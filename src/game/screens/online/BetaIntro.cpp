#include "game/screens/online/BetaIntro.h"

#include "engine/display/Display.h"
#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"
#include "game/base/UIData.h"

namespace game {

void BetaIntro::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    auto* v = view().get();
    auto bg = d::newImageRect(v, "Backgrounds/brannock bg NEW.png", W_, H_);
    if (bg) bg->x = W_ / 2, bg->y = H_ / 2;
    auto caption = d::newText(v, "Brannock", W_ / 2, 20, titleFont, 30);
    caption->setFillColor(fontColor);
    d::newRoundedRect(v, W_ / 2, H_ * 0.55f, W_ * 0.7f, H_ * 0.55f, 10)->setFillColor(0.12f, 0.1f, 0.09f, 0.92f);
    auto text = d::newText(v, "Welcome to the open beta!", W_ / 2, H_ * 0.45f, textFont, 22, W_ * 0.6f,
                           engine::TextAlign::Center);
    text->setFillColor(fontColor);
    auto g = d::newGroup(v);
    auto r = d::newRoundedRect(g.get(), W_ / 2, H_ * 0.7f, 120, 32, 6);
    r->setFillColor(0.35f, 0.25f, 0.2f);
    d::newText(g.get(), "Continue", W_ / 2, H_ * 0.7f, textFont, 18)->setFillColor(fontColor);
    r->addTouchListener([](engine::TouchEvent& e) {
        if (e.phase == "ended") Game().gotoScene("MainMenu", "", "fade", 100);
        return true;
    });
}

void BetaIntro::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->isVisible = false;
}

} // namespace game
