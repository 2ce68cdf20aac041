#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/navigation/SceneOptions.h"

namespace engine {
class SceneLibrary;
class Scene;
} // namespace engine

namespace game {

// Whether a screen is built, or still the stand-in that shows its name.
enum class ScreenState { Built, StandIn };

struct ScreenEntry {
    const char* name;
    ScreenKind kind;
    ScreenState state;
    // Makes the screen (a stand-in's entry makes the stand-in).
    using Factory = std::function<std::unique_ptr<engine::Scene>()>;
    Factory factory;
};

// Every screen of the game, once each, in the order they are registered.
const std::vector<ScreenEntry>& screenTable();
// The table's entry of that name, or null.
const ScreenEntry* findScreen(std::string_view name);
// Registers every screen of the table with the scene library.
void registerScreens(engine::SceneLibrary& scenes);

} // namespace game
