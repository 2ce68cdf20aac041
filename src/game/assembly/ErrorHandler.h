#pragma once
#include <functional>
#include <string>

#include "engine/display/Group.h"
#include "engine/system/ErrorGuard.h"

namespace engine {
class Core;
}

namespace game {

class GameApp;

// The crash screen: the first error nothing handled stops the game clock and covers everything in
// black; on a platform with a mail form each touch that ends on it offers the crash report. Later
// errors are swallowed, so the game stays on the black screen until it is restarted.
class ErrorHandler {
public:
    // Build switches: the crash screen off everywhere, or off in the simulator.
    static constexpr bool ERROR_HANDLER_DISABLED = false;
    static constexpr bool ERROR_HANDLER_DISABLED_IN_SIMULATOR = true;

    static constexpr const char* HEADLINE = "Sorry! Error occured.";
    static constexpr const char* PC_TEXT = "Sorry! Error occured. PC errors handling not implemented";
    static constexpr const char* TAP_TEXT =
        "Sorry! Error occured.\nPlease, tap on the screen and pick email client to send a bug report.";
    static constexpr const char* SYSTEM_FONT = "default";
    static constexpr float TEXT_MARGIN = 8;

    ErrorHandler() = default;
    ~ErrorHandler();
    ErrorHandler(const ErrorHandler&) = delete;
    ErrorHandler& operator=(const ErrorHandler&) = delete;

    // Installs the listener unless a build switch says otherwise. The loggers belong to the game
    // and exist before this runs.
    void init(GameApp& app);
    // The listener: true, so the loop runs on behind the black screen.
    bool onUnhandledError(const engine::UnhandledError& error);

    bool isErrorHandled() const { return _errorHandled; }
    // The black screen, once shown.
    const engine::GroupPtr& crashScreen() const { return _screen; }
    // The text the crash screen shows for an error on this platform.
    static std::string screenText(bool isPC, bool canShowMailForm, const engine::UnhandledError& error);

    // Whether the platform can show a new-mail form; tests replace it.
    std::function<bool()> canShowMailForm;

private:
    void keepOnTop();
    GameApp* _app = nullptr;
    engine::Core* _core = nullptr;
    bool _errorHandled = false;
    engine::GroupPtr _screen;
    int _frameListener = 0;
};

} // namespace game
