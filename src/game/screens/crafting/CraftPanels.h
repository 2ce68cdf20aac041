#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"

namespace game {

// The pieces the craft overlays draw alike.
namespace craftpanels {

// The overlay's panel picture at (x, y), or a plain dark panel without it; it swallows touches.
void overlayPanel(engine::Group* g, const std::string& image, float x, float y, float w, float h);

// The price row: the coin with the gold cost, the resource's icon with its units; red while the
// player holds less.
struct PriceRow {
    engine::TextPtr cost, resource;
    std::string resourceName;
    void write(int64_t gold, int units) const;
};
PriceRow priceRow(engine::Group* g, const std::string& resource, float coinX, float resourceX, float y);

// The level panel: "Lv n" between a left and a right arrow; onStep gets -1 or +1.
struct LevelPanel {
    engine::GroupPtr group;
    engine::TextPtr text;
};
LevelPanel levelPanel(engine::Group* parent, float x, float y, int level, std::function<void(int)> onStep);

} // namespace craftpanels

} // namespace game
