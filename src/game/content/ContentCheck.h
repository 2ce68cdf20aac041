#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/content/QuestData.h"
#include "game/content/QuestRewardData.h"

namespace game {

// Every problem the content tables' own checks find; empty when they hold together.
std::vector<std::string> contentProblems();

// What is wrong with a quest table and a quest reward table, together and against the quest list.
std::vector<std::string> questTableProblems(const QuestTable& quests, const QuestRewardTable& rewards);

// Why an enemy a table names cannot be met and pay its drops (`no enemy "X"`, `"X" drops nothing`);
// none when it can.
std::optional<std::string> enemyDropProblem(const std::string& enemy);

} // namespace game
