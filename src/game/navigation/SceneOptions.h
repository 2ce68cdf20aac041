#pragma once
#include <string>

#include "engine/scene/Params.h"

namespace game {

// How a screen is opened.
struct SceneOptions {
    bool isOverlay = false;
    std::string effect = "fade";
    double time = 0; // ms
    engine::Params params;
    std::string sfx; // the name of a loaded sound; empty for none
};

} // namespace game
