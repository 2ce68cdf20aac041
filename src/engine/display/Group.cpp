/*
 * Keeps an ordered list of shared children in step with each child's raw pointer back to its
 * parent. Inserting, detaching and reordering change both together, so an object sits in one group
 * at a time. Bounds are not stored: they are worked out on demand from the visible children, down
 * through nested groups, and serve both hit testing and content size.
 */
#include "engine/display/Group.h"

#include <algorithm>

namespace engine {

Group::Group() : DisplayObject(Kind::Group) { anchorX = anchorY = 0; }

Group::~Group() {
    // Children can be held elsewhere and outlive the group, so their back pointers must not
    // dangle.
    for (auto& c : _children) c->_parent = nullptr;
}

void Group::insert(const DisplayObjectPtr& child) { insert(_children.size(), child); }

void Group::insert(size_t index, const DisplayObjectPtr& child) {
    if (!child || child.get() == this || child->isRemoved()) return;
    for (const Group* p = this; p; p = p->parent())
        if (p == child.get()) return; // never into its own subtree
    // child may refer to the very slot of the old parent's vector that detach erases, so a copy is
    // held.
    auto keep = child;
    if (child->_parent) child->_parent->detach(child.get());
    // Clamped after the detach, because a move within the same group shortens the list first: with
    // three children, index 3 becomes 2, the new end.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + long(index), keep);
    keep->_parent = this;
}

DisplayObjectPtr Group::detach(DisplayObject* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == _children.end()) return nullptr;
    DisplayObjectPtr out = *it;
    _children.erase(it);
    out->_parent = nullptr;
    return out;
}

DisplayObjectPtr Group::child(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }

int Group::indexOf(const DisplayObject* c) const {
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == c) return int(i);
    return -1;
}

void Group::moveToFront(DisplayObject* c) {
    auto obj = detach(c);
    if (obj) {
        _children.push_back(obj);
        obj->_parent = this;
    }
}

void Group::moveToBack(DisplayObject* c) {
    auto obj = detach(c);
    if (obj) {
        _children.insert(_children.begin(), obj);
        obj->_parent = this;
    }
}

void Group::removeAll() {
    // Loops over a copy, since removing a child can change _children.
    auto kids = _children;
    for (auto& c : kids) c->removeSelf();
}

void Group::markRemoved() {
    auto kids = _children;
    DisplayObject::markRemoved();
    for (auto& c : kids) c->markRemoved();
}

Bounds Group::localBounds() const {
    Bounds b;
    for (const auto& c : _children) {
        if (!c->isVisible) continue;
        Bounds cb = c->localBounds();
        if (cb.empty) continue;
        Affine t = c->localTransform();
        // All four corners are mapped, since under a rotation any of them can become an extreme.
        float px, py;
        t.apply(cb.xMin, cb.yMin, px, py), b.add(px, py);
        t.apply(cb.xMax, cb.yMin, px, py), b.add(px, py);
        t.apply(cb.xMin, cb.yMax, px, py), b.add(px, py);
        t.apply(cb.xMax, cb.yMax, px, py), b.add(px, py);
    }
    if (_clip && !b.empty) {
        b.xMin = std::max(b.xMin, _clip->xMin), b.yMin = std::max(b.yMin, _clip->yMin);
        b.xMax = std::min(b.xMax, _clip->xMax), b.yMax = std::min(b.yMax, _clip->yMax);
        // A clip that misses the content crosses the limits: content 0 to 10 under a clip 20 to 30
        // gives xMin 20 and xMax 10, hence empty.
        if (b.xMin > b.xMax || b.yMin > b.yMax) b.empty = true;
    }
    return b;
}

bool Group::hitLocal(float lx, float ly) const { return localBounds().contains(lx, ly); }

float Group::contentWidth() const {
    Bounds b = localBounds();
    return b.empty ? 0 : (b.xMax - b.xMin) * std::abs(xScale);
}

float Group::contentHeight() const {
    Bounds b = localBounds();
    return b.empty ? 0 : (b.yMax - b.yMin) * std::abs(yScale);
}

} // namespace engine
