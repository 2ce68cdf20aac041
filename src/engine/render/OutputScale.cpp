/*
 * Converts between content units and pixels with one factor per axis: a 1334 x 750 output gives 2
 * and 2.
 */
#include "engine/render/OutputScale.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.h"

namespace engine {

OutputScale OutputScale::forOutput(int pixelWidth, int pixelHeight) {
    OutputScale s;
    // A size of zero or less keeps the factor 1, which spares toContent a division by zero.
    if (pixelWidth > 0) s.x = float(pixelWidth) / Stage::CONTENT_WIDTH;
    if (pixelHeight > 0) s.y = float(pixelHeight) / Stage::CONTENT_HEIGHT;
    return s;
}

void OutputScale::toPixels(float cx, float cy, float& px, float& py) const {
    px = cx * x;
    py = cy * y;
}

void OutputScale::toContent(float px, float py, float& cx, float& cy) const {
    cx = px / x;
    cy = py / y;
}

int OutputScale::fontPixelSize(float fontSize) const {
    return std::max(1, int(std::lround(fontSize * y)));
}

} // namespace engine
