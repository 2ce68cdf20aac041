#pragma once
#include <string>

#include "engine/display/Group.h"
#include "game/base/Layout.h"

namespace game {

// Where the title bar's caption and its shadow stand.
struct CaptionPlace {
    static constexpr float X = 0.5f * W_;
    static constexpr float Y = 0.1f * H_;
    static constexpr float SHADOW_DX = 0.0075f * W_;
    static constexpr float SHADOW_DY = 0.01f * H_;
};

// The title bar's caption alone, with its shadow, where the title bar shows it: what a hub shows
// over a tutorial panel, which hides the title bar with its counters and icons.
engine::GroupPtr newCaptionBar(engine::Group& parent, const std::string& caption);

} // namespace game
