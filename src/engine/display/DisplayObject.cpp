/*
 * Gives stage objects their listeners, removal, transforms and hit tests. Touches and taps go to
 * the object's listeners in the order they were added, until one claims the event. Positions pass
 * from local to content coordinates through the chain of parents, and hit tests go back through
 * the inverse. Removal is final: it detaches the object, clears its listeners and tells the
 * current core to cancel its transitions.
 */
#include "engine/display/DisplayObject.h"

#include "engine/display/Core.h"
#include "engine/display/Group.h"
#include "engine/system/ErrorGuard.h"

namespace engine {

namespace {
// One counter serves every object, so an id used on the wrong object matches nothing there.
int nextListenerId() {
    static int id = 0;
    return ++id;
}
} // namespace

DisplayObject::DisplayObject(Kind kind) : _kind(kind) {}

DisplayObject::~DisplayObject() = default;

int DisplayObject::addTouchListener(TouchListener fn) {
    int id = nextListenerId();
    _listeners.push_back({id, std::move(fn), nullptr});
    return id;
}

int DisplayObject::addTapListener(TapListener fn) {
    int id = nextListenerId();
    _listeners.push_back({id, nullptr, std::move(fn)});
    return id;
}

void DisplayObject::removeListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

void DisplayObject::removeAllListeners() { _listeners.clear(); }

bool DisplayObject::hasTouchListener() const {
    for (const auto& l : _listeners)
        if (l.touch) return true;
    return false;
}

bool DisplayObject::hasTapListener() const {
    for (const auto& l : _listeners)
        if (l.tap) return true;
    return false;
}

bool DisplayObject::dispatchTouch(TouchEvent& e) {
    auto keep = shared_from_this(); // a listener may remove its own object
    // The copy keeps the loop valid when a listener changes the list. A listener removed meanwhile
    // still gets this event.
    auto copy = _listeners;
    for (auto& l : copy) {
        if (!l.touch) continue;
        bool claimed = false;
        // Set again for each listener, since an earlier one could have changed the event.
        e.target = this;
        ErrorGuard::guard([&] { claimed = l.touch(e); });
        if (claimed) return true;
    }
    return false;
}

bool DisplayObject::dispatchTap(TapEvent& e) {
    auto keep = shared_from_this();
    auto copy = _listeners;
    for (auto& l : copy) {
        if (!l.tap) continue;
        bool claimed = false;
        e.target = this;
        ErrorGuard::guard([&] { claimed = l.tap(e); });
        if (claimed) return true;
    }
    return false;
}

void DisplayObject::removeSelf() {
    if (_removed) return;
    // Detaching may drop the last owning pointer, and markRemoved still needs the object.
    auto keep = shared_from_this();
    if (_parent) _parent->detach(this);
    markRemoved();
}

void DisplayObject::markRemoved() {
    _removed = true;
    _listeners.clear();
    if (Core* core = Core::current()) core->objectRemoved(this);
}

void DisplayObject::toFront() {
    if (_parent) _parent->moveToFront(this);
}

void DisplayObject::toBack() {
    if (_parent) _parent->moveToBack(this);
}

// Scale acts first, then rotation, then position. With x = 100, y = 0, xScale = 2 and rotation =
// 90, the point (10, 0) goes to (20, 0), (0, 20) and finally (100, 20).
Affine DisplayObject::localTransform() const {
    return Affine::translate(x, y) * Affine::rotate(rotation) * Affine::scale(xScale, yScale);
}

Affine DisplayObject::worldTransform() const {
    Affine t = localTransform();
    // Each parent is multiplied on the left, so it acts after everything below it.
    for (const Group* p = _parent; p; p = p->parent()) t = p->localTransform() * t;
    return t;
}

bool DisplayObject::isOnStage() const {
    const DisplayObject* o = this;
    while (o) {
        if (!o->isVisible || o->_removed) return false;
        // The topmost ancestor must be a Stage; a visible group that was never attached does not
        // count.
        if (!o->_parent) return dynamic_cast<const Stage*>(o) != nullptr;
        o = o->_parent;
    }
    return false;
}

float DisplayObject::worldAlpha() const {
    float a = alpha;
    for (const Group* p = _parent; p; p = p->parent()) a *= p->alpha;
    return a;
}

// The anchor is the local origin: a width of 40 with anchorX 0.5 spans -20 to 20.
Bounds DisplayObject::localBounds() const {
    Bounds b;
    b.add(anchorOffsetX(), anchorOffsetY());
    b.add(anchorOffsetX() + width, anchorOffsetY() + height);
    return b;
}

bool DisplayObject::hitLocal(float lx, float ly) const { return localBounds().contains(lx, ly); }

// All four corners are needed because rotation can make any of them the extreme one. A 40 by 20
// object turned by 90 degrees covers 20 by 40.
Bounds DisplayObject::contentBounds() const {
    Bounds local = localBounds();
    Bounds out;
    if (local.empty) return out;
    Affine t = worldTransform();
    float px, py;
    t.apply(local.xMin, local.yMin, px, py), out.add(px, py);
    t.apply(local.xMax, local.yMin, px, py), out.add(px, py);
    t.apply(local.xMin, local.yMax, px, py), out.add(px, py);
    t.apply(local.xMax, local.yMax, px, py), out.add(px, py);
    return out;
}

bool DisplayObject::hitContent(float cx, float cy) const {
    Affine inv;
    // An object scaled to 0 has no inverse and can't be hit.
    if (!worldTransform().invert(inv)) return false;
    float lx, ly;
    inv.apply(cx, cy, lx, ly);
    return hitLocal(lx, ly);
}

bool isDisplayObject(const DisplayObjectPtr& obj) { return obj && !obj->isRemoved(); }
bool isDisplayObject(const DisplayObjectRef& obj) { return isDisplayObject(obj.lock()); }

} // namespace engine
