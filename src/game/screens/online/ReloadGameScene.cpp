#include "game/screens/online/ReloadGameScene.h"

#include "engine/display/Core.h"
#include "game/navigation/Shell.h"
#include "game/online/CloudService.h"

namespace game {

void ReloadGameScene::show(const engine::SceneEvent& e) {
    if (e.phase != "did") return;
    Shell* shell = Shell::currentPtr();
    CloudService* cloud = shell ? shell->services.cloud : nullptr;
    if (!cloud) return;
    const CloudService::GamePort& port = cloud->game;
    // Checked before the clock stops: a backup that cannot load leaves the game running as it was.
    auto record = cloud->downloadedRecord();
    if (!record) {
        if (port.reloadFailed) port.reloadFailed();
        return;
    }
    if (port.stopClock) port.stopClock();
    _reload =
        engine::Core::get().timers().performWithDelay(RELOAD_DELAY_MS, [cloud, record = std::move(*record)] {
            if (cloud->game.reloadGame) cloud->game.reloadGame(record);
        });
}

void ReloadGameScene::destroy(const engine::SceneEvent&) {
    _reload.cancel();
}

} // namespace game
