#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/content/MaterialData.h"
#include "game/content/RecipeData.h"
#include "game/screens/crafting/CraftPayment.h"

namespace {

using game::craftpay::stepCrystals;

// The debug crystal control's counter: a step of one, held between 0 and 5, cut to the crystals held.
TEST(CraftRules, TheCrystalCounter) {
    struct Case {
        int current, step, held;
        int amount;
        bool red;
        const char* chance;
    };
    for (const Case& c : {Case{0, 1, 9, 1, false, "+10% Item Quality Chance"},
                          Case{5, 1, 9, 5, false, "+50% Item Quality Chance"},
                          Case{0, -1, 9, 0, false, "+0% Item Quality Chance"},
                          Case{2, 1, 2, 2, true, "+20% Item Quality Chance"},
                          Case{3, 1, 0, 0, true, "+0% Item Quality Chance"}}) {
        const auto out = stepCrystals(c.current, c.step, c.held);
        EXPECT_EQ(out.amount, c.amount) << c.current << " " << c.step << " " << c.held;
        EXPECT_EQ(out.red, c.red) << c.current << " " << c.step << " " << c.held;
        EXPECT_EQ(out.chanceText, c.chance);
    }
    // Release builds pay for every craft.
    EXPECT_FALSE(game::craftpay::craftIsFree());
}

// The free-form craft takes the first matching recipe in table order: no two recipes of one
// template may share their materials and amounts, or one of them could never be made.
TEST(CraftRules, NoTwoRecipesOfATemplateShareTheirSet) {
    std::map<std::string, std::set<std::map<std::string, int>>> seen;
    for (const auto& row : game::recipeData()) {
        if (game::isExcludedRecipe(row.name)) continue;
        std::map<std::string, int> set;
        for (size_t i = 0; i < row.materials.size() && i < row.amounts.size(); ++i)
            set[row.materials[i]] = row.amounts[i];
        EXPECT_TRUE(seen[row.subType].insert(set).second) << row.name << " repeats a set of " << row.subType;
    }
}

// The generic name of a gathered material comes from its kind: every one has one of the six.
TEST(CraftRules, EveryGatheredMaterialHasANamedKind) {
    const std::set<std::string> gathered = {"Mining", "Logging", "Tracking"};
    const std::set<std::string> kinds = {"Whetstone", "Crystal", "Moss", "Lotus", "Root", "Branch"};
    for (const auto& row : game::materialData())
        if (gathered.count(row.itemType)) {
            EXPECT_TRUE(kinds.count(row.subType)) << row.name << ": " << row.subType;
        }
}

} // namespace
