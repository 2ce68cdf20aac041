#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/display/Core.h"

namespace engine {

class Audio;
class HttpClient;
class Notifications;
class RenderSystem;

// A headless run stopped by SIGINT or SIGTERM: advance throws it at the next frame.
struct Interrupted : std::runtime_error {
    explicit Interrupted(int signal)
        : std::runtime_error("stopped by signal " + std::to_string(signal)), signal(signal) {}
    int signal;
};

// The one event loop: input, timers, transitions, frame events, network replies,
// audio completions and drawing, in turn on one thread.
class Runtime {
public:
    struct Options {
        bool headless = false; // no window, dummy drivers, virtual clock
        std::string dataDir;   // overrides the documents and temporary folders
        std::optional<uint64_t> seed;
        std::string resourceDir; // default: beside the executable
        int64_t deviceStart = 0; // headless: the device clock at start (0: now)
        bool timings = false;    // headless: the first frame is drawn, as a window would, to time it
    };
    static constexpr double FRAME_MS = 1000.0 / 60.0;

    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    Core& core() { return *_core; }
    Audio& audio() { return *_audio; }
    HttpClient& http() { return *_http; }
    Notifications& notifications() { return *_notifications; }
    RenderSystem& render() { return *_render; }
    bool isHeadless() const { return _o.headless; }
    VirtualClock* virtualClock() { return _virtual.get(); }

    // The windowed loop, until quit is asked.
    int run();
    // Headless: moves the virtual clock on, running every frame that falls in the span.
    void advance(double ms);
    // The device clock alone moves on (time passing while the game is closed).
    void skipDeviceSeconds(int64_t seconds);
    void frame();

    // Input in content units, as the window's events deliver it.
    void touchBegan(float x, float y);
    void touchMoved(float x, float y);
    void touchEnded(float x, float y);
    // The back key ("back" or "escape"); returns whether the game handled it.
    bool backKey(const std::string& keyName = "back");
    void textInput(const std::string& text);
    void suspend();
    void resume();

    bool screenshot(const std::string& path);
    bool quitRequested() const;

private:
    void pollWindowEvents();
    void service();
    void afterFirstFrame();
    Options _o;
    std::shared_ptr<VirtualClock> _virtual;
    std::unique_ptr<Core> _core;
    std::unique_ptr<Audio> _audio;
    std::unique_ptr<HttpClient> _http;
    std::unique_ptr<Notifications> _notifications;
    std::unique_ptr<RenderSystem> _render;
    double _lastNotificationTick = -1e9;
    bool _suspended = false;
    bool _framed = false; // the first frame has run
    bool _mouseDown = false;
    Runtime* _previous = nullptr;
};

} // namespace engine
