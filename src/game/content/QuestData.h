#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// When a quest may have chests and how many.
struct QuestChestData {
    int firstStage = 1; // the first map row that may hold one
    int threshold = 0;  // a draw from 0 to 100 must exceed it for the quest to have chests at all
    std::vector<double> chestWeights; // weights of 1, 2, 3 ... chests
};

struct QuestRareData {
    std::string name;
    int percent = 0; // base chance per battle
};

// One quest: what a run needs to build its map, its battles and its chests.
// How the quest screens number the quests: regions 1 to 7, tiers 1 to 5, zones 1 and 2.
inline constexpr int QUEST_REGIONS = 7, QUEST_TIERS = 5, QUEST_ZONES = 2;

struct QuestRow {
    std::string region;
    std::string name;
    int levelReq = 1;
    int gold = 0;
    int exp = 0;
    int stages = 8;
    std::pair<int, int> paths{2, 2}; // {min, max} nodes per map row from row 2 on
    // Enemies with their pick weights, in draw order: normal battles (and those after chests), and
    // elite battles, whose enemies also supply the "Material" chest rewards.
    std::vector<std::pair<std::string, double>> enemyData;
    std::vector<std::pair<std::string, double>> eliteData;
    // {min, max} enemies by stage number, the final node's stage included; a stage past the list has 3.
    std::vector<std::pair<int, int>> enemyAmount;
    std::pair<double, double> levelData{1, 1}; // {level pool of stage 1, what each later stage adds}
    std::optional<QuestChestData> chestData;
    std::optional<QuestRareData> rareData;
    // Three enemies at fixed levels, the middle one the boss; none: the final node is an elite battle.
    std::optional<std::vector<std::pair<std::string, int>>> bossData;
};

// questData: quest region -> quest name -> row.
using QuestRegionTable = std::map<std::string, QuestRow>;
using QuestTable = std::map<std::string, QuestRegionTable>;
const QuestTable& questData();

// The rows of a region, or nullptr.
const QuestRegionTable* findQuestRegion(const std::string& region);
// The row of that quest in that region, or nullptr.
const QuestRow* findQuest(const std::string& region, const std::string& name);
// A region's quest names in tier order, zone 1 then zone 2 (tier t of zone 2 at position t + 5,
// counting from 1); empty for an unknown region.
const std::vector<std::string>& nameTable(const std::string& region);

} // namespace game
