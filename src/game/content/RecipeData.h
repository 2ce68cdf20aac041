#pragma once
#include "game/content/SuffixData.h"
#include <string>
#include <vector>

namespace game {

// An item skill: a skill family, a level bonus and whether the family is a passive.
struct ItemSkill {
    std::string name; // empty: no skill
    int level = 1;
    bool passive = false;

    bool empty() const { return name.empty(); }
    bool operator==(const ItemSkill&) const = default;
};

struct RecipeRow {
    std::string name;
    int level = 1;       // recipe level
    int rarity = 2;      // before quality-level and suffix steps
    int time = 0;        // minutes added to a recipe craft
    int cost = 0;        // gold, replaces the template's base cost
    int sell = 0;        // gold; carried, no rule reads it
    std::string subType; // the template
    ItemSkill skill;
    std::vector<std::string> materials; // at most 4 material names
    std::vector<int> amounts;           // parallel to materials
    WholeStatMap bonusStats;            // may be negative
    bool isLocked = false;
};

// Every recipe, in table order.
const std::vector<RecipeRow>& recipeData();
// The recipe of that name, or nullptr.
const RecipeRow* findRecipe(const std::string& name);
// The recipes of one template, in table order.
std::vector<const RecipeRow*> recipesForTemplate(const std::string& templateName);
// The names free crafts never match.
const std::vector<std::string>& recipeExclusionList();
bool isExcludedRecipe(const std::string& name);

} // namespace game
