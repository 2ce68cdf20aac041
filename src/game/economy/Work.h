#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/content/WorkData.h"
#include "game/economy/Item.h"

namespace game {

struct World;

// The work regions by position: a worker's questNum counts them from 1.
inline constexpr std::array<const char*, 3> WORK_REGIONS{"Kuftal", "Tuvale", "Dunmor"};
// Jobs per region; a worker's questTier counts them from 1.
inline constexpr int WORK_TIERS = 5;

// One gathering job: a row of the job table, its clock and the rewards rolled when it started.
class Work {
public:
    static constexpr int REWARD_ROLLS = 4;
    // The whole duration in the debug build with instant crafting.
    static constexpr int64_t INSTANT_WORK_TIME = 1;

    // A new job of that row (by region, then name).
    Work(const std::string& name, const std::string& region);
    // {name, region} for a new job, or a WorkSaveRecord, whose end time and rolled rewards are kept.
    // A saved job the table no longer holds keeps its record, without row data.
    explicit Work(const engine::Json& record);

    std::string name;
    std::string region;
    // The worker skill the job trains.
    std::string type;
    int lvReq = 1;
    int time = 0; // minutes
    int exp = 0;
    DefaultReward defaultReward;
    std::vector<WorkRewardSlot> rewards;
    int64_t workTime = 0;      // seconds
    int64_t workStartTime = 0; // device seconds
    int64_t workCompleteTime = 0;
    // Materials and consumables; the job's resource first, one entry per name.
    std::vector<ItemPtr> rewardResults;

    // Whether the job table holds this job.
    bool hasRow() const { return _hasRow; }
    // Starts the clock, schedules the "Working" notification and rolls the rewards; the world's
    // clock and notifications, the system clock and none without one.
    void startWorking(const World* world = nullptr);
    // The end time has passed: end time minus now (device seconds) is below zero.
    bool isComplete(int64_t now) const;
    // WorkSaveRecord: name, region, workCompleteTime, rewardResults.
    engine::Json getSaveData() const;

private:
    void copyRow();
    void determineRewards();
    // Merges by name (and kind) into rewardResults, or appends a new entry.
    void addReward(const std::string& rewardName, int amount, bool isMaterial);
    void loadRewards(const engine::Json& list);
    bool _hasRow = false;
};

using WorkPtr = std::shared_ptr<Work>;

} // namespace game
