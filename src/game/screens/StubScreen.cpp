#include "game/screens/StubScreen.h"

#include "engine/display/Display.h"
#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"
#include "game/base/UIData.h"

namespace game {

void StubScreen::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    auto* v = view().get();
    auto bg = d::newRect(v, W_ / 2, H_ / 2, _overlay ? W_ * 0.7f : W_, _overlay ? H_ * 0.6f : H_);
    bg->setFillColor(0.16f, 0.13f, 0.12f, _overlay ? 0.95f : 1);
    auto label = d::newText(v, name(), W_ / 2, H_ * 0.45f, titleFont, 28);
    label->setFillColor(fontColor);
    auto button = d::newGroup(v);
    auto r = d::newRoundedRect(button.get(), W_ / 2, H_ * 0.65f, 120, 32, 6);
    r->setFillColor(0.35f, 0.25f, 0.2f);
    auto t = d::newText(button.get(), _overlay ? "Close" : "Back", W_ / 2, H_ * 0.65f, textFont, 18);
    t->setFillColor(fontColor);
    bool overlay = _overlay;
    r->addTouchListener([overlay](engine::TouchEvent& e) {
        if (e.phase != "ended") return true;
        if (overlay) Shell::current().sceneManager.closeOverlay();
        else Game().gotoScene("MainMenu", "", "fade", 100);
        return true;
    });
}

} // namespace game
