#pragma once

namespace engine {

// Components from 0 to 1, as the game writes them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color rgb255(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
    bool operator==(const Color&) const = default;
};

} // namespace engine
