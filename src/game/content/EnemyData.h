#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/content/MaterialData.h"

namespace game {

// A monster: strength class, abilities after "Attack", stats at level 0 and gain per level, sprite, and
// where it is met. "Average" is the battle AI's reference line, no enemy of any quest.
struct EnemyRow {
    std::string name;
    int tier = 1; // 1-5; the AI level is the tier, at most 4
    std::vector<std::string> abilities;
    double hp = 0, mp = 0, atk = 0, matk = 0, spd = 0, def = 0, mdef = 0;
    double hpPlv = 0, mpPlv = 0, atkPlv = 0, matkPlv = 0, spdPlv = 0, defPlv = 0, mdefPlv = 0;
    double resist = 0, evade = 0, deflect = 0; // percent
    std::string attackAnim;                    // hit picture of its "Attack"
    bool rare = false;
    std::string type; // the enemy family ("Spider", "Bat" ...): sheets under "Enemies/<type>s/"
    double size = 160;
    double yPad = 0, xPad = 0;
    FindRecord find; // {"Quest", region, quest, zone}
};

// What an enemy can drop: one weighted pick gives that material in its fixed amount.
struct EnemyRewardRow {
    std::string name;
    std::vector<std::string> materialTypes;
    std::vector<int> materialAmounts;
    std::vector<double> materialPercents; // weights; need not add up to 100
    int exp = 0;                          // carried; read by nothing
};

// enemyData: every enemy, "Average" included, in table order (by family, then tier).
const std::vector<EnemyRow>& enemyData();
const EnemyRow* findEnemy(const std::string& name);
// enemyRewardData: the drop rows, in the order of enemyData. An enemy without one drops nothing.
const std::vector<EnemyRewardRow>& enemyRewardData();
const EnemyRewardRow* findEnemyReward(const std::string& name);
// One weighted draw over `weights` (the row's own, or luck-adjusted ones): the drawn position, or none
// when it falls outside the row's material lists.
std::optional<std::size_t> drawDropPosition(const EnemyRewardRow& drops, const std::vector<double>& weights);

// What is wrong with the two tables (abilities, drops, materials, find records); empty when nothing is.
std::vector<std::string> enemyDataProblems();

} // namespace game
