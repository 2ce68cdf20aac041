/*
 * Builds a monster from its table row and a level, and writes the record from which it can be
 * built again. The constructor looks up the row first, scales the stats by level, adds the
 * abilities, and last lets Combatant restore a battle in progress. Stats and abilities are not
 * saved as such outside a battle: they follow from name and level.
 */
#include "game/adventure/Enemy.h"

#include <algorithm>
#include <memory>

#include "game/content/EnemyData.h"
#include "game/base/RecordFields.h"
#include "game/base/Switches.h"
#include "game/base/Utilities.h"

namespace game {

UnknownEnemyError::UnknownEnemyError(const std::string& enemyName)
    : std::runtime_error("No data for enemy named " + enemyName) {}

namespace {

const EnemyRow& rowOf(const engine::Json& params) {
    const std::string enemyName = params.is_object() && params.contains("name") && params["name"].is_string()
                                      ? params["name"].get<std::string>()
                                      : std::string();
    const EnemyRow* row = findEnemy(enemyName);
    if (!row) throw UnknownEnemyError(enemyName);
    return *row;
}

// Linear growth, rounded once at the end: base 20 with 3.4 per level at level 5 is 37. The level
// is multiplied in full, so level 1 already has one step of growth.
int statAt(double base, double perLevel, int level) {
    return static_cast<int>(mathRound(base + perLevel * level));
}

} // namespace

Enemy::Enemy(const engine::Json& params) : Combatant(params) {
    const EnemyRow& row = rowOf(params);
    name = row.name;
    // Far above the levels the quest tables give; the stats grow with it and stay an int.
    if (const auto saved = wholeAt<int>(params, "level", 1, LEVEL_BOUND)) level = *saved;
    tier = row.tier;
    enemyType = row.type;
    size = row.size;
    yPad = row.yPad;
    xPad = row.xPad;
    // Reads level, so it has to follow the saved level above.
    determineStats(row);
    type = "Enemy";
    // Tiers above 4 share the AI level of tier 4.
    AILv = std::min(tier, 4);
    sheet = sheetPath(enemyType, name);
    createDefaultAbilities(row);
    // Comes last because determineStats sets hp and mp to full, and a saved battle has to
    // overwrite them.
    createQuestVars(params);
}

void Enemy::determineStats(const EnemyRow& row) {
    crit = critDmg = evade = deflect = resist = 0;
    hpPct = mpPct = atkPct = matkPct = spdPct = defPct = mdefPct = 0;
    amrPen = magPen = healPotency = 1;
    hpPlv = row.hpPlv;
    mpPlv = row.mpPlv;
    atkPlv = row.atkPlv;
    matkPlv = row.matkPlv;
    spdPlv = row.spdPlv;
    defPlv = row.defPlv;
    mdefPlv = row.mdefPlv;
    hp = statAt(row.hp, hpPlv, level);
    mp = statAt(row.mp, mpPlv, level);
    atk = statAt(row.atk, atkPlv, level);
    matk = statAt(row.matk, matkPlv, level);
    spd = statAt(row.spd, spdPlv, level);
    def = statAt(row.def, defPlv, level);
    mdef = statAt(row.mdef, mdefPlv, level);
    evade = row.evade;
    deflect = row.deflect;
    resist = row.resist;
    // Taken before the debug switch below lowers hp, so the maximum stays that of the table.
    maxHP = hp;
    maxMP = mp;
    if constexpr (DEBUG_MODE) hp = 1;
}

void Enemy::createDefaultAbilities(const EnemyRow& row) {
    abilityList.clear();
    passiveList.clear();
    abilityList.push_back(std::make_shared<Ability>("Attack"));
    for (const auto& abilityName : row.abilities)
        abilityList.push_back(std::make_shared<Ability>(abilityName));
}

std::string Enemy::sheetPath(const std::string& family, const std::string& enemyName) {
    return "Enemies/" + family + "s/" + enemyName + "_Sheet.png";
}

engine::Json Enemy::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    record["level"] = level;
    record["id"] = id ? engine::Json(*id) : engine::Json(nullptr);
    record["onQuest"] = onQuest;
    // The id is already in the record, hence false here.
    if (onQuest) writeBattleFields(record, false);
    return record;
}

} // namespace game
