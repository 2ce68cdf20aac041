#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/system/Json.h"
#include "game/content/MaterialData.h"
#include "game/content/RecipeData.h"
#include "game/content/SuffixData.h"
#include "game/economy/GenericRecipeRecord.h"

namespace game {

// The one construction record of Equipment: a craft request, starting gear (defaultItem), a recipe
// preview (testItem), a bare template preview, a recipe composition (recipeItem) or a saved record.
class EquipmentParams {
public:
    std::string name;                   // template name; the final name in a record
    std::optional<int> level;           // 1 when absent
    std::optional<StatMap> bonusStats;  // taken over by the item
    std::optional<std::string> subType; // the template; the name when absent
    std::optional<int> rarity;          // 1 when absent
    std::optional<int> hqLv;            // 0 when absent
    std::optional<SuffixRow> suffix;
    bool isNew = false;                     // a freshly generated item
    std::optional<ItemSkill> skill;         // a saved skill (a saved false is absent)
    std::optional<int> crit;                // the saved critical-hit value
    std::optional<int64_t> cost;            // gold
    std::optional<double> time;             // seconds
    const RecipeRow* validRecipe = nullptr; // the matched recipe of a craft
    std::optional<GenericRecipeRecord> genericRecipe;
    std::optional<std::string> defaultItem; // a template name: starting gear
    std::optional<std::string> testItem;    // a recipe name: what a learned recipe makes
    std::optional<std::string> statSub;     // the formula in place of subType's
    bool recipeItem = false;                // the template's cost and time as baseCost and baseTime

    // The parameters an EquipmentSaveRecord gives; fields of the wrong kind count as absent.
    static EquipmentParams fromRecord(const engine::Json& record);
};

} // namespace game
