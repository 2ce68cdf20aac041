/*
 * Keeps the item suffixes in one constant table, built on first use, and finds a row by number or
 * by name. The number is turned straight into a position, while the name is searched from the top.
 * Both return a pointer into the static table, which stays valid, or nullptr.
 */
#include "game/content/SuffixData.h"

namespace game {

// name, id, tier, stats. Tier 99 rows are never rolled.
const std::vector<SuffixRow>& suffixData() {
    // Ids 1 to 21 run in threes, one flat stat at tiers 1, 2 and 3; 22 to 30 pair two flat stats
    // at tier 99; from 31 on, percentage rows alternate between 5 at tier 3 and 10 at tier 99. Ids
    // must follow the row order without gaps, or findSuffix returns the wrong row.
    static const std::vector<SuffixRow> rows = {
        {"of Strength", 1, 1, {{"atk", 3}}},
        {"of Might", 2, 2, {{"atk", 5}}},
        {"of War", 3, 3, {{"atk", 10}}},
        {"of Intellect", 4, 1, {{"matk", 3}}},
        {"of Knowledge", 5, 2, {{"matk", 5}}},
        {"of Lore", 6, 3, {{"matk", 10}}},
        {"of Agility", 7, 1, {{"spd", 3}}},
        {"of Dexterity", 8, 2, {{"spd", 5}}},
        {"of Celerity", 9, 3, {{"spd", 10}}},
        {"of Vitality", 10, 1, {{"def", 3}}},
        {"of Vigor", 11, 2, {{"def", 6}}},
        {"of Tenacity", 12, 3, {{"def", 10}}},
        {"of Mind", 13, 1, {{"mdef", 3}}},
        {"of Insight", 14, 2, {{"mdef", 6}}},
        {"of Spirit", 15, 3, {{"mdef", 10}}},
        {"of Constitution", 16, 1, {{"hp", 5}}},
        {"of Stamina", 17, 2, {{"hp", 10}}},
        {"of Fortitude", 18, 3, {{"hp", 20}}},
        {"of Wisdom", 19, 1, {{"mp", 5}}},
        {"of Clarity", 20, 2, {{"mp", 10}}},
        {"of Clairvoyance", 21, 3, {{"mp", 15}}},
        {"of Chaos", 22, 99, {{"atk", 10}, {"matk", 10}}},
        {"of Glory", 23, 99, {{"atk", 10}, {"spd", 10}}},
        {"of Courage", 24, 99, {{"atk", 10}, {"def", 10}}},
        {"of Bravery", 25, 99, {{"atk", 10}, {"hp", 20}}},
        {"of Sapience", 26, 99, {{"matk", 10}, {"spd", 10}}},
        {"of Foresight", 27, 99, {{"matk", 10}, {"mdef", 10}}},
        {"of Sagacity", 28, 99, {{"matk", 10}, {"mp", 10}}},
        {"of Resolve", 29, 99, {{"def", 15}, {"mdef", 15}}},
        {"of Purity", 30, 99, {{"hp", 15}, {"mp", 15}}},
        {"of the Warrior", 31, 3, {{"atkPct", 5}}},
        {"of the Warlord", 32, 99, {{"atkPct", 10}}},
        {"of the Sage", 33, 3, {{"matkPct", 5}}},
        {"of the Mystic", 34, 99, {{"matkPct", 10}}},
        {"of the Bandit", 35, 3, {{"spdPct", 5}}},
        {"of the Assassin", 36, 99, {{"spdPct", 10}}},
        {"of the Knight", 37, 3, {{"defPct", 5}}},
        {"of the Warden", 38, 99, {{"defPct", 10}}},
        {"of the Sacred", 39, 3, {{"mdefPct", 5}}},
        {"of the Divine", 40, 99, {{"mdefPct", 10}}},
        {"of the Giant", 41, 3, {{"hpPct", 5}}},
        {"of the Titan", 42, 99, {{"hpPct", 10}}},
        {"of the Oracle", 43, 3, {{"mpPct", 5}}},
        {"of the Prophet", 44, 99, {{"mpPct", 10}}},
    };
    return rows;
}

const SuffixRow* findSuffix(int id) {
    const auto& rows = suffixData();
    // Both ends are tested before the subtraction, since id 0 would become a huge unsigned index.
    // With 44 rows, id 1 reads index 0 and id 44 reads index 43, while 0 and 45 give nullptr.
    if (id < 1 || id > static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<size_t>(id - 1)];
}

// Compares the full text, so "of Might" finds id 2 and "Might" finds nothing.
const SuffixRow* findSuffixByName(const std::string& name) {
    for (const auto& row : suffixData())
        if (row.name == name) return &row;
    return nullptr;
}

} // namespace game
