#pragma once
#include <string>
#include <vector>

namespace game {

struct CrafterToolEffect {
    int qualityChance = 0; // 10 is worth one Enhancing Crystal in the quality roll
};

struct CrafterToolRow {
    std::string name;
    std::string crafterClass; // the crafter specialty that uses it
    CrafterToolEffect effect;
    std::string desc;
};

// The five crafter tools, one per specialty, in table order.
const std::vector<CrafterToolRow>& crafterItemsData();
// The tool of that name, or nullptr.
const CrafterToolRow* findCrafterItem(const std::string& name);
// The tool of a crafter specialty, or nullptr.
const CrafterToolRow* findCrafterItemForClass(const std::string& crafterClass);

} // namespace game
