#pragma once
#include <any>
#include <string>

#include "engine/scene/Scene.h"
#include "game/navigation/SceneOptions.h"

namespace game {

// The one way the game opens a screen: a full screen or an overlay by its bare name, with typed
// options and the screen's own argument struct (none for a screen that takes none). It goes to the
// running game's scene manager, whose rules apply: the transition lock, the history, the sound and
// the scene log. True when the change was accepted.
bool openScreen(const std::string& name, SceneOptions options = {}, std::any args = {});

// Where the arguments travel in the scene library's parameter record.
inline constexpr const char* SCREEN_ARGS_KEY = "args";

// The arguments a parameter record carries, or null when it carries none of this struct.
template <class Args> const Args* argsIn(const engine::Params& params) {
    return params.get<Args>(SCREEN_ARGS_KEY);
}

// The arguments of the opening a scene event belongs to; the struct's defaults when the screen was
// opened without them.
template <class Args> Args screenArgs(const engine::SceneEvent& event) {
    const Args* args = event.params ? argsIn<Args>(*event.params) : nullptr;
    return args ? *args : Args{};
}

} // namespace game
