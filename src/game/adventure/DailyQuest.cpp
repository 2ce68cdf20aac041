/*
 * Turns a row of the bounty table, with the saved progress laid over it, into a board slot that
 * tracks its own completion. Game events come in through checkProgress, which passes a matching
 * kill to updateProgress or a tutorial bounty to tutorialCheck. Both can set isComplete, after
 * which further events are ignored. getSaveData writes what the constructor reads back; the other
 * fields come from the table again on load.
 */
#include "game/adventure/DailyQuest.h"

#include <algorithm>

#include "game/base/RecordFields.h"
#include "game/content/EnemyData.h"
#include "game/world/GameObject.h"
#include "game/world/World.h"

namespace game {

namespace {
constexpr const char* TUTORIAL_LEVEL_3 = "Reach Lv 3";
} // namespace

DailyQuest::DailyQuest(const engine::Json& p) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) return;
    const DailyQuestRow* row = findDailyQuest(p["name"].get<std::string>());
    if (!row) return;
    name = row->name;
    level = row->level;
    type = row->type;
    requirements = row->requirements;
    // A saved reward wins, so a bounty that was turned into a Silver one stays one.
    reward = row->reward;
    if (p.contains("reward"))
        if (auto saved = DailyQuestReward::fromJson(p["reward"])) reward = *saved;
    // The upper bound is the row's requirement, and max keeps the range valid if that were
    // negative.
    if (const auto saved = wholeAt<int>(p, "progress", 0, std::max(0, requirements))) progress = *saved;
    if (p.contains("isComplete") && p["isComplete"].is_boolean()) isComplete = p["isComplete"].get<bool>();
    if (type == "Slay")
        if (const EnemyRow* enemy = findEnemy(name)) find = enemy->find;
}

void DailyQuest::checkProgress(World* world) {
    // No kill type is passed on, so a "Slay" bounty cannot count anything through this overload.
    checkProgress("", nullptr, world);
}

void DailyQuest::checkProgress(const std::string& progressType, const engine::Json& data, World* world) {
    if (isEmpty() || isComplete) return;
    if (type == "Tutorial") {
        tutorialCheck(world);
    } else if (type == "Slay" && progressType == "Slay" && data.is_string() &&
               data.get<std::string>() == name) {
        updateProgress(1);
    }
}

void DailyQuest::updateProgress(int delta) {
    progress += delta;
    // With 9 of 10 done, a delta of 3 gives 12, which is cut back to 10.
    if (progress >= requirements) {
        progress = requirements;
        isComplete = true;
    }
}

void DailyQuest::tutorialCheck(World* world) {
    // "Reach Lv 5" has no check of its own and stays open.
    if (name != TUTORIAL_LEVEL_3) return;
    if (!world) return;
    const Hero* hero1 = world->hero(1);
    if (!hero1 || hero1->level < 3) return;
    // Set before the trigger goes out; a later check then stops in checkProgress, so the trigger
    // is not sent again.
    isComplete = true;
    if (world->Game) world->Game->addTutorialTrigger(TUTORIAL_LEVEL_3);
}

engine::Json DailyQuest::getSaveData() const {
    engine::Json r = engine::Json::object();
    r["name"] = name;
    if (!isEmpty()) r["progress"] = progress;
    r["isComplete"] = isComplete;
    if (!isEmpty() && reward) r["reward"] = reward->toJson();
    return r;
}

} // namespace game
