/*
 * Builds the engine's subsystems and drives them frame by frame. In a window, run repeats frame at
 * real speed; headless, advance moves a virtual clock and calls the same frame for each step. A
 * frame checks for signals, takes window events, services the core, network, audio and
 * notifications, and then draws if there is a window that is not suspended. Window events and
 * direct callers share the same touch and text methods, which pass input on to the stage.
 */
#include "engine/runtime/Runtime.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/display/FontLibrary.h"
#include "engine/display/TextField.h"
#include "engine/net/DesktopNotifications.h"
#include "engine/net/HttpClient.h"
#include "engine/net/RecordingNotifications.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/Console.h"
#include "engine/system/Paths.h"
#include "engine/system/QuitRequest.h"
#include "engine/system/Random.h"
#include "engine/system/StartupTimes.h"

namespace engine {

namespace {
// Returned by reference so that the constructor and destructor can replace the pointer.
Runtime*& currentRuntime() {
    static Runtime* r = nullptr;
    return r;
}
// Begin, move and end all use this one id, so the stage sees them as a single touch.
const int MOUSE_TOUCH = 1;
} // namespace

// The order matters: the driver variables must be set before SDL starts, and the folder overrides
// must be in place before the resource folder is read.
Runtime::Runtime(Options options) : _o(std::move(options)) {
    _previous = currentRuntime();
    currentRuntime() = this;
    if (_o.headless) {
        // Nothing may reach a real display or sound device in a headless run.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The last argument replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Our own handlers, not SDL's: SDL would turn the signal into an event a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuitRequest::catchSignals();
    if (!_o.dataDir.empty()) Paths::setDataDir(_o.dataDir);
    if (!_o.resourceDir.empty()) Paths::setResourceDir(_o.resourceDir);
    if (_o.seed) Random::seed(*_o.seed);
    // A request left over from an earlier runtime would end run before its first frame.
    QuitRequest::clearQuit();

    std::shared_ptr<Clock> clock;
    // The virtual clock's device time starts at deviceStart, or at the real time when that is zero
    // or negative.
    if (_o.headless) {
        _virtual =
            std::make_shared<VirtualClock>(_o.deviceStart > 0 ? _o.deviceStart : RealClock().deviceSeconds());
        clock = _virtual;
    } else {
        clock = std::make_shared<RealClock>();
    }
    _core = std::make_unique<Core>(clock);
    std::string res = Paths::resourceDir();
    // Dropped so that paths built by adding "/fonts.json" do not get a double slash.
    if (!res.empty() && res.back() == '/') res.pop_back();
    _core->resourceDir = res;
    FontLibrary::instance().loadAliases(res + "/fonts.json");

    if (!_o.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start the display: ") + SDL_GetError() +
                                     " (use --headless on a machine without one)");
        _render = RenderSystem::openWindow();
        SDL_StartTextInput();
    } else {
        _render = RenderSystem::openCanvas();
    }

    // The device and its decoders open once the first frame shows (afterFirstFrame): a window
    // appears sooner, and what the game plays before then waits or plays silently.
    _audio = std::make_unique<Audio>(res);
    _audio->deferOpen();
    _http = std::make_unique<HttpClient>();
    if (_o.headless)
        _notifications = std::make_unique<RecordingNotifications>();
    else
        _notifications =
            std::make_unique<DesktopNotifications>([this] { return double(_core->deviceSeconds()); });
    StartupTimes::mark("engine");
}

// Requests are cancelled and the audio closed while the core still exists. The previous runtime
// becomes current again only if this one still is, so nested runtimes should end in reverse order.
Runtime::~Runtime() {
    if (_http) _http->cancelAll();
    if (_audio) _audio->close();
    _core.reset();
    _render.reset();
    if (currentRuntime() == this) currentRuntime() = _previous;
}

Runtime* Runtime::current() {
    return currentRuntime();
}

void Runtime::service() {
    _core->runFrame();
    _http->poll();
    _audio->pump();
    double now = _core->millis();
    // Ticks at most once per second of core time: after a tick at 5000 ms, the next comes in the
    // first frame at 6000 or later. The very low starting value makes the first frame tick at
    // once.
    if (now - _lastNotificationTick >= 1000) {
        _lastNotificationTick = now;
        _notifications->tick(double(_core->deviceSeconds()));
    }
}

// After a signal a windowed frame does no work; it only asks to quit, and run then leaves its loop
// and tells the game.
void Runtime::frame() {
    if (const int signal = QuitRequest::caughtSignal()) {
        // A window quits the ordinary way (the game hears applicationExit); a headless run stops here.
        if (_o.headless) throw Interrupted(signal);
        QuitRequest::requestQuit();
        return;
    }
    // Events come before service, so input reaches the stage ahead of this frame's core update.
    if (!_o.headless) pollWindowEvents();
    service();
    // While suspended, only the drawing stops; service above still runs.
    if (!_o.headless && !_suspended) _render->drawFrame();
    if (!_framed) afterFirstFrame();
}

void Runtime::afterFirstFrame() {
    _framed = true;
    // Other headless runs do not draw here; with timings on, the drawing is counted in the
    // first-frame mark below.
    if (_o.headless && _o.timings) _render->drawFrame();
    StartupTimes::mark(StartupTimes::FIRST_FRAME);
    // Unless a test has already given the audio a back end of its own.
    if (_audio->isDeferred()) _audio->open();
    StartupTimes::mark("audio");
}

int Runtime::run() {
    _core->dispatchSystem("applicationStart");
    while (!QuitRequest::quitRequested()) {
        Uint64 start = SDL_GetTicks64();
        frame();
        Uint64 spent = SDL_GetTicks64() - start;
        // Aims at 16 ms a frame: one that took 5 ms waits 11 more, and one that took 16 or longer
        // goes straight on.
        if (spent < 16) SDL_Delay(Uint32(16 - spent));
    }
    _core->dispatchSystem("applicationExit");
    return 0;
}

// Splits the span into frames of at most FRAME_MS, moving the clock before each: 40 ms runs two
// full steps and one of about 6.7 ms. The small tolerance keeps a rounding remainder from running
// an extra frame. If frame throws Interrupted, the rest of the span is not run.
void Runtime::advance(double ms) {
    if (!_virtual) throw std::logic_error("advance needs the headless virtual clock");
    while (ms > 1e-9) {
        double step = std::min(ms, FRAME_MS);
        _virtual->advanceMillis(step);
        ms -= step;
        frame();
    }
}

// Does nothing in a windowed run, which has no virtual clock.
void Runtime::skipDeviceSeconds(int64_t seconds) {
    if (_virtual) _virtual->skipDevice(seconds);
}

void Runtime::touchBegan(float x, float y) {
    _core->stage().touchBegan(MOUSE_TOUCH, x, y, _core->millis());
}
void Runtime::touchMoved(float x, float y) {
    _core->stage().touchMoved(MOUSE_TOUCH, x, y, _core->millis());
}
void Runtime::touchEnded(float x, float y) {
    _core->stage().touchEnded(MOUSE_TOUCH, x, y, _core->millis());
}

// Sends a whole key press, but only the answer to "up" is returned.
bool Runtime::backKey(const std::string& keyName) {
    _core->dispatchKey({keyName, "down"});
    // Not handled: the desktop has no default back action.
    return _core->dispatchKey({keyName, "up"});
}

// Text is dropped when no field has the keyboard focus.
void Runtime::textInput(const std::string& text) {
    if (auto field = _core->stage().keyboardFocus()) field->insertText(text);
}

// Repeated calls are ignored, so the game hears one suspend for each resume. Touches are cancelled
// first, so none is still held when it hears.
void Runtime::suspend() {
    if (_suspended) return;
    _suspended = true;
    _core->stage().cancelAllTouches();
    _core->dispatchSystem("applicationSuspend");
}

void Runtime::resume() {
    if (!_suspended) return;
    _suspended = false;
    _core->dispatchSystem("applicationResume");
}

bool Runtime::screenshot(const std::string& path) {
    return _render->screenshot(path);
}

bool Runtime::quitRequested() const {
    return QuitRequest::quitRequested();
}

// Empties the whole queue in one frame. Mouse positions are converted from window to content units
// before they become touches.
void Runtime::pollWindowEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        float cx = 0, cy = 0;
        switch (ev.type) {
        case SDL_QUIT:
            QuitRequest::requestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            _render->windowToContent(float(ev.button.x), float(ev.button.y), cx, cy);
            _mouseDown = true;
            touchBegan(cx, cy);
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the left button is held; hovering is not a touch.
            if (!_mouseDown) break;
            _render->windowToContent(float(ev.motion.x), float(ev.motion.y), cx, cy);
            touchMoved(cx, cy);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release with no press on record, as after focus was lost in mid-drag, is ignored.
            if (ev.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _render->windowToContent(float(ev.button.x), float(ev.button.y), cx, cy);
            _mouseDown = false;
            touchEnded(cx, cy);
            break;
        case SDL_TEXTINPUT:
            textInput(ev.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Read once, before submit can run, so the key is judged by the focus it arrived with.
            auto field = _core->stage().keyboardFocus();
            const char* phase = ev.type == SDL_KEYDOWN ? "down" : "up";
            SDL_Keycode key = ev.key.keysym.sym;
            if (field && ev.type == SDL_KEYDOWN) {
                if (key == SDLK_BACKSPACE) field->backspace();
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER) field->submit();
            }
            // Escape reaches the game even while a field is being edited; backspace acts as the
            // back key only when no field has the focus.
            if (key == SDLK_ESCAPE)
                _core->dispatchKey({"escape", phase});
            else if (key == SDLK_BACKSPACE && !field)
                _core->dispatchKey({"back", phase});
            break;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The button may be released outside the window's reach, so the press is given up
                // here rather than left held.
                _mouseDown = false;
                _core->stage().cancelAllTouches();
            } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                suspend();
            } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                resume();
            }
            break;
        default:
            break;
        }
    }
}

} // namespace engine
