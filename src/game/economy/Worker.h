#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/system/Json.h"
#include "game/content/MaterialData.h"
#include "game/economy/Character.h"
#include "game/economy/Work.h"

namespace game {

// The skills every worker has, in the order records list them.
inline constexpr std::array<const char*, 3> WORKER_SKILLS{"Mining", "Logging", "Tracking"};
// Gold price of the n-th worker at position n - 1.
inline constexpr std::array<int64_t, 5> newWorkerCost{0, 500, 2500, 5000, 15000};
// The experience from skill level L to L + 1 is at position L.
inline constexpr std::array<int, 30> workerSkillLevelReq{
    0,    100,  300,  400,  500,   700,   800,   900,   1000,  1200,  3000,  3750,  4500,  5250,  6000,
    6750, 7500, 8250, 9000, 10000, 12000, 13000, 14000, 15000, 16000, 17000, 18000, 19000, 20000, 25000};

// The price of hiring one more worker when `workers` exist; none once all five are hired.
std::optional<int64_t> nextWorkerCost(std::size_t workers);

struct WorkerSkillRecord {
    int level = 1;
    int exp = 0;
};

// A gatherer: three skills with levels and experience, and at most one gathering job.
class Worker : public Character {
public:
    static constexpr const char* DEFAULT_IMAGE = "Crafters/Crafter_512.png";
    static constexpr int MAX_WORKERS = static_cast<int>(newWorkerCost.size());

    Worker();
    // A hire {id, name}, or a WorkerSaveRecord, job included.
    explicit Worker(const engine::Json& params);
    ~Worker() override;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // The level every skill starts at; nothing raises it.
    int level = 1;
    std::map<std::string, WorkerSkillRecord> skills;
    WorkPtr work;
    // True exactly while `work` is held.
    bool isWorking = false;
    bool specialization = false;
    // Region (1 to 3) and tier (1 to 5) of the last job started; the job screens open at them.
    int questNum = 1;
    int questTier = 1;

    // Takes the job of the table and starts it; false (and nothing changes) for a job the table
    // does not hold.
    bool startWork(const std::string& jobName, const std::string& jobRegion);
    // A job is held and its end time has passed.
    bool isComplete() const;
    // After the rewards were collected: the job's experience, then idle (announced, so a status
    // widget shown for this worker starts idle).
    void endWork();
    // Idle, and the job of the find record (a "Work" find) needs no more than this worker's level
    // in its skill.
    bool isAvailable(const FindRecord& find) const;
    // The highest of the three skill levels, at least 1.
    int getHighestLevel() const;
    // The level of that skill; 0 for a skill the worker does not have.
    int getSkillLevel(const std::string& skill) const;

    // WorkerSaveRecord: name, id, level, specialization, questNum, questTier, skills, work (when held).
    engine::Json getSaveData() const;

private:
    void addExp();
};

using WorkerPtr = std::shared_ptr<Worker>;

} // namespace game
