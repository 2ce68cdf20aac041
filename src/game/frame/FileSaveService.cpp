#include "game/frame/FileSaveService.h"

#include "game/frame/Defaults.h"
#include "game/frame/GameApp.h"
#include "game/frame/GameObject.h"

namespace game {

void FileSaveService::loadSaveData(GameApp& app) {
    // New-game order: heroes, crafters and workers (debug builds only), customers, the player.
    DEFAULT::createCustomers(app);
    DEFAULT::createPlayer(app);
}

void FileSaveService::loadOptions(GameApp& app) {
    app.world.Game->animationSpeed = 2;
    app.world.Game->updateSpeedMod();
}

void FileSaveService::checkSaveGame() {
    ++saveChecks;
}

} // namespace game
