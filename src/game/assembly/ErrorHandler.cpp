#include "game/assembly/ErrorHandler.h"

#include "engine/display/Display.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Console.h"
#include "engine/system/Mailer.h"
#include "game/assembly/Emailer.h"
#include "game/assembly/GameApp.h"
#include "game/base/PlatformInfo.h"
#include "game/base/UIData.h"

namespace game {

ErrorHandler::~ErrorHandler() {
    // Only while the display it listens to still runs.
    if (_frameListener && _core && engine::Core::current() == _core) _core->frames().remove(_frameListener);
}

void ErrorHandler::init(GameApp& app) {
    _app = &app;
    _core = &app.runtime().core();
    _errorHandled = false;
    if (!canShowMailForm) canShowMailForm = [] { return engine::Mailer::canSendMail(); };
    if (ERROR_HANDLER_DISABLED) {
        engine::Console::print("warning: error handler disabled");
        return;
    }
    if (ERROR_HANDLER_DISABLED_IN_SIMULATOR && platformInfo().isSim) {
        engine::Console::print("error handler disabled in simulator");
        return;
    }
    engine::ErrorGuard::setListener([this](const engine::UnhandledError& e) { return onUnhandledError(e); });
}

std::string ErrorHandler::screenText(bool isPC, bool canMail, const engine::UnhandledError& error) {
    if (isPC) return PC_TEXT;
    if (canMail) return TAP_TEXT;
    return std::string(HEADLINE) + "\n\n" + error.message + "\n" + error.trace;
}

bool ErrorHandler::onUnhandledError(const engine::UnhandledError& error) {
    if (_errorHandled) return true;
    _errorHandled = true;
    engine::Console::print("unhandled error: " + error.message);
    engine::Console::print(error.trace);
    _app->globalClock.cancel();
    const double runTime = _core->millis();

    namespace d = engine::display;
    const bool isPC = platformInfo().isPC;
    _screen = d::newGroup(nullptr);
    auto cover = d::newRect(_screen.get(), W_ / 2, H_ / 2, W_, H_);
    cover->setFillColor(0, 0, 0, 1);
    auto text = d::newText(_screen.get(), screenText(isPC, canShowMailForm && canShowMailForm(), error),
                           W_ / 2, H_ / 2, SYSTEM_FONT, smallTextSize, W_, engine::TextAlign::Center);
    text->setFillColor(1, 1, 1, 1);
    // A long trace would push the headline and the message off both edges; they stay in sight at the top.
    if (text->height > H_) {
        text->anchorY = 0;
        text->y = TEXT_MARGIN;
    }
    // The cover takes every touch and tap; off a PC each release on it offers the crash mail again.
    cover->addTapListener([](engine::TapEvent&) { return true; });
    cover->addTouchListener([isPC, error, runTime](engine::TouchEvent& e) {
        if (!isPC && e.phase == "ended") Emailer::sendCrashEmail(error.message, error.trace, runTime);
        return true;
    });
    keepOnTop();
    return true;
}

// Screens go on running their timers behind the cover; nothing they bring forward may rise above it.
void ErrorHandler::keepOnTop() {
    engine::GroupPtr::weak_type screen = _screen;
    _frameListener = _core->frames().add([screen](double) {
        auto s = screen.lock();
        if (!s || s->isRemoved() || !s->parent()) return;
        const auto& siblings = s->parent()->children();
        if (siblings.empty() || siblings.back() != s) s->toFront();
    });
}

} // namespace game
