#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/scene/Scene.h"

namespace engine {

class Core;

// How a change of scene or overlay is asked of the library.
struct SceneRequest {
    std::string effect; // "fade", "slideLeft", "slideRight", "zoomOutIn", "zoomOutInFade", "zoomInOutFade", "" none
    double time = 0;    // ms, the whole effect
    Params params;
    bool isModal = true; // overlays only
};

// Named scenes made by factories. Requests are applied at the next safe point of the frame,
// so nothing changes in the middle of dispatching a touch.
class SceneLibrary {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    // Sees every show and hide phase before the scene's own handler.
    using Observer = std::function<void(const Scene& scene, const std::string& event, const std::string& phase)>;

    explicit SceneLibrary(Core& core);
    ~SceneLibrary();

    void registerScene(const std::string& name, Factory factory);
    bool isRegistered(const std::string& name) const { return _factories.count(name) > 0; }
    void setObserver(Observer o) { _observer = std::move(o); }

    bool gotoScene(const std::string& name, SceneRequest options = {});
    bool showOverlay(const std::string& name, SceneRequest options = {});
    // Closes the overlay at once, without an effect: both hide phases run inside the call.
    void hideOverlay();
    // Destroys every hidden full scene, so each is made anew when next shown.
    void removeHidden();

    std::string currentName() const;
    Scene* current() const { return _current; }
    std::string overlayName() const;
    Scene* overlay() const { return _overlay.get(); }
    Scene* find(const std::string& name) const;
    bool isTransitioning() const { return bool(_effect); }
    bool hasPending() const { return !_pending.empty(); }
    // The requests waiting for the next safe point, oldest first (for tests and diagnostics).
    struct PendingRequest {
        std::string name;
        bool overlay = false;
        std::string effect;
        double time = 0;
    };
    std::vector<PendingRequest> pendingRequests() const;

    // The container of every scene view (the bottom layer of the stage).
    const GroupPtr& container() const { return _container; }

    // Called once a frame at the safe point.
    void update();

private:
    struct Request {
        bool overlay;
        std::string name;
        SceneRequest options;
    };
    struct Effect {
        std::string name;
        double start = 0, time = 0;
        Scene* from = nullptr;
        Scene* to = nullptr;
        bool overlay = false;
        Params params;
        uint64_t startUpdate = 0; // the update that applied it: "did" waits for a later one
    };
    void apply(Request& r);
    void applyFull(Request& r);
    void applyOverlay(Request& r);
    void stepEffect(bool finishNow);
    void finishEffect();
    void emit(Scene& s, const std::string& event, const std::string& phase, const Params* params);
    void resetView(Scene* s);
    void destroyScene(std::unique_ptr<Scene> s);
    bool isChanging() const { return _changing || (_effect && !_effect->overlay); }

    Core& _core;
    GroupPtr _container;
    std::map<std::string, Factory> _factories;
    std::map<std::string, std::unique_ptr<Scene>> _full;
    Scene* _current = nullptr;
    std::unique_ptr<Scene> _overlay;
    std::deque<Request> _pending;
    std::unique_ptr<Effect> _effect;
    Observer _observer;
    Params _empty;
    uint64_t _updates = 0;
    // While a full change runs its scenes must stay; a removeHidden() asked then waits for its end.
    bool _changing = false;
    bool _removeHiddenPending = false;
};

} // namespace engine
