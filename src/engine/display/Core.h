#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameEvents.h"
#include "engine/time/Timers.h"
#include "engine/time/Transitions.h"

namespace engine {

class SceneLibrary;
class SpriteObject;

struct KeyEvent {
    std::string keyName; // "back", "escape", ...
    std::string phase;   // "down", "up"
};

// The display, time and scene services of one running game. One is current at a time;
// a test makes its own, so nothing leaks from one test into the next.
class Core {
public:
    explicit Core(std::shared_ptr<Clock> clock);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    static Core* current();
    static Core& get(); // throws when there is none

    Clock& clock() { return *_clock; }
    const std::shared_ptr<Clock>& clockPtr() const { return _clock; }
    double millis() const { return _clock->millis(); }
    int64_t deviceSeconds() const { return _clock->deviceSeconds(); }
    Stage& stage() { return *_stage; }
    const StagePtr& stagePtr() const { return _stage; }
    Timers& timers() { return _timers; }
    Transitions& transitions() { return _transitions; }
    FrameEvents& frames() { return _frames; }
    SceneLibrary& scenes() { return *_scenes; }

    std::string resourceDir = "resources";

    // One frame: timers, transitions, sprites, frame listeners, then pending scene changes.
    void runFrame();
    uint64_t frameCount() const { return _frameCount; }

    // The back key and other keys; listeners run last-added first; true = handled.
    int addKeyListener(std::function<bool(const KeyEvent&)> fn);
    void removeKeyListener(int id);
    bool dispatchKey(const KeyEvent& e);

    // Application events: "applicationStart", "applicationSuspend", "applicationResume", "applicationExit".
    int addSystemListener(std::function<void(const std::string&)> fn);
    void removeSystemListener(int id);
    void dispatchSystem(const std::string& type);

    void trackSprite(const std::shared_ptr<SpriteObject>& s);
    void objectRemoved(DisplayObject* obj);

    // Pictures asked for that do not exist (the art catalogue must cover every name).
    const std::vector<std::string>& missingImages() const { return _missingImages; }
    void noteMissingImage(const std::string& path);

private:
    std::shared_ptr<Clock> _clock;
    StagePtr _stage;
    Timers _timers;
    Transitions _transitions;
    FrameEvents _frames;
    std::unique_ptr<SceneLibrary> _scenes;
    std::vector<std::weak_ptr<SpriteObject>> _sprites;
    struct KeyL {
        int id;
        std::function<bool(const KeyEvent&)> fn;
    };
    std::vector<KeyL> _keys;
    struct SysL {
        int id;
        std::function<void(const std::string&)> fn;
    };
    std::vector<SysL> _system;
    int _nextId = 1;
    uint64_t _frameCount = 0;
    std::vector<std::string> _missingImages;
    Core* _previous = nullptr;
};

} // namespace engine
