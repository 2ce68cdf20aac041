#pragma once
#include <any>
#include <map>
#include <optional>
#include <string>

#include "game/navigation/SceneOptions.h"

namespace engine {
class Core;
class Scene;
} // namespace engine

namespace game {

class GameScene;

struct SceneState {
    std::string scene;
    bool isOverlay = false;
};

// What lies under every change of screen (reached through openScreen): a transition lock, a history
// entry per full screen, the back key with its fixed order of back actions, an optional sound per
// change and the scene log.
class SceneManager {
public:
    bool disableTransition = false;
    bool disableTrack = false;
    std::optional<std::string> lastSceneName;
    std::optional<SceneState> currentSceneState;
    std::map<std::string, std::optional<std::string>> backSceneData;
    std::optional<bool> isOverlayHiding;

    // Hooks the scene library's show and hide events and installs the back key.
    void init(engine::Core& core);
    bool goBack(bool fromBackKey = false);
    void closeOverlay();

    // The screen on show, as the scene library has it.
    GameScene* currentScreen() const;

private:
    friend bool openScreen(const std::string& name, SceneOptions options, std::any args);
    // True when the change was accepted: false while locked or for a name no screen has.
    bool open(const std::string& name, const SceneOptions& options, std::any args);
    // A change that records no history (the back action's).
    bool openWithoutTrack(const std::string& name, SceneOptions options, std::any args);
    void _closeOverlay();
    void onSceneEvent(const std::string& event, const std::string& phase);
    bool onKey(const std::string& keyName, const std::string& phase);
    engine::Core* _core = nullptr;
    // Only the overlay being closed releases the lock when it finishes hiding.
    bool _closingOverlay = false;
};

} // namespace game
