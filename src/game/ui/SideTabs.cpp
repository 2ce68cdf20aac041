#include "game/ui/SideTabs.h"

#include "engine/display/Display.h"
#include "game/frame/GameApp.h"
#include "game/frame/GameObject.h"
#include "game/frame/UIData.h"

namespace game {

SideTabs::SideTabs(engine::Group& parent) {
    namespace d = engine::display;
    _group = d::newGroup(&parent);
    auto makeTab = [&](float x, bool left) {
        auto g = d::newGroup(_group.get());
        auto r = d::newRoundedRect(g.get(), x, H_ / 2, 28, 60, 6);
        r->setFillColor(0.55f, 0.2f, 0.15f);
        auto t = d::newText(g.get(), "!", x, H_ / 2, textFont, 22);
        t->setFillColor(fontColor);
        r->addTouchListener([this, left](engine::TouchEvent& e) {
            if (e.phase != "ended") return true;
            const std::string& target = left ? _leftTarget : _rightTarget;
            if (!target.empty()) Game().gotoScene(target, "", left ? "slideRight" : "slideLeft", 200);
            return true;
        });
        g->isVisible = false;
        return g;
    };
    _left = makeTab(14, true);
    _right = makeTab(W_ - 14, false);
}

void SideTabs::checkNotifications(const std::string& label) {
    NotificationCheck c = Game().checkNotifications(label);
    _leftTarget = c.left ? c.touchLeft : "";
    _rightTarget = c.right ? c.touchRight : "";
    _left->isVisible = c.left;
    _right->isVisible = c.right;
}

void SideTabs::hideNotifications() {
    _left->isVisible = false;
    _right->isVisible = false;
}

} // namespace game
