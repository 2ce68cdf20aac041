/*
 * Hit tests for circles and polylines in local coordinates, and the box around a polyline's
 * points, which leaves out the stroke's width.
 */
#include "engine/display/Shapes.h"

#include <cmath>

namespace engine {

bool CircleObject::hitLocal(float lx, float ly) const {
    float r = radius();
    float cx = anchorOffsetX() + r, cy = anchorOffsetY() + r;
    return (lx - cx) * (lx - cx) + (ly - cy) * (ly - cy) <= r * r;
}

Bounds LineObject::localBounds() const {
    Bounds b;
    for (size_t i = 0; i + 1 < points.size(); i += 2) b.add(points[i], points[i + 1]);
    return b;
}

bool LineObject::hitLocal(float lx, float ly) const {
    // Gives thin lines a reach of at least 2 units on either side: a stroke of 1 gets 2, not 0.5.
    float half = std::max(strokeWidth / 2, 2.f);
    for (size_t i = 0; i + 3 < points.size(); i += 2) {
        float x1 = points[i], y1 = points[i + 1], x2 = points[i + 2], y2 = points[i + 3];
        float dx = x2 - x1, dy = y2 - y1;
        float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? ((lx - x1) * dx + (ly - y1) * dy) / len2 : 0;
        // Holding t to 0..1 keeps the nearest point on the segment; a zero-length segment is
        // tested as a point.
        t = std::fmax(0.f, std::fmin(1.f, t));
        float px = x1 + t * dx - lx, py = y1 + t * dy - ly;
        if (px * px + py * py <= half * half) return true;
    }
    return false;
}

} // namespace engine
