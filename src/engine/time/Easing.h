#pragma once
#include <functional>

namespace engine {

// An easing maps the elapsed fraction of a transition (0..1) to the fraction of the change.
using Easing = std::function<float(float)>;

namespace easing {
float linear(float t);
float inQuad(float t);
float outQuad(float t);
float inOutQuad(float t);
float inCubic(float t);
float outCubic(float t);
float inOutCubic(float t);
float inQuart(float t);
float outQuart(float t);
float inOutQuart(float t);
float inQuint(float t);
float outQuint(float t);
float inOutQuint(float t);
float inExpo(float t);
float outExpo(float t);
float inOutExpo(float t);
float inSine(float t);
float outSine(float t);
float inOutSine(float t);
float outBack(float t);
float inBack(float t);
float outBounce(float t);
} // namespace easing

} // namespace engine
