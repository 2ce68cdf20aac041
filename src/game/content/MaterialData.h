#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Stat key ("atk", "matk", "crit", ...) to the amount one unit or row adds; fractions allowed.
using StatMap = std::map<std::string, double>;

// Where a material is found: a quest ({"Quest", quest region, quest name, zone}) or a gathering job
// ({"Work", work region, job name, zone}).
struct FindRecord {
    std::string type; // "Quest" or "Work"
    std::string region;
    std::string name;
    int zone = 1;

    bool operator==(const FindRecord&) const = default;
};

struct MaterialRow {
    int id = 0;
    std::string name;
    int level = 1;
    int rarity = 1;
    StatMap bonusStats;             // per unit; empty for the resources
    int time = 0;                   // seconds one unit adds to a craft
    int sell = 0;                   // gold, shop price of one unit
    int cost = 10;                  // gold one unit adds to a craft
    std::string itemType;           // "Resource", an enemy family or a worker skill
    std::string subType;            // the material kind
    std::optional<FindRecord> find; // empty for the resources
    bool boss = false;
};

// The 123 materials, in id order.
const std::vector<MaterialRow>& materialData();
// The row of that name, or nullptr.
const MaterialRow* findMaterial(const std::string& name);
// Whether materials of the family (`itemType`) are gathered by workers rather than dropped by enemies.
bool isGatheredFamily(const std::string& itemType);

} // namespace game
