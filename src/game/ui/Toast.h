#pragma once
#include <string>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "engine/time/Timers.h"

namespace game {

// A short message over everything; idle it is fully transparent and lets touches through.
class Toast {
public:
    Toast();
    void showMessage(const std::string& text, double extraTime = 0);
    void hideMessage();
    const engine::GroupPtr& group() const { return _group; }

private:
    engine::GroupPtr _group;
    engine::TextPtr _text;
    engine::TimerHandle _timer;
};

} // namespace game
