#pragma once
#include <any>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Scene.h"
#include "game/navigation/SceneOptions.h"

namespace game {

// A screen of the game, with the optional fields the back action reads.
class GameScene : public engine::Scene {
public:
    struct BackScene {
        std::string name;
        SceneOptions options; // never logged
        std::any args;        // the screen's argument struct, or none
    };

    // The hardware back key does nothing while set.
    bool disableBackBtn = false;
    // The screen the back action opens.
    std::optional<BackScene> backScene;
    // Performs the back action itself; true when it handled it.
    std::function<bool()> backFunction;
};

} // namespace game
