/*
 * Carries a gathering job from its table row through the clock and the reward rolls to a save
 * record. Both constructors copy the row by region and name; startWorking then sets the clock and
 * rolls rewardResults at once, so the outcome is settled before the time is up. A job built from a
 * saved record takes back its end time and rolled rewards instead of rolling again. Unknown jobs
 * and rewards are warned about and passed over rather than thrown.
 */
#include "game/economy/Work.h"

#include <ctime>

#include "engine/system/Console.h"
#include "engine/system/Random.h"
#include "game/base/Switches.h"
#include "game/base/GlobalLoggers.h"
#include "game/base/RecordFields.h"
#include "game/base/Utilities.h"
#include "game/economy/Consumable.h"
#include "game/economy/Material.h"
#include "game/world/World.h"

namespace game {

namespace {

// A record that is not an object, a missing key and a value that is not a string all read as an
// empty string, so loaders can look the result up without checking its type first.
std::string textOf(const engine::Json& record, const char* key) {
    if (!record.is_object()) return "";
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : "";
}

void warn(const std::string& text) {
    globalLoggers().warnLogger.logEvent(text);
    engine::Console::warn(text);
}

} // namespace

Work::Work(const std::string& jobName, const std::string& jobRegion) : name(jobName), region(jobRegion) {
    copyRow();
}

// Name and region must be set before copyRow runs, because it finds the row by them.
Work::Work(const engine::Json& record) : name(textOf(record, "name")), region(textOf(record, "region")) {
    copyRow();
    if (!record.is_object()) return;
    // Read before the worker joins a world: within a century of the system's now.
    if (const auto end = timeAt(record, "workCompleteTime", int64_t(std::time(nullptr)))) {
        // Only the end time is saved, so the start is counted back from the row's duration: 30
        // minutes make 1800 seconds, and an end at 10000 gives a start at 8200. Without a row the
        // time is 0 and start equals end. Without a readable end time all three clock fields stay
        // 0.
        workCompleteTime = *end;
        workTime = int64_t(time) * 60;
        workStartTime = workCompleteTime - workTime;
    }
    auto list = record.find("rewardResults");
    if (list != record.end()) loadRewards(*list);
}

// Without a row the fields keep their defaults: an empty type, no minutes, no experience and no
// reward slots. The job still exists, and hasRow tells the two cases apart.
void Work::copyRow() {
    const WorkRow* row = findWork(region, name);
    _hasRow = row != nullptr;
    if (!row) {
        warn("No job \"" + name + "\" in \"" + region + "\"");
        return;
    }
    type = row->type;
    lvReq = row->lvReq;
    time = row->time;
    exp = row->exp;
    defaultReward = row->defaultReward;
    rewards = row->rewards;
}

void Work::startWorking(const World* world) {
    // The minutes are widened to 64 bits before the multiplication, so a long job cannot overflow
    // int.
    workTime = DEBUG_MODE && INSTANT_CRAFT ? INSTANT_WORK_TIME : int64_t(time) * 60;
    // The clock chosen here must also supply the value passed to isComplete, or the two times
    // cannot be compared.
    workStartTime = world ? world->now() : int64_t(std::time(nullptr));
    workCompleteTime = workStartTime + workTime;
    // The notification receives the duration in seconds, not the end time.
    if (world) world->notify("Working", workTime);
    determineRewards();
}

// The comparison is strict: a job ending at 1060 is still running at 1060 and complete at 1061.
bool Work::isComplete(int64_t now) const {
    return workCompleteTime - now < 0;
}

// Clears earlier results first, so starting the same job again does not pile new rewards onto old
// ones. The default reward is added before the rolls, which puts it first in the list.
void Work::determineRewards() {
    rewardResults.clear();
    if (!defaultReward.name.empty()) {
        const auto amount = engine::Random::between(defaultReward.min, defaultReward.max);
        addReward(defaultReward.name, static_cast<int>(amount), true);
    }
    if (rewards.empty()) return;
    // Weights keep the order of the slots, so the drawn position is also the index into rewards.
    std::vector<int> weights;
    weights.reserve(rewards.size());
    for (const auto& slot : rewards)
        weights.push_back(slot.weight);
    // The rolls are independent and nothing is removed between them, so one slot can be drawn
    // several times; addReward merges the repeats.
    for (int roll = 0; roll < REWARD_ROLLS; ++roll) {
        const auto drawn = weightedRandom(weights);
        if (!drawn) continue;
        const WorkRewardSlot& slot = rewards[*drawn];
        switch (slot.kind) {
        // An empty slot uses up its roll; its weight is the chance of finding nothing.
        case WorkRewardSlot::Kind::Empty:
            break;
        case WorkRewardSlot::Kind::Item:
            // The pool decides the amount; the slot's own amount weights play no part.
            if (auto drawnItem = Consumable::drawFromItemPool(slot.content))
                addReward(drawnItem->name, drawnItem->amount, false);
            break;
        case WorkRewardSlot::Kind::Material:
            // The amount is the drawn position, counted from 1.
            if (auto position = weightedRandom(slot.amountWeights))
                addReward(slot.content, static_cast<int>(*position) + 1, true);
            break;
        }
    }
}

// Compares the kind as well as the name, so a material and a consumable sharing a name stay
// separate. Rolls of 2 and 3 units of one material end as a single entry of 5.
void Work::addReward(const std::string& rewardName, int amount, bool isMaterial) {
    const char* kind = isMaterial ? "Material" : "Consumable";
    for (auto& entry : rewardResults) {
        if (!entry || entry->name != rewardName || entry->type != kind) continue;
        if (auto material = std::dynamic_pointer_cast<Material>(entry)) material->amount += amount;
        if (auto consumable = std::dynamic_pointer_cast<Consumable>(entry)) consumable->amount += amount;
        return;
    }
    if (isMaterial) {
        // An unknown name costs only this reward; the others of the job stand.
        if (Material::exists(rewardName))
            rewardResults.push_back(std::make_shared<Material>(rewardName, amount));
        else
            warn("No material \"" + rewardName + "\" for job " + name);
    } else {
        if (Consumable::exists(rewardName))
            rewardResults.push_back(std::make_shared<Consumable>(rewardName, amount));
        else
            warn("No consumable \"" + rewardName + "\" for job " + name);
    }
}

// Appends the saved entries in order without merging them. Anything but an array leaves the
// rewards empty.
void Work::loadRewards(const engine::Json& list) {
    if (!list.is_array()) return;
    for (const auto& entry : list) {
        const std::string kind = textOf(entry, "type");
        const std::string rewardName = textOf(entry, "name");
        // Kind and name are checked before an object is built, so a reward dropped from the tables
        // is skipped instead of constructed.
        const bool known = kind == "Material"     ? Material::exists(rewardName)
                           : kind == "Consumable" ? Consumable::exists(rewardName)
                                                  : false;
        if (!known) {
            warn("Skipped a reward of job " + name + ": \"" + rewardName + "\" (" + kind + ")");
            continue;
        }
        ItemPtr reward;
        int amount = 0;
        if (kind == "Material") {
            auto material = std::make_shared<Material>(entry);
            // The amount is taken from the built object, so the check below judges what would
            // really be handed out.
            amount = material->amount;
            reward = material;
        } else {
            auto consumable = std::make_shared<Consumable>(entry);
            amount = consumable->amount;
            reward = consumable;
        }
        // A stack of no units would take from the player when added.
        if (amount < 1) {
            warn("Skipped a reward of job " + name + ": \"" + rewardName + "\" without units");
            continue;
        }
        rewardResults.push_back(reward);
    }
}

// Duration and start time are left out because the record constructor derives them again from the
// end time and the row.
engine::Json Work::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    record["region"] = region;
    record["workCompleteTime"] = workCompleteTime;
    engine::Json list = engine::Json::array();
    for (const auto& reward : rewardResults)
        if (reward) list.push_back(reward->getSaveData());
    record["rewardResults"] = list;
    return record;
}

} // namespace game
