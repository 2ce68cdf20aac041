#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/display/ImageData.h"
#include "engine/render/PictureEffects.h"

// Pixels as the canvas and the captures hold them: 0xRRGGBBAA.
namespace testsupport {

inline int channel(uint32_t rgba, int index) {
    return int((rgba >> (24 - 8 * index)) & 0xFF);
} // 0 = red

// True when two 0xRRGGBB.. colours differ by at most tolerance in each of red, green and blue.
inline bool sameColour(uint32_t a, uint32_t b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(channel(a, i) - channel(b, i)) > tolerance) return false;
    return true;
}

inline std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

// Channel by channel: over laid on under with alpha, as the canvas blends; opaque.
inline uint32_t blend(uint32_t under, uint32_t over, float alpha) {
    uint32_t out = 0xFF;
    for (int i = 0; i < 3; ++i) {
        const float c = float(channel(under, i)) * (1 - alpha) + float(channel(over, i)) * alpha;
        out |= uint32_t(std::lround(c)) << (24 - 8 * i);
    }
    return out;
}

// sameColour, with a message naming both colours when they differ.
inline ::testing::AssertionResult colourMatches(uint32_t shown, uint32_t expected, int tolerance = 3) {
    if (sameColour(shown, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shown " << hex(shown) << ", expected " << hex(expected);
}

// One pixel of a capture or a read picture; 0 (clear) outside it.
inline uint32_t pixelOf(const engine::ImageData& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    return image.rgba[size_t(y) * size_t(image.width) + size_t(x)];
}

// A picture file read the way the engine reads it, as 0xRRGGBBAA pixels; null when it does not load.
inline engine::ImageDataPtr readPicture(const std::string& file) {
    SDL_Surface* argb = engine::PictureEffects::load(file);
    if (!argb) return nullptr;
    auto out = std::make_shared<engine::ImageData>();
    out->width = argb->w, out->height = argb->h;
    out->rgba.reserve(size_t(argb->w) * size_t(argb->h));
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            out->rgba.push_back((row[x] << 8) | (row[x] >> 24));
    }
    SDL_FreeSurface(argb);
    return out;
}

} // namespace testsupport
