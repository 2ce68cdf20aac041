/*
 * Looks after a worker's skills and its single gathering job, from reading a record to paying out
 * experience. A job runs through startWork, isComplete and endWork; endWork discards it with its
 * rolled rewards, so these must be collected before. The world pointer supplies the clock and
 * receives the change marks; without a world the system clock is used and nothing is announced.
 */
#include "game/economy/Worker.h"

#include <algorithm>
#include <ctime>

#include "game/base/EventBus.h"
#include "game/base/RecordFields.h"
#include "game/world/World.h"

namespace game {

namespace {

// The bounds keep the result well inside int; callers add their own default and tighter range.
std::optional<int> wholeNumber(const engine::Json& record, const char* key) {
    return wholeAt<int>(record, key, -1000000000, 1000000000);
}

} // namespace

// The count is itself the position of the next price: with two workers it is 2500, and with five
// the table has ended.
std::optional<int64_t> nextWorkerCost(std::size_t workers) {
    if (workers >= newWorkerCost.size()) return std::nullopt;
    return newWorkerCost[workers];
}

Worker::Worker() : Worker(engine::Json::object()) {}

Worker::~Worker() = default;

Worker::Worker(const engine::Json& params) : Character(params) {
    type = "Worker";
    if (!id) id = 1;
    if (!params.is_object() || !params.contains("name") || !params["name"].is_string()) name = "Worker";
    if (image.empty()) image = DEFAULT_IMAGE;
    // Read before the worker joins a world: levels end at the table's cap.
    level = std::clamp(wholeNumber(params, "level").value_or(1), 1, World::DEFAULT_LEVEL_CAP);
    // The job screens index regions and tiers by these, so a record outside the range is held in it.
    questNum =
        std::clamp(wholeNumber(params, "questNum").value_or(1), 1, static_cast<int>(WORK_REGIONS.size()));
    // A saved tier of 9 becomes 5, and 0 becomes 1.
    questTier = std::clamp(wholeNumber(params, "questTier").value_or(1), 1, WORK_TIERS);

    const engine::Json saved =
        params.is_object() && params.contains("skills") ? params["skills"] : engine::Json::object();
    // Walking the fixed list gives the worker all three skills whatever the record holds; other
    // saved skill names are dropped. A skill without an entry starts at the worker's level, which
    // is why level is read first.
    for (const char* skill : WORKER_SKILLS) {
        WorkerSkillRecord record{level, 0};
        if (saved.is_object() && saved.contains(skill)) {
            const auto& entry = saved[skill];
            record.level =
                std::clamp(wholeNumber(entry, "level").value_or(level), 1, World::DEFAULT_LEVEL_CAP);
            record.exp = std::max(0, wholeNumber(entry, "exp").value_or(0));
        }
        skills[skill] = record;
    }

    // The presence of a job object alone marks the worker as working, even when the job table no
    // longer has its row.
    if (params.is_object() && params.contains("work") && params["work"].is_object()) {
        work = std::make_shared<Work>(params["work"]);
        isWorking = true;
    }
}

// The new job is built and checked before the held one is touched, so a failure changes nothing.
// On success a held job is replaced along with its rewards; isAvailable is the test for being
// idle.
bool Worker::startWork(const std::string& jobName, const std::string& jobRegion) {
    auto job = std::make_shared<Work>(jobName, jobRegion);
    if (!job->hasRow()) return false;
    work = job;
    work->startWorking(_world);
    isWorking = true;
    if (_world) _world->markDirty();
    return true;
}

bool Worker::isComplete() const {
    // Uses the same choice of clock as startWorking, so both times are comparable.
    return work && work->isComplete(_world ? _world->now() : int64_t(std::time(nullptr)));
}

// Experience comes first because addExp reads the job that is then released. The clock is not
// checked here; that is left to isComplete.
void Worker::endWork() {
    if (!work) return;
    addExp();
    work.reset();
    isWorking = false;
    if (_world) {
        // The status widget of the portrait, when one is shown, starts idle again.
        _world->announce(EventBus::WORKER_WORK_DONE, engine::Json{{"id", id.value_or(0)}});
        _world->markDirty();
    }
}

// Needs a held job. A type that matches no skill, such as the empty one of a job without a row,
// earns nothing.
void Worker::addExp() {
    auto it = skills.find(work->type);
    if (it == skills.end()) return;
    WorkerSkillRecord& skill = it->second;
    if (skill.level >= World::levelCapOf(_world)) {
        // At the cap experience is cleared, so no surplus builds up.
        skill.exp = 0;
        return;
    }
    skill.exp += work->exp;
    // One level at most per job; the surplus waits for the next one.
    const auto next = static_cast<std::size_t>(skill.level);
    // Level 1 with 80 experience and a job worth 50 makes 130; position 1 asks for 100, so the
    // skill reaches level 2 with 30 left. Past the end of the table no level is gained.
    if (next < workerSkillLevelReq.size() && skill.exp >= workerSkillLevelReq[next]) {
        skill.level += 1;
        skill.exp -= workerSkillLevelReq[next];
    }
}

bool Worker::isAvailable(const FindRecord& find) const {
    if (work) return false;
    const WorkRow* row = findWork(find.region, find.name);
    if (!row) return false;
    // A skill the worker lacks counts as level 0, so a job of that type requiring level 1 is
    // refused.
    return row->lvReq <= getSkillLevel(row->type);
}

int Worker::getHighestLevel() const {
    int highest = 1;
    for (const auto& [skillName, skill] : skills)
        highest = std::max(highest, skill.level);
    return highest;
}

int Worker::getSkillLevel(const std::string& skill) const {
    auto it = skills.find(skill);
    return it == skills.end() ? 0 : it->second.level;
}

engine::Json Worker::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    record["id"] = id.value_or(1);
    record["level"] = level;
    record["specialization"] = specialization;
    record["questNum"] = questNum;
    record["questTier"] = questTier;
    engine::Json skillRecords = engine::Json::object();
    for (const char* skill : WORKER_SKILLS) {
        auto it = skills.find(skill);
        const WorkerSkillRecord s = it == skills.end() ? WorkerSkillRecord{level, 0} : it->second;
        engine::Json entry = engine::Json::object();
        entry["level"] = s.level;
        entry["exp"] = s.exp;
        skillRecords[skill] = entry;
    }
    record["skills"] = skillRecords;
    // The key is written only for a held job, since the constructor takes its presence as working.
    if (work) record["work"] = work->getSaveData();
    return record;
}

} // namespace game
