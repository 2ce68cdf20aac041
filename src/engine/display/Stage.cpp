/*
 * Routes touches through the display tree. A touch has an entry in _active from began until it
 * ends or is cancelled, with its start, last position and focus owner; later phases for an unknown
 * id are dropped. A phase goes to the focus owner if there is one, otherwise to the objects under
 * the point, topmost first, until one handles it or takes the focus. A release close to the start
 * is then offered to tap listeners as well. _dispatchDepth is a counter because dispatches can
 * nest.
 */
#include "engine/display/Stage.h"

#include <cmath>

#include "engine/display/TextField.h"

namespace engine {

Stage::Stage() = default;

// Repeats at delivery much of what collect checked, since an earlier listener may have hidden,
// removed or detached the object. obj must not be null, or the chain would be empty.
bool Stage::isTouchable(const DisplayObject* obj) const {
    // Every ancestor visible (or hit-testable), the object not transparent unless hit-testable.
    bool hiddenOk = false;
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = obj; o; o = o->parent()) chain.push_back(o);
    // The chain ends at the root, so an object outside this stage's tree fails here.
    if (chain.back() != this) return false;
    float a = 1;
    // Walks from the stage down, so alpha multiplies along the way and a hit-testable ancestor
    // excuses hidden objects below it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const DisplayObject* o = *it;
        if (o->isRemoved()) return false;
        if (auto b = _blocked.lock(); b && b.get() == o) return false;
        a *= o->alpha;
        bool seen = o->isVisible && a > 0;
        if (o->isHitTestable) hiddenOk = true;
        if (!seen && !hiddenOk) return false;
    }
    return obj->touchEnabled;
}

// Adds a group's children before the group, in reverse draw order, which makes the result topmost
// first. hiddenOk is passed by value, so a hit-testable group opens its own subtree but not its
// siblings.
void Stage::collect(const DisplayObjectPtr& obj, float x, float y, bool forTap, bool hiddenOk,
                    std::vector<DisplayObjectPtr>& out) const {
    if (obj->isRemoved()) return;
    if (auto b = _blocked.lock(); b && b == obj) return;
    if (obj->isHitTestable) hiddenOk = true;
    float a = obj->worldAlpha();
    bool seen = obj->isVisible && a > 0;
    if (!seen && !hiddenOk) return;
    if (obj->kind() == DisplayObject::Kind::Group) {
        auto* g = static_cast<Group*>(obj.get());
        bool inside = true;
        if (g->clip()) {
            Affine inv;
            float lx = 0, ly = 0;
            if (g->worldTransform().invert(inv)) inv.apply(x, y, lx, ly);
            // The clip is in the group's own coordinates, hence the inverse transform. A point
            // outside it skips the children, while the group's own listeners are still considered
            // below.
            inside = g->clip()->contains(lx, ly);
        }
        if (inside) {
            auto kids = g->children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) collect(*it, x, y, forTap, hiddenOk, out);
        }
    }
    bool listens = forTap ? obj->hasTapListener() : obj->hasTouchListener();
    if (listens && obj->touchEnabled && obj.get() != this && obj->hitContent(x, y)) out.push_back(obj);
}

std::vector<DisplayObjectPtr> Stage::hitObjects(float x, float y, bool forTap) const {
    std::vector<DisplayObjectPtr> out;
    for (auto it = children().rbegin(); it != children().rend(); ++it) collect(*it, x, y, forTap, false, out);
    return out;
}

void Stage::touchBegan(int id, float x, float y, double timeMs) {
    // An id that is still live starts afresh, without its old focus.
    _active[id] = Active{x, y, x, y, {}, false};
    dispatch(id, "began", x, y, timeMs);
}

void Stage::touchMoved(int id, float x, float y, double timeMs) {
    if (!_active.count(id)) return;
    _active[id].x = x, _active[id].y = y;
    dispatch(id, "moved", x, y, timeMs);
}

