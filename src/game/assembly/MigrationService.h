#pragma once
#include <functional>
#include <optional>
#include <vector>

namespace game {

class GameObject;

// Brings a loaded game up to this build's data level, one numbered step at a time.
class MigrationService {
public:
    struct Migration {
        int number = 0;
        std::function<void(GameObject&)> apply;
    };

    static constexpr int currentVersion = 1;
    // Set while a migration runs.
    std::optional<int> currentMigrationNumber;

    // Applies the migrations above the game's level, in rising order, then raises the level.
    // The game is not marked dirty: the new level reaches the file with the next save.
    void migrateData(GameObject& game);

    // The steps of this build, number 1 upwards.
    static const std::vector<Migration>& migrations();
};

} // namespace game
