/*
 * Drives a headless game from a play script: runFile reads and parses the file, then hands this
 * session to PlayScriptRunner as the target of its commands. Each command goes to the harness or
 * straight to the runtime and answers with an empty string for success or a message for failure.
 * The harness is built on the runtime, so startRuntime makes them in that order, and the
 * destructor and restart release them in reverse, after the stop hook.
 */
#include "engine/testing/PlaySession.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/display/TextField.h"
#include "engine/system/Console.h"
#include "engine/system/Paths.h"

namespace engine {

PlaySession::PlaySession(Runtime::Options options, std::string screenshotDir, Hooks hooks)
    : _options(std::move(options)), _shots(std::move(screenshotDir)), _hooks(std::move(hooks)) {
    // Forced whatever the caller passed, and kept in _options so that a runtime made by restart is
    // headless too.
    _options.headless = true;
    startRuntime();
}

PlaySession::~PlaySession() {
    // The hook runs while the runtime still exists. The harness goes before the runtime because it
    // was given a reference to it.
    if (_hooks.stop) _hooks.stop();
    _harness.reset();
    _rt.reset();
}

// The start hook comes before "applicationStart", so listeners the game adds in the hook are in
// place to hear the event. The advance then gives the game one frame before the first command
// reaches it.
void PlaySession::startRuntime() {
    _rt = std::make_unique<Runtime>(_options);
    _harness = std::make_unique<Harness>(*_rt);
    if (_hooks.start) _hooks.start(*_rt);
    _rt->core().dispatchSystem("applicationStart");
    _rt->advance(Runtime::FRAME_MS);
}

// Exit codes: 0 when the script passed, 1 for a parse error or a failed command, 2 for an
// unreadable file, 128 plus the signal number when interrupted. Each of these returns prints a
// "passed, failed" summary first.
int PlaySession::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Console::print("cannot read play script " + path);
        Console::print("0 passed, 1 failed");
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = PlayScript::parse(ss.str());
    if (!parsed.error.empty()) {
        Console::print(path + ":" + std::to_string(parsed.errorLine) + ": " + parsed.error);
        Console::print("0 passed, 1 failed");
        return 1;
    }
    PlayScriptRunner::Result r;
    try {
        r = PlayScriptRunner::run(parsed.commands, *this);
    } catch (const Interrupted& stop) {
        // The exception leaves r unassigned, so the commands that had passed are not counted and
        // the run is reported as one failure. Signal 2, for example, gives exit code 130.
        Console::print(path + ": " + stop.what());
        Console::print("0 passed, 1 failed");
        return 128 + stop.signal;
    }
    if (r.failed) Console::print(path + ":" + std::to_string(r.failedLine) + ": " + r.message);
    Console::print(std::to_string(r.passed) + " passed, " + std::to_string(r.failed) + " failed");
    return r.failed ? 1 : 0;
}

std::string PlaySession::tapText(const std::string& text) { return _harness->tapText(text); }
std::string PlaySession::tapPoint(float x, float y) { return _harness->tapPoint(x, y); }

std::string PlaySession::press(float x, float y) {
    _harness->press(x, y);
    return "";
}
std::string PlaySession::move(float x, float y) {
    _harness->move(x, y);
    return "";
}
std::string PlaySession::release(float x, float y) {
    _harness->release(x, y);
    return "";
}
std::string PlaySession::swipe(float x1, float y1, float x2, float y2) {
    _harness->swipe(x1, y1, x2, y2);
    return "";
}
std::string PlaySession::back() {
    _harness->back();
    return "";
}

std::string PlaySession::type(const std::string& text) {
    // Asked before any text is sent, so that typing into nothing fails the script instead of going
    // unnoticed.
    auto field = _rt->core().stage().keyboardFocus();
    if (!field) return "no text field has the keyboard";
    _rt->textInput(text);
    _rt->advance(Runtime::FRAME_MS);
    return "";
}

std::string PlaySession::wait(double ms) {
    if (ms < 0) return "wait takes a time of 0 or more";
    _rt->advance(ms);
    return "";
}

std::string PlaySession::waitNetwork(double limitMs) {
    // The cast drops fractions of a millisecond: 1500.9 becomes 1500.
    return _harness->waitForNetwork(std::chrono::milliseconds(int64_t(limitMs)));
}

std::string PlaySession::skip(double seconds) {
    // The parser holds skips within a century, so the conversion is always defined.
    _rt->skipDeviceSeconds(int64_t(seconds));
    return "";
}

std::string PlaySession::suspend() {
    _rt->suspend();
    _rt->advance(Runtime::FRAME_MS);
    return "";
}

std::string PlaySession::resume() {
    _rt->resume();
    _rt->advance(Runtime::FRAME_MS);
    return "";
}

std::string PlaySession::expectScene(const std::string& name) {
    std::string now = _harness->sceneName();
    return now == name ? "" : "expected scene " + name + ", but " + (now.empty() ? "no scene" : now) + " is shown";
}

std::string PlaySession::expectText(const std::string& text, bool present) {
    // One lookup serves both forms of the command: it passes when visibility matches what was
    // asked, and the messages below differ by which way it failed.
    bool seen = _harness->isTextVisible(text);
    if (seen == present) return "";
    if (present) {
        std::string all;
        for (auto& t : _harness->visibleTexts()) all += (all.empty() ? "" : ", ") + ("\"" + t + "\"");
        return "expected text \"" + PlayScript::clipped(text) + "\" (visible: " + (all.empty() ? "none" : all) + ")";
    }
    return "the text \"" + PlayScript::clipped(text) + "\" is visible";
}

std::string PlaySession::expectFile(const std::string& name, bool present) {
    std::string path = Paths::pathFor(name, Paths::Base::Documents);
    // An unusable name fails for both values of present, so it cannot pass as a file that is
    // rightly absent.
    if (path.empty()) return "bad file name " + PlayScript::clipped(name);
    if (std::filesystem::exists(path) == present) return "";
    return present ? "no file " + PlayScript::clipped(name) + " in the data folder"
                   : "the file " + PlayScript::clipped(name) + " is in the data folder";
}

std::string PlaySession::shot(const std::string& name) {
    // With no screenshot folder the command succeeds without writing, so the same script runs with
    // or without pictures.
    if (_shots.empty()) return "";
    std::filesystem::create_directories(_shots);
    std::string path = _shots + "/" + name;
    return _rt->screenshot(path) ? "" : "could not write screenshot " + path;
}

std::string PlaySession::record(const std::string& file) {
    if (!_hooks.record) return "no game is running to record";
    return _hooks.record(*_rt, file);
}

std::string PlaySession::restart() {
    // The device clock goes on from where it was, as on a phone.
    _options.deviceStart = _rt->core().deviceSeconds();
    // The device time had to be read first, as the runtime that holds it is destroyed here.
    // _options and _hooks outlive it and are what the new runtime is started from.
    if (_hooks.stop) _hooks.stop();
    _harness.reset();
    _rt.reset();
    startRuntime();
    return "";
}

// Leaves the game running; the runtime is released by the destructor.
std::string PlaySession::quit() { return ""; }

} // namespace engine
