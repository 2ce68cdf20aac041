#pragma once
#include <string>
#include <vector>

namespace engine {
class SceneLibrary;
}

namespace game::legacy {

struct LegacyModel;

// The names the earlier scenes answer to: their path below the scene folder, so "Old.GuildOverlay"
// for one under Old/. No bare alias: a request by a bare name of an Old/ scene reaches nothing.
const std::vector<std::string>& legacyScreenNames();
// Registers every legacy scene; only tests call it, the running game never does. The two that
// start-up registers itself (startup/) are not among them.
void registerLegacyScreens(engine::SceneLibrary& scenes, const LegacyModel& model);

} // namespace game::legacy
