#pragma once

namespace engine {

// How the 667 x 375 content area is stretched onto an output of some pixel size. Both axes
// stretch on their own: the aspect ratio is not kept, as the game was laid out for one shape.
struct OutputScale {
    float x = 1, y = 1; // pixels per content unit

    static OutputScale forOutput(int pixelWidth, int pixelHeight);

    void toPixels(float cx, float cy, float& px, float& py) const;
    void toContent(float px, float py, float& cx, float& cy) const;
    // The pixel size text is rendered at, so it stays sharp in a large window.
    int fontPixelSize(float fontSize) const;
};

} // namespace engine
