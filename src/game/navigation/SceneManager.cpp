/*
 * Turns every request for a screen into a locked, recorded change in the scene library. openScreen
 * finds the current shell's manager, and open takes the lock, notes the new state and hands the
 * request over; the library's show and hide events come back through onSceneEvent, which frees the
 * lock. goBack picks the screen to return to and uses the same path, so it obeys the same lock.
 * init has to run first, since open refuses everything without a core.
 */
#include "game/navigation/SceneManager.h"

#include <utility>

#include "engine/audio/Audio.h"
#include "engine/display/Core.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/Console.h"
#include "game/navigation/GameScene.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"

namespace game {

// Starts from a clean state, with no history and no lock. Both callbacks capture this, so the
// manager has to outlive their use by the core.
void SceneManager::init(engine::Core& core) {
    _core = &core;
    disableTransition = false;
    disableTrack = false;
    lastSceneName.reset();
    currentSceneState.reset();
    backSceneData.clear();
    // The lock reacts before the screen's own steps for the same event.
    core.scenes().setObserver([this](const engine::Scene&, const std::string& event,
                                     const std::string& phase) { onSceneEvent(event, phase); });
    core.addKeyListener([this](const engine::KeyEvent& e) { return onKey(e.keyName, e.phase); });
}

// A full change locks at the start of the hide and unlocks when the new screen has finished
// showing.
void SceneManager::onSceneEvent(const std::string& event, const std::string& phase) {
    if (event == "hide" && phase == "will") disableTransition = true;
    if (event == "show" && phase == "did") disableTransition = false;
    // Only the close under way: a flag left from an earlier close must not free the lock in the
    // middle of a later change.
    if (event == "hide" && phase == "did" && _closingOverlay && isOverlayHiding.value_or(false))
        disableTransition = false;
}

bool openScreen(const std::string& name, SceneOptions options, std::any args) {
    auto* shell = Shell::currentPtr();
    return shell && shell->sceneManager.open(name, options, std::move(args));
}

bool SceneManager::open(const std::string& name, const SceneOptions& options, std::any args) {
    // Logged even when the lock then drops the change.
    if (options.log == SceneLog::Logged)
        if (auto* app = Shell::currentPtr()) app->globalLoggers.sceneLogger.logEvent(name);
    // One-shot: whatever becomes of this change, the flag must not swallow the next one's history.
    const bool skipTrack = std::exchange(disableTrack, false);
    // The history flag is already consumed here, so a refused change leaves nothing behind for the
    // next one.
    if (disableTransition || !_core) return false;
    // A name no screen has would take the lock for good, since no show would ever end.
    if (!_core->scenes().isRegistered(name)) {
        engine::Console::warn("gotoScene: no screen named '" + name + "'");
        return false;
    }
    // Taken before the library is called, so a request made while this change is being started is
    // refused.
    disableTransition = true;
    const bool overlay = options.kind == ScreenKind::Overlay;
    std::string from = currentSceneState ? currentSceneState->scene : "<nil>";
    engine::Console::print("gotoScene: \t" + from + "\t => \t" + name + (overlay ? "\t(overlay)" : ""));

    if (options.sound != SceneSound::None) {
        if (auto* app = Shell::currentPtr()) {
            auto& audio = app->runtime().audio();
            auto sound = audio.handle(soundName(options.sound));
            if (sound) {
                if (options.sound == SceneSound::Swipe) {
                    // Swipes share channel 3: stopping it first lets a new swipe replace one still
                    // playing, while other sounds take a free channel and may overlap.
                    audio.stop(3);
                    audio.play(sound, {.channel = 3});
                } else {
                    audio.play(sound, {.channel = audio.findFreeChannel()});
                }
            }
        }
    }

    currentSceneState = SceneState{name, overlay};
    engine::Params params;
    // Without arguments the key stays unset, and screenArgs then hands the screen its struct's
    // defaults.
    if (args.has_value()) params.set(SCREEN_ARGS_KEY, std::move(args));
    engine::SceneRequest o{effectName(options.effect), double(options.time.count()), std::move(params), true};
    auto& scenes = _core->scenes();
    // An overlay leaves lastSceneName and the history alone, so closing it can restore the full
    // screen beneath as the current state.
    if (overlay) {
        scenes.showOverlay(name, std::move(o));
        return true;
    }
    // The entry is stored under the screen being opened and names the one before it: going from A
    // to B stores B -> A. Back from B must skip this, or A -> B would be stored and the next back
    // would bounce to B again. Reopening the same screen keeps its entry, and the first screen
    // gets an empty one.
    if (!skipTrack && name != lastSceneName.value_or("")) backSceneData[name] = lastSceneName;
    lastSceneName = name;
    scenes.gotoScene(name, std::move(o));
    return true;
}

bool SceneManager::openWithoutTrack(const std::string& name, SceneOptions options, std::any args) {
    disableTrack = true;
    return open(name, options, std::move(args));
}

// Corrects only the record of what is on show; hiding the overlay itself is left to closeOverlay.
void SceneManager::_closeOverlay() {
    if (currentSceneState && currentSceneState->isOverlay) {
        if (lastSceneName) {
            currentSceneState = SceneState{*lastSceneName, false};
            engine::Console::print("close overlay, scene: " + *lastSceneName);
        } else {
            currentSceneState.reset();
            engine::Console::print("close overlay");
        }
    }
}

void SceneManager::closeOverlay() {
    if (!_core) return;
    bool open = _core->scenes().overlay() != nullptr;
    isOverlayHiding = open;
    if (!open) return;
    // The record changes before the hide, so a handler run by the hide already finds the full
    // screen as current.
    _closeOverlay();
    _closingOverlay = true;
    _core->scenes().hideOverlay();
    _closingOverlay = false;
}

GameScene* SceneManager::currentScreen() const {
    if (!_core) return nullptr;
    auto& scenes = _core->scenes();
    // An overlay covers the full screen, so its back settings take precedence. A scene that is not
    // a GameScene gives null, and goBack then falls through to the overlay and history steps.
    engine::Scene* s = scenes.overlay() ? scenes.overlay() : scenes.current();
    return dynamic_cast<GameScene*>(s);
}

// Tries the screen's backScene, then its backFunction, then closing an overlay, then the history.
// True means the action was dealt with, even if the lock refused the resulting change; false means
// there was nowhere to go back to.
bool SceneManager::goBack(bool fromBackKey) {
    if (!currentSceneState) return false;
    GameScene* screen = currentScreen();
    if (fromBackKey && screen && screen->disableBackBtn) return true;
    if (screen && screen->backScene) {
        // Copied so that switching off the log does not alter the screen's own setting.
        auto target = *screen->backScene;
        target.options.log = SceneLog::Unlogged;
        openWithoutTrack(target.name, target.options, target.args);
        return true;
    }
    // Raised ahead of backFunction so that a screen it opens records no history. Paths that open
    // nothing must lower it again, or the next ordinary change would lose its entry.
    disableTrack = true;
    if (screen && screen->backFunction) {
        // The copy stays alive through the call even if the function replaces the screen's
        // backFunction.
        auto fn = screen->backFunction;
        if (fn()) {
            disableTrack = false;
            return true;
        }
    }
    if (currentSceneState->isOverlay) {
        disableTrack = false;
        closeOverlay();
        if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
        return true;
    }
    // The first screen's entry is present but empty, so both the entry and its value are checked.
    auto it = backSceneData.find(currentSceneState->scene);
    if (it != backSceneData.end() && it->second) {
        open(*it->second, {.log = SceneLog::Unlogged}, {});
        return true;
    }
    disableTrack = false;
    return false;
}

// Acts on release only, so one press gives one back action. During a change, or until tutorial 14
// has been seen, the key is reported as handled without doing anything.
bool SceneManager::onKey(const std::string& keyName, const std::string& phase) {
    if (keyName != "back" && keyName != "escape") return false;
    if (phase != "up") return false;
    auto* app = Shell::currentPtr();
    bool tutorialDone = app && app->world.Game && app->world.Game->tutorialSeen(14);
    if (disableTransition || !tutorialDone) return true;
    app->globalLoggers.keysLogger.logEvent("back button pressed");
    return goBack(true);
}

} // namespace game
