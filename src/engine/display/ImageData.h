#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Pixels held in memory (a capture of the screen, a composed picture), RGBA, row-major.
struct ImageData {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba; // 0xRRGGBBAA
    uint64_t version = 0;       // bumped when the pixels change, so textures are refreshed
};
using ImageDataPtr = std::shared_ptr<ImageData>;

} // namespace engine
