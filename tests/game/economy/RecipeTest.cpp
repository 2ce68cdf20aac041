/*
 * Checks how a Recipe is priced, filled with materials and recognised. A template and a level set
 * the base cost, time, value cap and slots; each placed unit then adds to cost, time, stats and
 * currValue, and removing it takes the same away. addMaterial does not ask slotCheck or
 * checkValue, so those limits hold only if the caller asks first. The finished composition is then
 * matched against the known recipes or given a generic name. The fixture sets a random script
 * before each test and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/Records.h"
#include "game/content/AssetCatalogue.h"
#include "game/content/EquipmentData.h"
#include "game/content/MaterialData.h"
#include "game/content/RecipeData.h"
#include "game/economy/Crafter.h"
#include "game/economy/Material.h"
#include "game/economy/Recipe.h"

namespace {

using engine::Json;
using engine::Random;
using game::Material;
using game::Recipe;

// A composition makes no random draw: every test runs with an empty script.
class RecipeTest : public testing::Test {
protected:
    void SetUp() override { Random::script({}); }
    // The script is set through static calls and does not belong to the fixture, so it has to be
    // cleared for the tests that follow.
    void TearDown() override { Random::clearScript(); }

    // addMaterial takes one unit at a time. A failed ASSERT_TRUE leaves this helper but not the
    // calling test, which goes on with whatever was placed.
    static void place(Recipe& recipe, const std::string& material, int units) {
        for (int i = 0; i < units; ++i)
            ASSERT_TRUE(recipe.addMaterial(material)) << material;
    }
    // Relies on materials and amounts being parallel lists: amounts[i] units of materials[i].
    static void placeRecipe(Recipe& recipe, const game::RecipeRow& row) {
        for (std::size_t i = 0; i < row.materials.size(); ++i)
            place(recipe, row.materials[i], row.amounts[i]);
    }
    // Returns -1 for a stat without an entry, so that a missing stat can be told from a sum of 0.
    static double stat(const Recipe& recipe, const std::string& key) {
        auto it = recipe.bonusStats.find(key);
        return it == recipe.bonusStats.end() ? -1 : it->second;
    }
};

// ---- Pricing, cap and slots ------------------------------------------------------------------

struct PriceCase {
    const char* templateName;
    int level;
    int64_t cost;
    int resources;
    double seconds;
    // The highest currValue that checkValue lets the materials reach, held in recipe.value.
    int cap;
    int slots;
};

TEST_F(RecipeTest, PricingCapAndSlotsByTemplateAndLevel) {
    // Cost grows by 10 for each level above the first and time by 30 s for every level: a
    // Longsword has 300 and 930 s at level 1, 390 and 1200 s at level 10. Resources are a tenth of
    // the cost. The cap is 3 + floor(0.7 * level), so level 26 gives 3 + 18 = 21, but the Ring
    // does not follow this: it has 3 at level 3, where the formula gives 5.
    const std::vector<PriceCase> cases = {
        {"Longsword", 1, 300, 30, 930, 3, 3}, {"Longsword", 10, 390, 39, 1200, 10, 3},
        {"Sword", 1, 100, 10, 60, 3, 2},      {"Dirk", 26, 750, 75, 3180, 21, 4},
        {"Dirk", 28, 770, 77, 3240, 22, 4},   {"Ring", 3, 120, 12, 120, 3, 2},
        {"Armor", 5, 140, 14, 180, 6, 2},     {"Sword", 5, 140, 14, 180, 6, 2},
    };
    for (const auto& c : cases) {
        Recipe recipe(c.templateName, c.level);
        const std::string what = std::string(c.templateName) + " L" + std::to_string(c.level);
        EXPECT_EQ(recipe.name, c.templateName) << what;
        EXPECT_EQ(recipe.cost, c.cost) << what;
        EXPECT_EQ(recipe.resourceReq, c.resources) << what;
        EXPECT_DOUBLE_EQ(recipe.time, c.seconds) << what;
        EXPECT_EQ(recipe.value, c.cap) << what;
        EXPECT_EQ(recipe.slotCount(), c.slots) << what;
        EXPECT_EQ(recipe.currValue, 0) << what;
        EXPECT_TRUE(recipe.materialList.empty()) << what;
        EXPECT_TRUE(recipe.bonusStats.empty()) << what;
        EXPECT_EQ(recipe.crafter, game::findEquipment(c.templateName)->crafter) << what;
    }
}

TEST_F(RecipeTest, ResourceNeedRoundsHalfUp) {
    // The table's costs are multiples of 10, so a half comes only from a cost set by hand.
    Recipe recipe("Longsword", 1);
    recipe.cost = 305;
    // The flag adds one level's 10 to the cost when true and takes it off when false; either way
    // resourceReq is worked out again from the new cost.
    recipe.addRemoveBaseCosts(true);
    EXPECT_EQ(recipe.cost, 315);
    EXPECT_EQ(recipe.resourceReq, 32); // 31.5 rounds up
    recipe.addRemoveBaseCosts(false);
    EXPECT_EQ(recipe.resourceReq, 31); // 30.5 rounds up
}

TEST_F(RecipeTest, LevelArrowsChangeCapAndCostButNotTime) {
    Recipe recipe("Longsword", 10);
    // setValue takes a level, not a cap. Level 9 gives 3 + floor(6.3) = 9, so the two numbers are
    // equal by chance. A level change needs both calls, since this one does not touch the cost.
    recipe.setValue(9);
    recipe.addRemoveBaseCosts(false);
    EXPECT_EQ(recipe.value, 9);
    EXPECT_EQ(recipe.cost, 380);
    EXPECT_EQ(recipe.resourceReq, 38);
    // Time still counts ten levels: 900 + 10 * 30.
    EXPECT_DOUBLE_EQ(recipe.time, 1200);
    recipe.setValue(10);
    recipe.addRemoveBaseCosts(true);
    EXPECT_EQ(recipe.value, 10);
    EXPECT_EQ(recipe.cost, 390);
    EXPECT_EQ(recipe.resourceReq, 39);
}

TEST_F(RecipeTest, NewLevelValuesRaiseCostAndTimeOnly) {
    Recipe recipe("Longsword", 1);
    // Adds one level's cost and time, but unlike addRemoveBaseCosts it does not work out
    // resourceReq again.
    recipe.addNewLevelValues();
    EXPECT_EQ(recipe.cost, 310);
    EXPECT_DOUBLE_EQ(recipe.time, 960);
    // The player paid the resources shown before the raise.
    EXPECT_EQ(recipe.resourceReq, 30);
}

TEST_F(RecipeTest, RecipeCraftIsPricedFromTheRecipeOnTheFamilysBaseTemplate) {
    const auto* harpe = game::findRecipe("Harpe");
    ASSERT_NE(harpe, nullptr);
    // The recipe's subType is Dirk while the template is Dagger, so the name and the base stats
    // come from two different templates.
    Recipe recipe("Dagger", 26, harpe, harpe->subType);
    EXPECT_EQ(recipe.name, "Dagger");
    EXPECT_EQ(recipe.validRecipe, harpe);
    // The recipe's own 2200 plus 10 for each of the 25 levels above the first; the time below
    // counts all 26 levels, 26 * 30 = 780.
    EXPECT_EQ(recipe.cost, 2200 + 250);
    EXPECT_EQ(recipe.resourceReq, 245);
    // 0.5 minutes, 30 a level and the recipe's 70 minutes.
    EXPECT_DOUBLE_EQ(recipe.time, 30 + 780 + 4200);
    // Slots and cap are the Dagger's, the base stats the Dirk's.
    EXPECT_EQ(recipe.rarity, 1);
    EXPECT_EQ(recipe.slotCount(), 2);
    EXPECT_EQ(recipe.value, 21);
    EXPECT_EQ(recipe.atk, 43);
    // Every unit of the recipe goes in, whatever the slot count.
    placeRecipe(recipe, *harpe);
    EXPECT_EQ(recipe.materialList.size(), 4u);
    // The 21 units reach the cap exactly.
    EXPECT_EQ(recipe.currValue, 21);
}

// ---- Placing and removing materials ----------------------------------------------------------

TEST_F(RecipeTest, PlacingUnitsAddsCostTimeStatsAndResources) {
    Recipe recipe("Longsword", 1);
    ASSERT_TRUE(recipe.addMaterial("Spider Fang"));
    // Describes the latest addMaterial call: true if it opened a new entry, false if the unit
    // joined a stack already there.
    EXPECT_TRUE(recipe.materialIsNew);
    ASSERT_TRUE(recipe.addMaterial("Spider Fang"));
    EXPECT_FALSE(recipe.materialIsNew);
    ASSERT_EQ(recipe.materialList.size(), 1u);
    EXPECT_EQ(recipe.materialList[0]->amount, 2);
    // Each Spider Fang adds 10 to the cost, 15 s and 1 matk: 300 + 20 = 320 and 930 + 30 = 960.
    EXPECT_EQ(recipe.cost, 320);
    EXPECT_DOUBLE_EQ(recipe.time, 960);
    EXPECT_DOUBLE_EQ(stat(recipe, "matk"), 2);
    EXPECT_EQ(recipe.resourceReq, 32);
    EXPECT_EQ(recipe.currValue, 2);
}

TEST_F(RecipeTest, StatSumsKeepTwoDecimalsAndVanishWhenTakenOut) {
    Recipe recipe("Dirk", 28);
    place(recipe, "Widow Fang", 3);
    // The exact comparison matters in this test. EXPECT_DOUBLE_EQ would accept 2.0999999999999996
    // for 2.1 and so would not notice if the rounding were gone.
    EXPECT_EQ(stat(recipe, "matk"), 3.9);
    place(recipe, "Celestial Sprig", 3);
    // 0.7 three times is 2.0999999999999996 without the two-decimal rule.
    EXPECT_EQ(stat(recipe, "crit"), 2.1);
    EXPECT_EQ(stat(recipe, "matk"), 6.0);
    // Position 1 is the Widow Fang until its third unit goes. Its entry then disappears and the
    // Celestial Sprig moves up, which is why the second loop also removes from position 1.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(recipe.removeMaterial(1));
    EXPECT_EQ(stat(recipe, "matk"), 2.1);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(recipe.removeMaterial(1));
    EXPECT_FALSE(recipe.lookForBonusStat("matk"));
    EXPECT_FALSE(recipe.lookForBonusStat("crit"));
    EXPECT_TRUE(recipe.materialList.empty());
    EXPECT_EQ(recipe.currValue, 0);
    // A recipe that never held a material is the measure: adding and removing must leave no drift
    // in cost, time or resources.
    const Recipe fresh("Dirk", 28);
    EXPECT_EQ(recipe.cost, fresh.cost);
    EXPECT_DOUBLE_EQ(recipe.time, fresh.time);
    EXPECT_EQ(recipe.resourceReq, fresh.resourceReq);
}

TEST_F(RecipeTest, SlotCheckRefusesANewMaterialOnceTheSlotsAreFull) {
    Recipe recipe("Sword", 10); // rarity 1: two slots
    place(recipe, "Spider Fang", 1);
    place(recipe, "Wolf Fang", 1);
    // The amounts of these materials do not matter to slotCheck. A material already placed needs
    // no new slot, however many units are offered.
    const Material third("Bat Fang", 5);
    const Material placed("Wolf Fang", 5);
    EXPECT_FALSE(recipe.slotCheck(third));
    EXPECT_TRUE(recipe.slotCheck(placed));
    EXPECT_TRUE(recipe.slotCheck(Material("Spider Fang", 1)));
    // This was the only Spider Fang, so its entry goes and the slot is free at once.
    recipe.removeMaterial(1);
    EXPECT_TRUE(recipe.slotCheck(third));
}

TEST_F(RecipeTest, AFifthMaterialIsNeverAdded) {
    Recipe recipe("Sword", 1); // the slot check is skipped on purpose
    for (const char* m : {"Spider Fang", "Wolf Fang", "Bat Fang", "Viper Fang"})
        ASSERT_TRUE(recipe.addMaterial(m));
    const auto cost = recipe.cost;
    // Four entries is a fixed limit apart from slotCount, which is 2 for this Sword. A refusal has
    // to leave the list, the cost and currValue as they were.
    EXPECT_FALSE(recipe.addMaterial("Widow Fang"));
    EXPECT_EQ(recipe.materialList.size(), 4u);
    EXPECT_EQ(recipe.cost, cost);
    // This is above the level 1 cap of 3, because addMaterial does not check the cap either.
    EXPECT_EQ(recipe.currValue, 4);
    // A fifth unit of a placed material still goes in.
    EXPECT_TRUE(recipe.addMaterial("Wolf Fang"));
}

TEST_F(RecipeTest, AnUnknownMaterialIsRefusedWithoutThrowing) {
    Recipe recipe("Sword", 1);
    // The Material constructor throws on an unknown name; addMaterial answers false instead and
    // changes nothing.
    EXPECT_FALSE(recipe.addMaterial("No Such Fang"));
    EXPECT_TRUE(recipe.materialList.empty());
    EXPECT_EQ(recipe.cost, 100);
}

TEST_F(RecipeTest, CheckValueRefusesTheUnitPastTheCap) {
    Recipe recipe("Sword", 1); // cap 3
    const Material fang("Spider Fang", 10);
    place(recipe, "Spider Fang", 2);
    // The question is about one more unit, not the stack of 10 that is passed in: 2 + 1 fits the
    // cap of 3, 3 + 1 does not.
    EXPECT_TRUE(recipe.checkValue(fang));
    place(recipe, "Spider Fang", 1);
    EXPECT_FALSE(recipe.checkValue(fang));
    recipe.setValue(2); // 3 + floor(1.4)
    EXPECT_TRUE(recipe.checkValue(fang));
}

TEST_F(RecipeTest, RemovingTheLastUnitOfAnEntryMovesTheLaterOnesUp) {
    Recipe recipe("Dirk", 28);
    place(recipe, "Spider Fang", 1);
    place(recipe, "Wolf Fang", 2);
    place(recipe, "Bat Fang", 1);
    ASSERT_TRUE(recipe.removeMaterial(1));
    ASSERT_EQ(recipe.materialList.size(), 2u);
    // Positions count from 1 and shift when an entry goes, so a position remembered from before
    // the removal may now name another material.
    EXPECT_EQ(recipe.getMaterialName(1), "Wolf Fang");
    EXPECT_EQ(recipe.getMaterialName(2), "Bat Fang");
    EXPECT_EQ(recipe.getMaterialName(3), std::nullopt);
    EXPECT_EQ(recipe.getMaterialID("Bat Fang"), 2);
    // Positions outside the list change nothing.
    const auto cost = recipe.cost;
    EXPECT_FALSE(recipe.removeMaterial(0));
    EXPECT_FALSE(recipe.removeMaterial(3));
    EXPECT_EQ(recipe.cost, cost);
    EXPECT_EQ(recipe.currValue, 3);
}

TEST_F(RecipeTest, LookupsOfPlacedMaterials) {
    Recipe recipe("Dirk", 28);
    // An empty recipe also answers 1, so the result does not prove that an entry exists.
    EXPECT_EQ(recipe.getHighestMaterial(), 1);
    place(recipe, "Spider Fang", 2);
    place(recipe, "Wolf Fang", 3);
    place(recipe, "Bat Fang", 3);
    // The earliest of the largest wins a tie.
    EXPECT_EQ(recipe.getHighestMaterial(), 2);
    EXPECT_TRUE(recipe.lookForMaterial("Wolf Fang"));
    EXPECT_FALSE(recipe.lookForMaterial("Viper Fang"));
    // A material that is not placed answers 1 and its amount test looks at the first entry;
    // the requirement test therefore asks for presence first.
    EXPECT_EQ(recipe.getMaterialID("Viper Fang"), 1);
    // True by way of another material: the position falls back to 1, where 2 Spider Fangs happen
    // to equal the amount asked for.
    EXPECT_TRUE(recipe.lookForMaterialAmount("Viper Fang", 2));
    EXPECT_FALSE(recipe.checkRecipeRequirements("Viper Fang", 2));
    EXPECT_TRUE(recipe.checkRecipeRequirements("Wolf Fang", 3));
    // The amount has to be exact, so 3 placed units do not satisfy a need for 2.
    EXPECT_FALSE(recipe.checkRecipeRequirements("Wolf Fang", 2));
    // Three entries are placed: 3 gives false, and 4, one past the last entry, gives true.
    EXPECT_FALSE(recipe.checkRecipeExclude(3));
    EXPECT_TRUE(recipe.checkRecipeExclude(4));
    EXPECT_TRUE(recipe.lookForBonusStat("atk"));
    EXPECT_FALSE(recipe.lookForBonusStat("def"));
}

// ---- Recognition -----------------------------------------------------------------------------

TEST_F(RecipeTest, ExactlyTheRecipesMaterialsAndAmountsMatch) {
    const auto* harpe = game::findRecipe("Harpe");
    ASSERT_NE(harpe, nullptr);
    ASSERT_EQ(harpe->subType, "Dirk");
    {
        Recipe recipe("Dirk", 26);
        placeRecipe(recipe, *harpe);
        EXPECT_EQ(recipe.currValue, recipe.value); // 21 units fill a level-26 Dirk
        EXPECT_EQ(recipe.findMatchingRecipe(), harpe);
    }
    {
        // The order of placing does not matter.
        Recipe recipe("Dirk", 26);
        // The test comes before the decrement, so the body runs from the last index down to 0 and
        // the unsigned index never wraps inside it.
        for (std::size_t i = harpe->materials.size(); i-- > 0;)
            place(recipe, harpe->materials[i], harpe->amounts[i]);
        EXPECT_EQ(recipe.findMatchingRecipe(), harpe);
    }
    struct Change {
        const char* what;
        const char* material;
        // Above 0 this many units are added; otherwise a single unit is taken out.
        int delta;
    };
    for (const Change& c :
         {Change{"one more Apex Talon", "Apex Talon", 1}, Change{"one Apex Talon less", "Apex Talon", -1},
          Change{"one Horus' Talon less (its entry goes)", "Horus' Talon", -1}}) {
        // A level 28 Dirk has a cap of 22, so even the row with one unit more than Harpe's 21 is a
        // composition that fits.
        Recipe recipe("Dirk", 28);
        placeRecipe(recipe, *harpe);
        if (c.delta > 0)
            place(recipe, c.material, c.delta);
        else
            ASSERT_TRUE(recipe.removeMaterial(recipe.getMaterialID(c.material)));
        EXPECT_EQ(recipe.findMatchingRecipe(), nullptr) << c.what;
    }
    {
        // Harpe's materials on another template are no Harpe.
        Recipe recipe("Shiv", 28);
        placeRecipe(recipe, *harpe);
        // Rules out Harpe alone; whether some other row matches a Shiv with these materials is
        // left open.
        EXPECT_FALSE(recipe.findMatchingRecipe() == harpe);
    }
}

TEST_F(RecipeTest, AnExtraMaterialBreaksTheMatch) {
    // A three-material recipe with a fourth material placed matches nothing.
    const auto* kris = game::findRecipe("Mercurial Kris");
    ASSERT_NE(kris, nullptr);
    // Three materials leave one of the four possible entries free, so the extra one below is
    // really placed and not refused.
    ASSERT_EQ(kris->materials.size(), 3u);
    Recipe recipe(kris->subType, 20);
    placeRecipe(recipe, *kris);
    EXPECT_EQ(recipe.findMatchingRecipe(), kris);
    place(recipe, "Wolf Fang", 1);
    EXPECT_EQ(recipe.findMatchingRecipe(), nullptr);
}

TEST_F(RecipeTest, TheFamilyNamedRowsNeverMatch) {
    // Each listed name must be recognised; the two names after the loop show that the check does
    // not simply accept everything.
    for (const auto& name : game::recipeExclusionList())
        EXPECT_TRUE(Recipe::exclusionList(name)) << name;
    EXPECT_FALSE(Recipe::exclusionList("Harpe"));
    EXPECT_FALSE(Recipe::exclusionList("Sword"));

    const auto* swords = game::findRecipe("Swords");
    ASSERT_NE(swords, nullptr);
    Recipe recipe(swords->subType, 10);
    placeRecipe(recipe, *swords);
    // The materials and amounts are exactly the row's own, so it is the exclusion that prevents
    // the match.
    EXPECT_FALSE(recipe.matchesRecipe(*swords));
    // No other row of the template lists exactly these materials, so nothing matches.
    EXPECT_EQ(recipe.findMatchingRecipe(), nullptr);
    // Without a match the composition still gets a name, taken from its largest material.
    EXPECT_EQ(recipe.getGenericRecipe().name, "Wolf Sword");
}

// ---- Generic names ---------------------------------------------------------------------------

TEST_F(RecipeTest, GenericNameComesFromTheLargestMaterial) {
    struct Case {
        const char* templateName;
        std::vector<std::pair<const char*, int>> materials;
        const char* name;
        // True in the rows named by Whetstone, Dunmor Moss, Tuvale Twig or Kuftal Crystal; false
        // where a fang gives the name or nothing is placed.
        bool itemImage;
    };
    // With no material the template's own prefix is used: Iron for the Longsword, Ashe for the
    // Stave, none for the Ring. In the last row two Whetstones outweigh one Wolf Fang placed
    // earlier, so the order of placing decides ties only.
    const std::vector<Case> cases = {
        {"Longsword", {}, "Iron Longsword", false},
        {"Stave", {}, "Ashe Stave", false},
        {"Ring", {}, "Ring", false},
        {"Longsword", {{"Spider Fang", 2}}, "Spider Longsword", false},
        {"Longsword", {{"Whetstone", 1}}, "Sharp Longsword", true},
        {"Hood", {{"Dunmor Moss", 1}}, "Padded Hood", true},
        {"Stave", {{"Tuvale Twig", 2}, {"Spider Fang", 1}}, "Magical Stave", true},
        {"Stave", {{"Kuftal Crystal", 1}}, "Crystal Stave", true},
        // The first placed wins a tie.
        {"Sword", {{"Wolf Fang", 1}, {"Whetstone", 1}}, "Wolf Sword", false},
        {"Sword", {{"Wolf Fang", 1}, {"Whetstone", 2}}, "Sharp Sword", true},
    };
    for (const auto& c : cases) {
        Recipe recipe(c.templateName, 10);
        for (const auto& [material, units] : c.materials)
            place(recipe, material, units);
        const auto record = recipe.getGenericRecipe();
        EXPECT_EQ(record.name, c.name);
        EXPECT_EQ(record.itemImage, c.itemImage) << c.name;
    }
}

// What a free craft makes shows a picture of its own, not the default sack: the template's prefix with
// no material, or the largest material's, for one material of every family a player can hold.
TEST_F(RecipeTest, EveryGenericNameNamesAPictureTheCatalogueHolds) {
    // The empty pair stands for a craft without material. emplace keeps the first material of each
    // itemType and ignores later ones, so each family is tried once per template.
    std::map<std::string, std::string> oneOfEachFamily{{"", ""}};
    for (const auto& m : game::materialData())
        if (m.itemType != "Resource") oneOfEachFamily.emplace(m.itemType, m.name);
    for (const auto& tmpl : game::equipmentData()) {
        for (const auto& [family, material] : oneOfEachFamily) {
            Recipe recipe(tmpl.name, 10);
            // The empty name must not reach place, which asserts that every unit is accepted.
            if (!material.empty()) place(recipe, material, 1);
            game::EquipmentParams p;
            p.name = tmpl.name;
            p.subType = tmpl.name;
            p.genericRecipe = recipe.getGenericRecipe();
            // The picture's name is read from the finished item, so the check covers the path from
            // generic recipe to image as well as the catalogue entry.
            const game::Equipment item(p);
            EXPECT_NE(game::findAsset(item.image), nullptr) << item.name << ": " << item.image;
        }
    }
}

// ---- The template card -----------------------------------------------------------------------

TEST_F(RecipeTest, CardDataCutsTheNameAndFillsTheBarFromTheSkill) {
    // The record holds a Sword skill and none for Longsword, so the half-full bar below shows that
    // a Longsword reads the Sword skill.
    game::Crafter crafter(Json{{"class", "Blacksmithing"},
                               {"level", 12},
                               {"skills", {{"Sword", {{"level", 11}, {"exp", 600}, {"name", "Sword"}}}}}});
    const Recipe longsword("Longsword", 11);
    const auto data = longsword.cardData(&crafter);
    // Names are cut to six characters; "Sword" has five and stays whole further down.
    EXPECT_EQ(data.name, "Longsw");
    EXPECT_EQ(data.levelText, "Lv 11 ");
    EXPECT_FALSE(data.maxLevel);
    EXPECT_DOUBLE_EQ(data.expFraction, 0.5); // 600 of the 1200 from 11 to 12

    const Recipe sword("Sword", 29);
    // At level 29 the card reports the maximum and a full bar even without a crafter. Below the
    // maximum a null crafter is accepted too, but the bar stays empty, as the last check shows.
    const auto capped = sword.cardData(nullptr);
    EXPECT_EQ(capped.name, "Sword");
    EXPECT_TRUE(capped.maxLevel);
    EXPECT_DOUBLE_EQ(capped.expFraction, 1);

    EXPECT_DOUBLE_EQ(longsword.cardData(nullptr).expFraction, 0);
}

} // namespace
