/*
 * Pure curves that turn the elapsed fraction of a transition into the fraction of the change, for
 * inputs from 0 to 1. The inOut forms join two mirrored halves at 0.5. Transitions skips the
 * easing once the time is up and writes the target value itself, so small rounding errors at 1
 * never reach the object.
 */
#include "engine/time/Easing.h"

#include <cmath>

namespace engine::easing {

namespace {
constexpr float PI = 3.14159265358979f;
}

float linear(float t) { return t; }
float inQuad(float t) { return t * t; }
float outQuad(float t) { return 1 - (1 - t) * (1 - t); }
// The halves mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
float inOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2; }
float inCubic(float t) { return t * t * t; }
float outCubic(float t) { return 1 - std::pow(1 - t, 3.f); }
float inOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2; }
float inQuart(float t) { return t * t * t * t; }
float outQuart(float t) { return 1 - std::pow(1 - t, 4.f); }
float inOutQuart(float t) { return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2; }
float inQuint(float t) { return t * t * t * t * t; }
float outQuint(float t) { return 1 - std::pow(1 - t, 5.f); }
float inOutQuint(float t) { return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.f) / 2; }
// The power alone would give about 0.001 at 0, so the start is pinned to 0.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10); }
float outExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t); }
float inOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
}
float inSine(float t) { return 1 - std::cos(t * PI / 2); }
float outSine(float t) { return std::sin(t * PI / 2); }
float inOutSine(float t) { return -(std::cos(PI * t) - 1) / 2; }
float outBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    // Overshoots before settling: at 0.5 the result is about 1.088.
    return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
}
float inBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    // Dips below 0 first: at 0.5 the result is about -0.088.
    return c3 * t * t * t - c1 * t * t;
}
float outBounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    // Four parabolas that meet at 1: at t = 1 / 2.75 this one gives 7.5625 / 7.5625 = 1, and the
    // next starts from 1 and dips to 0.75.
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

} // namespace engine::easing
