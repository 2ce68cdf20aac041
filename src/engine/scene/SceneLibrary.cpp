/*
 * Queues requests for full scenes and overlays and applies them in update(). Applying one makes or
 * reuses the scene, sends the "will" phases and starts an effect; later updates step the effect
 * until finishEffect() sends the "did" phases. One effect runs at a time, and a new request ends
 * it first. Full scenes stay in _full while hidden, whereas the one overlay belongs to _overlay
 * and is destroyed on closing. hideOverlay() and removeHidden() bypass the queue, but removal
 * waits while a full change is running.
 */
#include "engine/scene/SceneLibrary.h"

#include <algorithm>

#include "engine/display/Core.h"
#include "engine/system/Console.h"
#include "engine/system/ErrorGuard.h"

namespace engine {

namespace {
const float W = Stage::CONTENT_WIDTH;
const float H = Stage::CONTENT_HEIGHT;

// Scales about the middle of the content area: at s = 0.5 the view moves by W/4 and H/4, which
// leaves the centre where it was.
void zoomView(Group& v, float s) {
    v.xScale = v.yScale = s;
    v.x = W / 2 * (1 - s);
    v.y = H / 2 * (1 - s);
}
} // namespace

SceneLibrary::SceneLibrary(Core& core) : _core(core) {
    _container = std::make_shared<Group>();
    _core.stage().insert(_container);
}

// Scenes still held here are freed without a "destroy" event.
SceneLibrary::~SceneLibrary() = default;

void SceneLibrary::registerScene(const std::string& name, Factory factory) { _factories[name] = std::move(factory); }

// True means only that the request was queued; the factory can still return null when update()
// applies it.
bool SceneLibrary::gotoScene(const std::string& name, SceneRequest options) {
    if (!isRegistered(name)) {
        Console::warn("no scene named '" + name + "'");
        return false;
    }
    _pending.push_back({false, name, std::move(options)});
    return true;
}

bool SceneLibrary::showOverlay(const std::string& name, SceneRequest options) {
    if (!isRegistered(name)) {
        Console::warn("no overlay named '" + name + "'");
        return false;
    }
    _pending.push_back({true, name, std::move(options)});
    return true;
}

std::vector<SceneLibrary::PendingRequest> SceneLibrary::pendingRequests() const {
    std::vector<PendingRequest> requests;
    for (const auto& r : _pending)
        requests.push_back({r.name, r.overlay, r.options.effect, r.options.time});
    return requests;
}

std::string SceneLibrary::currentName() const { return _current ? _current->name() : ""; }
std::string SceneLibrary::overlayName() const { return _overlay ? _overlay->name() : ""; }

// Looks among the full scenes only, hidden ones included; an overlay is not found here.
Scene* SceneLibrary::find(const std::string& name) const {
    auto it = _full.find(name);
    return it == _full.end() ? nullptr : it->second.get();
}

// Observer and handler are guarded separately, so an observer's exception, once the error listener
// accepts it, does not keep the scene from its event. Null params become the empty record, so
// handlers need no null check.
void SceneLibrary::emit(Scene& s, const std::string& event, const std::string& phase, const Params* params) {
    SceneEvent e{phase, params ? params : &_empty, s._parent};
    if (_observer && (event == "show" || event == "hide")) ErrorGuard::guard([&] { _observer(s, event, phase); });
    ErrorGuard::guard([&] {
        if (event == "create") s.create(e);
        else if (event == "show") s.show(e);
        else if (event == "hide") s.hide(e);
        else if (event == "destroy") s.destroy(e);
    });
}

void SceneLibrary::update() {
    ++_updates;
    // Only requests made before this point; those made now (even by the "did" handlers of
    // the effect step below) wait for the next frame.
    size_t n = _pending.size();
    if (_effect) stepEffect(false);
    for (size_t i = 0; i < n && !_pending.empty(); ++i) {
        // Taken off the queue before it is applied, so hasPending() inside a handler no longer
        // counts it.
        Request r = std::move(_pending.front());
        _pending.pop_front();
        apply(r);
    }
}

void SceneLibrary::apply(Request& r) {
    if (_effect) finishEffect(); // a new change ends the running one at once
    if (r.overlay) applyOverlay(r);
    else applyFull(r);
}

// Brings a view back to full alpha, scale 1 and the origin. Kept scenes need this because an
// effect leaves them changed: after slideLeft the outgoing view is at x = -W.
void SceneLibrary::resetView(Scene* s) {
    if (!s || !s->_view) return;
    _core.transitions().cancel(s->_view.get());
    s->_view->alpha = 1;
    zoomView(*s->_view, 1);
    s->_view->x = 0, s->_view->y = 0;
}

void SceneLibrary::applyFull(Request& r) {
    // Marks the change before _effect exists to do so: a removeHidden() called by a handler below
    // is put off and cannot destroy the scenes in use.
    _changing = true;
    if (_overlay) hideOverlay();
    Scene* from = _current;
    auto it = _full.find(r.name);
    Scene* to = nullptr;
    bool fresh = false;
    if (it == _full.end()) {
        // The overlay is closed by now, so it is gone even if the factory returns null; the
        // current scene then stays on show.
        auto made = _factories[r.name]();
        if (!made) {
            Console::warn("scene '" + r.name + "' could not be made");
            _changing = false;
            return;
        }
        made->_name = r.name;
        made->_view = std::make_shared<Group>();
        made->_view->isVisible = false;
        _container->insert(made->_view);
        to = made.get();
        _full[r.name] = std::move(made);
        fresh = true;
    } else {
        to = it->second.get();
    }
    if (from == to) {
        // Asked again for the scene on show: it hides and shows again so its show runs.
        emit(*from, "hide", "will", nullptr);
        emit(*from, "hide", "did", nullptr);
        // Without this, finishEffect() would make the same view invisible and send the "did" phase
        // of hide again.
        from = nullptr;
    } else if (from) {
        emit(*from, "hide", "will", nullptr);
    }
    if (fresh) emit(*to, "create", "", &r.options.params);
    resetView(to);
    to->_view->toFront();
    to->_view->isVisible = true;
    // Set before the "will" phase of show, so current() already gives the new scene to its
    // handler.
    _current = to;
    emit(*to, "show", "will", &r.options.params);
    // The params are copied because the request is gone by the time the "did" phase needs them.
    _effect = std::make_unique<Effect>(Effect{r.options.effect, _core.millis(), r.options.time, from, to,
                                              false, r.options.params, _updates});
    _changing = false;
    // Places the views for the start of the effect at once; otherwise the new view would sit at
    // its final place until the next update.
    stepEffect(false);
}

void SceneLibrary::applyOverlay(Request& r) {
    if (_overlay) hideOverlay();
    auto made = _factories[r.name]();
    if (!made) {
        Console::warn("overlay '" + r.name + "' could not be made");
        return;
    }
    made->_name = r.name;
    made->_isOverlay = true;
    // The scene beneath gets no hide event and stays visible; the parent is null if no scene has
    // been shown yet.
    made->_parent = _current;
    made->_view = std::make_shared<Group>();
    _container->insert(made->_view);
    _overlay = std::move(made);
    if (r.options.isModal && _current) _core.stage().setModalBlocked(_current->_view);
    emit(*_overlay, "create", "", &r.options.params);
    emit(*_overlay, "show", "will", &r.options.params);
    _effect = std::make_unique<Effect>(Effect{r.options.effect, _core.millis(), r.options.time, nullptr,
                                              _overlay.get(), true, r.options.params, _updates});
    stepEffect(false);
}

void SceneLibrary::stepEffect(bool finishNow) {
    Effect& e = *_effect;
    // With a time of 500 and 125 ms gone, t is 0.25. A time of 0 gives 1 without a division by
    // zero.
    double t = finishNow || e.time <= 0 ? 1.0 : std::min(1.0, (_core.millis() - e.start) / e.time);
    Group* in = e.to ? e.to->_view.get() : nullptr;
    Group* out = e.from ? e.from->_view.get() : nullptr;
    float f = float(t);
    // The old view leaves in the first half and the new one arrives in the second: f = 0.25 gives
    // 0.5 and 0, f = 0.75 gives 1 and 0.5.
    float first = std::min(1.f, f * 2), second = std::max(0.f, f * 2 - 1);
    const std::string& n = e.name;
    if (n == "fade" || n == "crossFade") {
        if (out) out->alpha = 1 - first;
        if (in) in->alpha = out ? second : f;
    } else if (n == "slideLeft" || n == "slideRight") {
        // At f = 0.25 slideLeft has the new view at 0.75 W and the old one at -0.25 W, so they
        // stay one width apart.
        float dir = n == "slideLeft" ? 1.f : -1.f;
        if (in) in->x = dir * W * (1 - f);
        if (out) out->x = -dir * W * f;
    } else if (n == "zoomOutIn" || n == "zoomOutInFade") {
        bool fade = n == "zoomOutInFade";
        if (out) zoomView(*out, 1 - first), out->alpha = fade ? 1 - first : 1;
        if (in) {
            float s = out ? second : f;
            zoomView(*in, std::max(0.001f, s));
            in->alpha = fade ? s : 1;
        }
    } else if (n == "zoomInOutFade") {
        if (out) zoomView(*out, 1 + first), out->alpha = 1 - first;
        if (in) {
            float s = out ? second : f;
            // The new view shrinks from double size to normal while it fades in: s = 0.25 gives
            // scale 1.75 and alpha 0.25.
            zoomView(*in, 2 - s);
            in->alpha = s;
        }
    }
    // The change completes on a later frame than the one that applied it, even at 0 ms,
    // and even when the clock did not move between the two frames.
    bool sameFrame = _updates <= e.startUpdate;
    // This call destroys the effect that e refers to, so nothing may use e after it.
    if (t >= 1 && (!sameFrame || finishNow)) finishEffect();
}

void SceneLibrary::finishEffect() {
    // Taken out first, so isTransitioning() is already false in the handlers, while the params
    // live until this function returns.
    std::unique_ptr<Effect> e = std::move(_effect);
    bool wasChanging = _changing;
    _changing = true; // the "did" handlers may not destroy the scenes of this change under it
    if (e->from) {
        resetView(e->from);
        e->from->_view->isVisible = false;
        emit(*e->from, "hide", "did", nullptr);
    }
    if (e->to) {
        resetView(e->to);
        bool stillShown = e->overlay ? _overlay.get() == e->to : _current == e->to;
        if (stillShown) emit(*e->to, "show", "did", &e->params);
    }
    _changing = wasChanging;
    // Comes after the flag is restored; before that, isChanging() could still be true and the
    // removal would go on waiting.
    if (_removeHiddenPending && !isChanging()) removeHidden();
}

void SceneLibrary::hideOverlay() {
    if (!_overlay) return;
    // The effect holds a raw pointer to the overlay, which is about to be destroyed.
    if (_effect && _effect->overlay) _effect.reset(); // its show never completes
    Scene& o = *_overlay;
    emit(o, "hide", "will", nullptr);
    emit(o, "hide", "did", nullptr);
    _core.stage().clearModalBlocked();
    // The move empties _overlay before the destroy handler runs, so overlay() is null there.
    destroyScene(std::move(_overlay));
}

void SceneLibrary::destroyScene(std::unique_ptr<Scene> s) {
    emit(*s, "destroy", "", nullptr);
    // Removed after the event, so the destroy handler still has its view in the container.
    if (s->_view) s->_view->removeSelf();
}

void SceneLibrary::removeHidden() {
    if (isChanging()) {
        _removeHiddenPending = true;
        return;
    }
    _removeHiddenPending = false;
    std::vector<std::string> names;
    for (auto& [name, s] : _full)
        if (s.get() != _current) names.push_back(name);
    for (auto& name : names) {
        // A destroy handler may have changed the list.
        auto it = _full.find(name);
        if (it == _full.end() || it->second.get() == _current) continue;
        // Moved out and erased before the event, so find() no longer returns the scene while its
        // destroy handler runs.
        auto s = std::move(it->second);
        _full.erase(it);
        destroyScene(std::move(s));
    }
}

} // namespace engine
