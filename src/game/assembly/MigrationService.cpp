#include "game/assembly/MigrationService.h"

#include "game/world/GameObject.h"

namespace game {

const std::vector<MigrationService::Migration>& MigrationService::migrations() {
    static const std::vector<Migration> list = {
        // The first data level: older saves only have their level raised.
        {1, [](GameObject&) {}},
    };
    return list;
}

void MigrationService::migrateData(GameObject& game) {
    const int previous = game.migrationVersion;
    if (previous == currentVersion) return;
    // A level above this build's (a save from a later build, or a damaged one) has nothing to run.
    if (previous < currentVersion) {
        for (int number = previous + 1; number <= currentVersion; ++number) {
            currentMigrationNumber = number;
            for (const auto& m : migrations())
                if (m.number == number && m.apply) m.apply(game);
        }
    }
    currentMigrationNumber.reset();
    game.migrationVersion = currentVersion;
}

} // namespace game
