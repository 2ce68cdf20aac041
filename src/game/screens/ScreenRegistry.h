#pragma once
#include <string>
#include <vector>

namespace engine {
class SceneLibrary;
}

namespace game {

// The screens registered at start-up, in their order.
const std::vector<std::string>& registeredScreenNames();
// Every screen the scene library can make (the registered ones and those made on first request).
void registerScreens(engine::SceneLibrary& scenes);

} // namespace game
