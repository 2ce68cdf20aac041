#pragma once
#include <string>

#include "engine/display/Group.h"

namespace game {

// The title bar's caption alone, with its shadow, where the title bar shows it: what a hub shows
// over a tutorial panel, which hides the title bar with its counters and icons.
engine::GroupPtr newCaptionBar(engine::Group& parent, const std::string& caption);

} // namespace game