void Stage::touchEnded(int id, float x, float y, double timeMs) {
    if (!_active.count(id)) return;
    _active[id].x = x, _active[id].y = y;
    // Copied because the start point is needed after the erase; the entry itself must last through
    // dispatch, which reads it.
    Active a = _active[id];
    dispatch(id, "ended", x, y, timeMs);
    _active.erase(id);
    // Compares start and release only, not the path between: (100, 100) to (106, 108) is exactly
    // 10 and still a tap, as is a touch that wandered off and came back.
    if (std::hypot(x - a.xStart, y - a.yStart) <= TAP_DISTANCE) {
        ++_dispatchDepth;
        TapEvent t{x, y, 1, nullptr};
        for (auto& obj : hitObjects(x, y, true)) {
            if (obj->isRemoved() || !isTouchable(obj.get())) continue;
            if (obj->dispatchTap(t)) break;
        }
        --_dispatchDepth;
    }
}

void Stage::touchCancelled(int id) {
    if (!_active.count(id)) return;
    Active a = _active[id];
    dispatch(id, "cancelled", a.x, a.y, 0);
    _active.erase(id);
}

void Stage::cancelAllTouches() {
    // Ids are gathered first, since touchCancelled erases from the map being walked.
    std::vector<int> ids;
    for (auto& [id, a] : _active) ids.push_back(id);
    for (int id : ids) touchCancelled(id);
}

void Stage::dispatch(int id, const std::string& phase, float x, float y, double timeMs) {
    ++_dispatchDepth;
    const Active& a = _active[id];
    TouchEvent e{phase, x, y, a.xStart, a.yStart, id, timeMs, nullptr};
    auto focus = a.focus.lock();
    // A removed owner gives up the touch, and this same phase goes on to hit testing.
    if (focus && focus->isRemoved()) {
        _active[id].focus.reset(); // the owner went away mid-touch
        focus.reset();
    }
    if (focus) {
        focus->dispatchTouch(e);
    } else {
        for (auto& obj : hitObjects(x, y)) {
            if (obj->isRemoved() || !isTouchable(obj.get())) continue;
            if (obj->dispatchTouch(e)) break;
            // A listener that took the focus owns the touch from now on.
            if (_active.count(id) && _active[id].focus.lock()) break;
        }
    }
    --_dispatchDepth;
}

void Stage::setFocus(const DisplayObjectPtr& obj, int touchId) {
    auto it = _active.find(touchId);
    if (it == _active.end()) return;
    auto previous = it->second.focus.lock();
    it->second.focus = obj;
    it->second.hadFocus = obj != nullptr;
    // Only a hand-over to another object cancels the owner; dropping the focus returns the
    // touch to hit testing (an icon dragged onto a target must not hear "cancelled").
    if (obj && previous && previous != obj && !previous->isRemoved()) {
        Active a = it->second;
        TouchEvent e{"cancelled", a.x, a.y, a.xStart, a.yStart, touchId, 0, nullptr};
        ++_dispatchDepth;
        previous->dispatchTouch(e);
        --_dispatchDepth;
    }
}

void Stage::setFocus(std::nullptr_t, int touchId) { setFocus(DisplayObjectPtr(), touchId); }

DisplayObjectPtr Stage::focusOf(int touchId) const {
    auto it = _active.find(touchId);
    if (it == _active.end()) return nullptr;
    auto focus = it->second.focus.lock();
    // A removed owner that is still held somewhere counts as none.
    return focus && !focus->isRemoved() ? focus : nullptr;
}

void Stage::setKeyboardFocus(const std::shared_ptr<TextField>& field) {
    auto old = _keyboard.lock();
    if (old == field) return;
    // Stored before either field is told, so their handlers already see the new focus; the old
    // field hears of its loss first.
    _keyboard = field;
    if (old) old->focusChanged(false);
    if (field) field->focusChanged(true);
}

} // namespace engine
