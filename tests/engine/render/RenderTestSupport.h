/*
 * Gives the render tests a headless stage to draw on, helpers to write PNG files and ways to check
 * single pixels. A test derived from the fixture writes pictures into its folder, builds display
 * objects, calls the system's draw and then asks for pixels of the canvas. Colours are 0xRRGGBBAA
 * throughout, in files, constants and readings alike.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/render/CanvasTarget.h"
#include "engine/render/RenderSystem.h"
#include "support/Pixels.h"
#include "support/TestFolder.h"

namespace rendertest {

// Writes a PNG whose pixel (x, y) is colour(x, y) as 0xRRGGBBAA.
inline void writePng(const std::string& file, int w, int h, const std::function<uint32_t(int, int)>& colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    // ASSERT returns from the function on failure, which is why it returns void.
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may exceed w * 4, so the row is found before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = colour(x, y);
    }
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

inline void writeSolidPng(const std::string& file, int w, int h, uint32_t rgba) {
    writePng(file, w, h, [rgba](int, int) { return rgba; });
}

using testsupport::channel;
using testsupport::hex;
using testsupport::sameColour;

constexpr uint32_t BLACK = 0x000000FF;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t RED = 0xFF0000FF;
constexpr uint32_t GREEN = 0x00FF00FF;
constexpr uint32_t BLUE = 0x0000FFFF;

// A core with a virtual clock, a resource folder of its own and a headless canvas.
class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(int width = 667, int height = 375) {
        core.resourceDir = folder.path();
        auto target = std::make_unique<engine::CanvasTarget>(width, height);
        // The raw pointer is taken before the move. The system owns the canvas from then on, so
        // the pointer is valid only as long as the system.
        canvas = target.get();
        system = std::make_unique<engine::RenderSystem>(std::move(target));
    }

    uint32_t pixel(int x, int y) const { return canvas->pixel(x, y); }
    // Draws, then tells whether the pixel has the colour (with a message naming what it has).
    ::testing::AssertionResult pixelIs(int x, int y, uint32_t rgba, int tolerance = 3) const {
        // Reads the canvas as it stands, so the tests draw first.
        uint32_t p = pixel(x, y);
        if (sameColour(p, rgba, tolerance)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << hex(p) << ", expected " << hex(rgba);
    }

    testsupport::TestFolder folder{"bh-render-test"};
    engine::Core core{std::make_shared<engine::VirtualClock>()};
    engine::CanvasTarget* canvas = nullptr;
    // Declared last and so destroyed first, while the core and the folder still exist.
    std::unique_ptr<engine::RenderSystem> system;
};

} // namespace rendertest
