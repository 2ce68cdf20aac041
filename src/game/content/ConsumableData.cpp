/*
 * Holds the table of consumables and finds one by name. Small builders turn a few numbers into
 * full effect records, so a table row lists its effects as calls such as heal(30). The table is
 * built on the first call of consumableData and stays constant afterwards, and findConsumable
 * builds its index from it once.
 */
#include "game/content/ConsumableData.h"

#include "game/content/RowIndex.h"

namespace game {

namespace {

// The effect's fields are filled by position (type, hp, mp, stat, tier, duration), so a reordered
// struct would silently change the meaning of these numbers.
ConsumableEffect heal(int hp) {
    return {"Heal", hp, 0, "", 0, 0};
}

ConsumableEffect restore(int mp) {
    return {"Restore", 0, mp, "", 0, 0};
}

// Shares the hp field with heal; only the type string tells the two apart.
ConsumableEffect revive(int hp) {
    return {"Revive", hp, 0, "", 0, 0};
}

ConsumableEffect statBuff(const char* stat, int tier, int duration) {
    return {"Stat Buff", 0, 0, stat, tier, duration};
}

} // namespace

// name, rarity, time, sell, itemType, subType, effects (heal or restore first), desc1, desc2.
const std::vector<ConsumableRow>& consumableData() {
    // The descriptions are plain text, not derived from the effects: changing heal(50) means
    // changing "Restore 50 Hp" too.
    static const std::vector<ConsumableRow> rows = {
        {"Tuvale Herb", 1, 30, 25, "Consumable", "Herb", {heal(50)}, "Restore 50 Hp", ""},
        {"Mending Sprout", 2, 45, 50, "Consumable", "Herb", {heal(75)}, "Restore 75 Hp", ""},
        {"Blossom Balm", 3, 60, 100, "Consumable", "Herb", {heal(150)}, "Restore 150 Hp", ""},
        {"Mana Berry", 1, 30, 25, "Consumable", "Fruit", {restore(20)}, "Restore 20 Mp", ""},
        {"Soul Fruit", 2, 45, 50, "Consumable", "Fruit", {restore(40)}, "Restore 40 Mp", ""},
        {"Spirit Melon", 3, 60, 100, "Consumable", "Fruit", {restore(80)}, "Restore 80 Mp", ""},
        {"Moondew", 2, 30, 100, "Consumable", "Misc", {revive(100)}, "Revive a Fallen Ally", ""},
        {"Iron Seed",
         2,
         30,
         50,
         "Consumable",
         "Misc",
         {heal(30), statBuff("def", 1, 3)},
         "Restore 30 Hp & Gain Def +25%",
         "for 3 Turns"},
        {"Magi Honey",
         2,
         30,
         50,
         "Consumable",
         "Misc",
         {restore(15), statBuff("matk", 1, 3)},
         "Restore 15 Mp & Gain Matk +25%",
         "for 3 Turns"},
        {"Speed Jelly",
         2,
         30,
         50,
         "Consumable",
         "Misc",
         {heal(30), statBuff("spd", 1, 3)},
         "Restore 30 Hp & Gain Spd +25%",
         ""},
        {"Royal Shroom",
         2,
         30,
         50,
         "Consumable",
         "Misc",
         {heal(30), restore(15)},
         "Restore 30 Hp & 15 Mp",
         ""},
    };
    return rows;
}

const ConsumableRow* findConsumable(const std::string& name) {
    // Built on the first lookup from a table that never changes, so it needs no refresh.
    static const RowIndex<ConsumableRow> index(consumableData());
    return index.find(name);
}

} // namespace game
