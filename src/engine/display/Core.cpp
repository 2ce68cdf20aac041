/*
 * Drives one game's frame and passes key and application events to their listeners. A new core
 * becomes the current one and remembers its predecessor, which its destructor puts back. Listeners
 * are called from copies of the lists, and sprites are held weakly, so tracking one does not keep
 * it alive.
 */
#include "engine/display/Core.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/Sprite.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/ErrorGuard.h"

namespace engine {

namespace {
Core*& currentCore() {
    static Core* c = nullptr;
    return c;
}
} // namespace

Core::Core(std::shared_ptr<Clock> clock)
    : _clock(std::move(clock)), _stage(std::make_shared<Stage>()), _timers([this] { return _clock->millis(); }),
      _transitions([this] { return _clock->millis(); }) {
    _previous = currentCore();
    currentCore() = this;
    _scenes = std::make_unique<SceneLibrary>(*this);
}

// The scenes are destroyed while this core is still current, so objects removed on the way can
// still reach objectRemoved through Core::current().
Core::~Core() {
    _timers.cancelAll();
    _transitions.cancelAll();
    _scenes.reset();
    if (currentCore() == this) currentCore() = _previous;
}

Core* Core::current() { return currentCore(); }

Core& Core::get() {
    if (!currentCore()) throw std::logic_error("no engine core is running");
    return *currentCore();
}

void Core::runFrame() {
    ++_frameCount;
    // Read once, so sprites and frame listeners get the same time however long the timers take.
    double now = _clock->millis();
    _timers.service();
    _transitions.step();
    // A sprite that is no longer playing drops out here and must be tracked again to be updated.
    std::erase_if(_sprites, [](const auto& w) {
        auto s = w.lock();
        return !s || s->isRemoved() || !s->isPlaying();
    });
    // Works on a copy because an update may track another sprite and so reallocate _sprites.
    for (auto& w : std::vector<std::weak_ptr<SpriteObject>>(_sprites))
        if (auto s = w.lock()) s->update(now);
    _frames.dispatch(now);
    _scenes->update();
}

int Core::addKeyListener(std::function<bool(const KeyEvent&)> fn) {
    int id = _nextId++;
    _keys.push_back({id, std::move(fn)});
    return id;
}

void Core::removeKeyListener(int id) {
    std::erase_if(_keys, [id](const KeyL& k) { return k.id == id; });
}

bool Core::dispatchKey(const KeyEvent& e) {
    // Listeners may add or remove others while they run. One removed during the dispatch still
    // gets this event from the copy.
    auto keys = _keys;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        bool handled = false;
        ErrorGuard::guard([&] { handled = it->fn(e); });
        if (handled) return true;
    }
    return false;
}

int Core::addSystemListener(std::function<void(const std::string&)> fn) {
    int id = _nextId++;
    _system.push_back({id, std::move(fn)});
    return id;
}

void Core::removeSystemListener(int id) {
    std::erase_if(_system, [id](const SysL& s) { return s.id == id; });
}

void Core::dispatchSystem(const std::string& type) {
    auto listeners = _system;
    for (auto& l : listeners) ErrorGuard::guard([&] { l.fn(type); });
}

void Core::trackSprite(const std::shared_ptr<SpriteObject>& s) {
    // Keeps a sprite from being listed twice and so updated twice in a frame.
    for (auto& w : _sprites)
        if (w.lock() == s) return;
    _sprites.push_back(s);
}

void Core::objectRemoved(DisplayObject* obj) { _transitions.cancel(obj); }

void Core::noteMissingImage(const std::string& path) {
    if (std::find(_missingImages.begin(), _missingImages.end(), path) == _missingImages.end())
        _missingImages.push_back(path);
}

} // namespace engine
