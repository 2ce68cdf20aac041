#pragma once
#include <stdexcept>
#include <string>

#include "engine/system/Json.h"
#include "game/adventure/Combatant.h"

namespace game {

struct EnemyRow;

// Raised when an enemy is asked for by a name the enemy table does not hold.
class UnknownEnemyError : public std::runtime_error {
public:
    explicit UnknownEnemyError(const std::string& enemyName);
};

// A monster of a battle, built from its row of the enemy table at a level.
class Enemy : public Combatant {
public:
    // A new enemy {name, level, id}, or an EnemySaveRecord. Throws UnknownEnemyError for a name
    // without a row, so a bad name or an old record is refused instead of fighting with no stats.
    explicit Enemy(const engine::Json& params);
    // The highest level a record may give an enemy.
    static constexpr int LEVEL_BOUND = 1000;

    int tier = 1;
    std::string enemyType; // the family: "Spider", "Bat" ...
    double hpPlv = 0, mpPlv = 0, atkPlv = 0, matkPlv = 0, spdPlv = 0, defPlv = 0, mdefPlv = 0;
    double hpPct = 0, mpPct = 0, atkPct = 0, matkPct = 0, spdPct = 0, defPct = 0, mdefPct = 0;

    // The EnemySaveRecord: name, level, id, onQuest, then the battle fields while onQuest.
    engine::Json getSaveData() const override;

    // "Enemies/<family>s/<name>_Sheet.png".
    static std::string sheetPath(const std::string& family, const std::string& enemyName);

private:
    void determineStats(const EnemyRow& row);
    void createDefaultAbilities(const EnemyRow& row);
};

} // namespace game
