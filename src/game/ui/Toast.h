#pragma once
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"
#include "engine/time/Timers.h"
#include "engine/time/Transitions.h"

namespace game {

// A short message in the middle of the screen, one at a time: a message asked for while another
// shows is dropped, never queued. Idle, panel and text are fully transparent and take no touches.
class Toast {
public:
    static constexpr double SHOW_TIME = 1500; // ms before the fade, plus the caller's extra time
    static constexpr double FADE_TIME = 500;
    static constexpr float PANEL_ALPHA = 0.9f;

    Toast();
    ~Toast();
    Toast(const Toast&) = delete;
    Toast& operator=(const Toast&) = delete;

    void showMessage(const std::string& text, double extraTime = 0);
    // Hides the message at once and frees the toast for the next one.
    void hideMessage();

    // True from showMessage until its fade has ended or hideMessage runs.
    bool displayingMessage = false;

    const engine::GroupPtr& group() const { return _group; }
    const engine::RectPtr& panel() const { return _panel; }
    const engine::TextPtr& text() const { return _text; }

private:
    void cancelPending();
    engine::GroupPtr _group;
    engine::RectPtr _panel;
    engine::TextPtr _text;
    engine::TimerHandle _delay;
};

} // namespace game
