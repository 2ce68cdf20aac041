#pragma once
#include <string>
#include <vector>

#include "game/content/QuestData.h"
#include "game/content/QuestRewardData.h"

namespace game {

// Every problem the content tables' own checks find; empty when they hold together.
std::vector<std::string> contentProblems();

// What is wrong with a quest table and a quest reward table, together and against the quest list.
std::vector<std::string> questTableProblems(const QuestTable& quests, const QuestRewardTable& rewards);

} // namespace game
