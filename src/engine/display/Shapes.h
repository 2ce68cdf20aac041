#pragma once
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

// Rectangle, rounded when cornerRadius > 0.
class RectObject : public DisplayObject {
public:
    RectObject(float w, float h, float radius = 0) : DisplayObject(Kind::Rect), cornerRadius(radius) {
        width = w, height = h;
    }
    float cornerRadius = 0;
};

class CircleObject : public DisplayObject {
public:
    explicit CircleObject(float r) : DisplayObject(Kind::Circle) { setRadius(r); }
    float radius() const { return width / 2; }
    void setRadius(float r) { width = height = 2 * r; }
    bool hitLocal(float lx, float ly) const override;
};

// A polyline through points given relative to its position; drawn with the stroke.
class LineObject : public DisplayObject {
public:
    LineObject() : DisplayObject(Kind::Line) { strokeWidth = 1, anchorX = anchorY = 0; }
    std::vector<float> points; // x1, y1, x2, y2, ...
    void append(float px, float py) { points.push_back(px), points.push_back(py); }
    Bounds localBounds() const override;
    bool hitLocal(float lx, float ly) const override;
};

using RectPtr = std::shared_ptr<RectObject>;
using CirclePtr = std::shared_ptr<CircleObject>;
using LinePtr = std::shared_ptr<LineObject>;

} // namespace engine
