#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// One weighted reward slot of a gathering job.
struct WorkRewardSlot {
    enum class Kind { Empty, Item, Material };
    int weight = 0;
    Kind kind = Kind::Empty;
    std::string content;            // the item pool key, or the material name
    std::vector<int> amountWeights; // {1, 1} for items (unused), {100} for materials
};

struct DefaultReward {
    std::string name; // a resource
    int min = 0, max = 0;
};

struct WorkRow {
    std::string region;
    std::string name;
    std::string type; // the worker skill it needs and trains
    std::optional<std::string> questUnlock;
    int lvReq = 1;
    int time = 0; // minutes
    int exp = 0;
    DefaultReward defaultReward;
    std::vector<WorkRewardSlot> rewards; // always 8
};

struct WorkRegion {
    std::string name;
    std::vector<WorkRow> jobs; // in tier order 1 to 5

    // The job names in tier order: tier t at position t - 1.
    std::vector<std::string> nameTable() const;
};

// The gathering jobs by region, regions in the order "Kuftal", "Tuvale", "Dunmor".
const std::vector<WorkRegion>& workData();
const WorkRegion* findWorkRegion(const std::string& region);
const WorkRow* findWork(const std::string& region, const std::string& job);
const WorkRow* findWork(const std::string& job);

} // namespace game
