#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"

namespace game {

// What a bounty pays: {"Gold", n}, {"Silver", n}, or {"Special", "Free Hero"} for the tutorial rows.
struct DailyQuestReward {
    std::string kind;
    std::optional<int64_t> amount; // gold or Silver; none for "Special"
    std::string text;              // what a "Special" reward gives

    // The saved form [kind, value].
    engine::Json toJson() const;
    // From [kind, value]; none when the record is no such pair.
    static std::optional<DailyQuestReward> fromJson(const engine::Json& record);

    bool operator==(const DailyQuestReward&) const = default;
};

// A bounty the daily board can offer: slay the named enemy, or a first-run tutorial step.
struct DailyQuestRow {
    std::string name;
    int level = 1;    // a "Slay" row enters the draw once the best hero has this level
    std::string type; // "Slay" or "Tutorial"
    DailyQuestReward reward;
    int requirements = 0; // kills needed; 0 for the tutorial rows
};

// dailyQuestData: every bounty, in table order (the tutorial rows, then each enemy family).
const std::vector<DailyQuestRow>& dailyQuestData();
const DailyQuestRow* findDailyQuest(const std::string& name);

// What is wrong with the table (types, rewards, enemies and where they are found); empty when nothing is.
std::vector<std::string> dailyQuestDataProblems();
// The same checks over any table of bounties.
std::vector<std::string> dailyQuestTableProblems(const std::vector<DailyQuestRow>& table);

} // namespace game
