#include "game/ui/Toast.h"

#include "engine/display/Display.h"
#include "game/frame/UIData.h"

namespace game {

Toast::Toast() {
    namespace d = engine::display;
    _group = d::newGroup(nullptr);
    auto bg = d::newRoundedRect(_group.get(), W_ / 2, H_ * 0.8f, W_ * 0.6f, 40, 8);
    bg->setFillColor(0, 0, 0, 0.75f);
    _text = d::newText(_group.get(), "", W_ / 2, H_ * 0.8f, textFont, 18);
    _text->setFillColor(fontColor);
    _group->alpha = 0;
}

void Toast::showMessage(const std::string& text, double extraTime) {
    auto& core = engine::Core::get();
    _timer.cancel();
    core.transitions().cancel(_group.get());
    _text->setText(text);
    _group->alpha = 1;
    _group->toFront();
    _timer = core.timers().performWithDelay(1500 + extraTime, [this] {
        engine::TweenParams p;
        p.alpha = 0;
        p.time = 300;
        engine::Core::get().transitions().to(_group, p);
    });
}

void Toast::hideMessage() {
    _timer.cancel();
    if (auto* core = engine::Core::current()) core->transitions().cancel(_group.get());
    _group->alpha = 0;
}

} // namespace game
