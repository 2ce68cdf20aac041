#pragma once
#include <string>
#include <vector>

#include "game/content/AbilityData.h"

namespace game {

// A battle status: when it counts down or fires, what it does when it fires, whether it shows an icon.
struct StatusRow {
    std::string name;
    std::string trigger; // "On Turn Start", "On Turn End", a hit or use check, or "... Status" (never fires)
    EffectEntry effect;  // {} for none; the enchant statuses get theirs when given
    bool graphic = false;
};

// The 21 statuses, in table order ("Defend" first, "Low Blow" last).
const std::vector<StatusRow>& statusData();
// The row of that name, or nullptr ("Cleanse" has none: it is never held).
const StatusRow* findStatus(const std::string& name);
// True for a name an effect may give: a row of statusData, or "Cleanse".
bool isGivableStatus(const std::string& name);
// The statuses removed by "Cleanse" and by heals that cure.
const std::vector<std::string>& negativeStatuses();

// What is wrong with statusData; empty when nothing is.
std::vector<std::string> statusDataProblems();

} // namespace game
