#pragma once
#include <optional>

#include "engine/display/DisplayObject.h"

namespace engine {

// Ordered children, first drawn first. A group's origin is its position; anchors do not apply.
class Group : public DisplayObject {
public:
    Group();
    ~Group() override;

    // Inserts at the top (or at index), taking the object from its old parent.
    void insert(const DisplayObjectPtr& child);
    void insert(size_t index, const DisplayObjectPtr& child);
    // Detaches without removing (the object stays usable).
    DisplayObjectPtr detach(DisplayObject* child);
    size_t numChildren() const { return _children.size(); }
    DisplayObjectPtr child(size_t index) const; // 0-based; null past the end
    int indexOf(const DisplayObject* child) const;
    const std::vector<DisplayObjectPtr>& children() const { return _children; }
    void moveToFront(DisplayObject* child);
    void moveToBack(DisplayObject* child);
    void removeAll();

    // Clip children to a rectangle in the group's own coordinates.
    void setClip(float cx, float cy, float cw, float ch) { _clip = Bounds{cx, cy, cx + cw, cy + ch, false}; }
    void clearClip() { _clip.reset(); }
    const std::optional<Bounds>& clip() const { return _clip; }

    // Drawn once into a picture of its own and shown as that while nothing in it changes (on the
    // software canvas): for a group that stays still, such as a backdrop built of many layers.
    bool cacheAsPicture = false;

    bool hitLocal(float lx, float ly) const override;
    Bounds localBounds() const override;
    float contentWidth() const;
    float contentHeight() const;

protected:
    void markRemoved() override;

private:
    std::vector<DisplayObjectPtr> _children;
    std::optional<Bounds> _clip;
};

using GroupPtr = std::shared_ptr<Group>;

} // namespace engine
