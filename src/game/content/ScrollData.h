#pragma once
#include <string>
#include <vector>

namespace game {

struct ScrollRow {
    std::string name;      // the recipe it teaches
    std::string skillType; // the family of the recipe's template
    std::string subType;   // the recipe's template
    int levelReq = 1;
    int rarity = 2;
    int cost = 0; // carried; no rule reads it
    int sellValue = 0;
};

// Every scroll, in table order.
const std::vector<ScrollRow>& scrollData();
// The scroll of that name, or nullptr.
const ScrollRow* findScroll(const std::string& name);

} // namespace game
