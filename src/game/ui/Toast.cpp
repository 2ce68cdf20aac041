/*
 * Shows one short text on a dark panel, waits on a timer, then fades both out with two
 * transitions. The displayingMessage flag guards the cycle: showMessage sets it, and the end of
 * the text fade or hideMessage clears it. Timer and fade callbacks use the toast through a raw
 * this, so the destructor, hideMessage and a new showMessage run cancelPending first.
 */
#include "game/ui/Toast.h"

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"

namespace game {

namespace {
constexpr float PANEL_WIDTH = 0.8f * W_;
constexpr float PANEL_HEIGHT = 0.25f * H_;
constexpr float TEXT_SIZE = 35;
constexpr float TEXT_WIDTH = PANEL_WIDTH - 24;
} // namespace

Toast::Toast() {
    namespace d = engine::display;
    _group = d::newGroup(nullptr);
    _panel = d::newRoundedRect(_group.get(), W_ / 2, H_ / 2, PANEL_WIDTH, PANEL_HEIGHT, 12);
    _panel->setFillColor(0, 0, 0);
    _panel->alpha = 0;
    _text = d::newText(_group.get(), "", W_ / 2, H_ / 2, textFont, TEXT_SIZE, TEXT_WIDTH,
                       engine::TextAlign::Center);
    _text->setFillColor(fontColor);
    _text->alpha = 0;
}

Toast::~Toast() {
    cancelPending();
}

void Toast::cancelPending() {
    _delay.cancel();
    // The core may be gone when a toast is destroyed, so it is asked for as a pointer that can be
    // null.
    if (auto* core = engine::Core::current()) {
        core->transitions().cancel(_panel.get());
        core->transitions().cancel(_text.get());
    }
}

void Toast::showMessage(const std::string& text, double extraTime) {
    if (displayingMessage) return;
    displayingMessage = true;
    cancelPending();
    _text->setText(text);
    _panel->alpha = PANEL_ALPHA;
    _text->alpha = 1;
    auto* core = engine::Core::current();
    if (!core) return;
    // With extraTime 500 the fade begins after 2000 ms and the flag clears after about 2500 ms.
    _delay = core->timers().performWithDelay(SHOW_TIME + extraTime, [this] {
        auto& transitions = engine::Core::get().transitions();
        engine::TweenParams panelFade;
        panelFade.alpha = 0;
        panelFade.time = FADE_TIME;
        transitions.to(_panel, panelFade);
        // The copy gives both fades the same length; only the text's carries onComplete, so the
        // toast is freed once.
        engine::TweenParams textFade = panelFade;
        textFade.onComplete = [this] {
            _text->setText("");
            displayingMessage = false;
        };
        transitions.to(_text, textFade);
    });
}

void Toast::hideMessage() {
    // The fade still pending for the hidden message would otherwise hide the next one early.
    cancelPending();
    _panel->alpha = 0;
    _text->alpha = 0;
    displayingMessage = false;
}

} // namespace game
