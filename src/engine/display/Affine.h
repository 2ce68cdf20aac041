/*
 * Two small value types for placing and hit-testing objects: a transform that composes, applies
 * and inverts, and a box grown point by point.
 */
#pragma once
#include <cmath>

namespace engine {

// 2D affine transform: [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(float degrees) {
        float r = degrees * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // The right-hand transform acts first: translate(10, 0) * scale(2, 2) takes (3, 0) to (6, 0)
    // and then to (16, 0).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    void apply(float x, float y, float& ox, float& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    // Returns false and leaves out untouched when the determinant is near zero, as with a scale of
    // 0. Pass a different object as out, because its fields are written while this one's are still
    // read.
    bool invert(Affine& out) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float id = 1.f / det;
        out.a = d * id;
        out.b = -b * id;
        out.c = -c * id;
        out.d = a * id;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
};

struct Bounds {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool empty = true;
    void add(float x, float y) {
        // The first point replaces the zeros, which would otherwise stretch the box to (0, 0).
        if (empty) {
            xMin = xMax = x;
            yMin = yMax = y;
            empty = false;
            return;
        }
        xMin = std::fmin(xMin, x);
        xMax = std::fmax(xMax, x);
        yMin = std::fmin(yMin, y);
        yMax = std::fmax(yMax, y);
    }
    bool contains(float x, float y) const { return !empty && x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

} // namespace engine
