#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// Drives a headless game as a player would: taps by visible text or position, swipes,
// the back key, time on the virtual clock, screenshots.
class Harness {
public:
    explicit Harness(Runtime& runtime) : _rt(runtime) {}

    Runtime& runtime() { return _rt; }
    Core& core() { return _rt.core(); }

    // The texts a player can see now, topmost last.
    std::vector<std::string> visibleTexts() const;
    bool isTextVisible(const std::string& text) const;
    // The topmost visible object showing the text; null when there is none.
    DisplayObjectPtr findText(const std::string& text) const;

    // Each returns "" when done, else why not.
    std::string tapText(const std::string& text);
    std::string tapPoint(float x, float y);
    void press(float x, float y) { _rt.touchBegan(x, y), settle(); }
    void move(float x, float y) { _rt.touchMoved(x, y), settle(); }
    void release(float x, float y) { _rt.touchEnded(x, y), settle(); }
    void swipe(float x1, float y1, float x2, float y2, int steps = 8);
    bool back() {
        bool handled = _rt.backKey("back");
        settle();
        return handled;
    }
    void advance(double ms) { _rt.advance(ms); }
    // Lets the HTTP client work in real time, the virtual clock standing still, until no request
    // is open (those the answers start included). "" when done, else why not (at the limit).
    std::string waitForNetwork(std::chrono::milliseconds limit = std::chrono::milliseconds(10'000));
    bool screenshot(const std::string& path) { return _rt.screenshot(path); }
    // The current full scene, or the overlay when one is shown.
    std::string sceneName() const;

private:
    void settle() { _rt.advance(Runtime::FRAME_MS); }
    struct Found {
        DisplayObjectPtr obj;
        float x, y;
        bool touchable;
    };
    std::vector<Found> matches(const std::string& text) const;
    Runtime& _rt;
};

} // namespace engine
