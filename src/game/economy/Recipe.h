#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/EquipmentData.h"
#include "game/content/RecipeData.h"
#include "game/economy/Equipment.h"
#include "game/economy/GenericRecipeRecord.h"
#include "game/economy/Material.h"

namespace game {

class Crafter;
struct World;

// What the template card of the crafting menu shows.
struct RecipeCardData {
    std::string name;       // cut to its first six characters
    std::string levelText;  // "Lv " + level + " "
    double expFraction = 0; // the skill's experience over its next requirement, 0 to 1
    bool maxLevel = false;  // the card's level is the level cap: full bar and "Max Level"
};

// A craft being composed: one template at the crafter's skill level, the materials placed into it,
// and what the craft will cost in gold, resources and time. Never saved.
class Recipe : public Equipment {
public:
    static constexpr int MAX_MATERIALS = 4;
    // Gold and seconds one item level adds.
    static constexpr int LEVEL_COST = 10;
    static constexpr int LEVEL_TIME = 30;
    static constexpr std::size_t CARD_NAME_LENGTH = 6;
    static constexpr float CARD_WIDTH = 190;
    static constexpr float CARD_HEIGHT = 180;
    static constexpr float EXP_BAR_WIDTH = 165.6f;
    static constexpr float EXP_BAR_HEIGHT = 31.5f;

    // A free composition of the template at the skill level; a recipe craft also names the recipe row
    // and the template whose formula gives the base stats (the recipe's own).
    Recipe(const std::string& templateName, int level, const RecipeRow* recipe = nullptr,
           const std::optional<std::string>& statSub = std::nullopt);

    // One entry per material name with its units, in the order first placed.
    std::vector<MaterialPtr> materialList;
    // Units of the crafter's resource the craft takes: the cost divided by 10, rounded half up.
    int resourceReq = 0;
    // The value cap in material units, and the units placed.
    int value = 0;
    int currValue = 0;
    double valuePlv = 0;
    // The template's crafter specialty.
    std::string crafter;
    int skillReq = 1;
    // Whether the last addMaterial opened a new entry.
    bool materialIsNew = true;

    // Pricing.
    void setValue(int skillLevel);
    void addRemoveBaseCosts(bool adding);
    void addNewLevelValues();

    // Places one unit; false when nothing was placed (a fifth material, or a name the table lacks).
    bool addMaterial(const std::string& materialName);
    // Takes one unit of the entry at `id` (from 1) out; false when there is no such entry.
    bool removeMaterial(int id);
    bool checkValue(const Material& material) const;
    bool slotCheck(const Material& material) const;
    // rarity + 1.
    int slotCount() const { return rarity + 1; }
    int getHighestMaterial() const;
    int getMaterialID(const std::string& materialName) const;
    std::optional<std::string> getMaterialName(int id) const;
    bool lookForMaterial(const std::string& materialName) const;
    bool lookForMaterialAmount(const std::string& materialName, int amount) const;
    bool lookForBonusStat(const std::string& stat) const;

    // Recognition.
    bool checkRecipeRequirements(const std::string& materialName, int amount) const;
    bool checkRecipeExclude(int index) const;
    static bool exclusionList(const std::string& recipe);
    // The placed materials and amounts are exactly the row's, and the row is not excluded.
    bool matchesRecipe(const RecipeRow& row) const;
    // The first row of the composition's template, in table order, that matches; null when none.
    const RecipeRow* findMatchingRecipe() const;
    // The generic name of a craft that matches no recipe.
    GenericRecipeRecord getGenericRecipe() const;

    // What the template card of the crafting menu shows (the card is drawn by the views).
    RecipeCardData cardData(const Crafter* crafter, const World* world = nullptr) const;

private:
    void adjustValues(int skillLevel);
    void addMaterialStats(const Material& material);
    void removeMaterialStat(const Material& material);
    // sign +1 adds one unit's cost, time and value, -1 takes them out.
    void addRemoveCost(const Material& material, int sign);
    void addRemoveValue(int units);
    void updateResourceReq();
    int valueCap(int skillLevel) const;

    const EquipmentRow* _template = nullptr;
};

using RecipePtr = std::shared_ptr<Recipe>;

} // namespace game
