/*
 * Checks how a Crafter grows, rolls, crafts and saves, on a model world whose clock and random
 * draws the tests control. A crafter is built from a Json record and given the world through
 * setWorld before its rules are used. Experience moves in two steps: getCraftExperience works out
 * the new crafter and skill state, then addExperience applies it and may unlock templates.
 * startCraft rolls quality, suffix and crit in that order, builds the item and fixes its end time.
 * storeItem hands the item to the player and craftComplete clears it, so they must run in that
 * order. The last test looks at crafter tools as items of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/ModelWorld.h"
#include "game/Records.h"
#include "game/content/RecipeData.h"
#include "game/content/SuffixData.h"
#include "game/economy/Crafter.h"
#include "game/economy/Equipment.h"
#include "game/economy/IAPItem.h"
#include "game/economy/Player.h"
#include "game/economy/Recipe.h"
#include "game/economy/Scroll.h"
#include "game/world/GameObject.h"

namespace {

using engine::Json;
using engine::Random;
using game::Crafter;
using game::CraftSpec;

using Strings = std::vector<std::string>;
using gametest::keysOf;

// A world of the model (level cap, dirty flag, notifications, player); every random draw is scripted.
class CrafterTest : public gametest::ScriptedModelTest {
protected:
    // A saved crafter of the specialty with the given skills {family, level, exp}.
    struct Skill {
        const char* family;
        int level;
        int64_t exp;
    };
    // Builds the record by hand, so a test can set crafter level, skill levels and leftover
    // experience independently, even to a skill above its own crafter or to values out of range.
    static Json saved(const std::string& specialty, int level, int64_t exp,
                      const std::vector<Skill>& skills) {
        Json record = {{"name", "Tom"}, {"id", 1}, {"level", level}, {"exp", exp}, {"class", specialty}};
        Json map = Json::object();
        // The family is both the key and the stored name: {"Sword", 2, 140} becomes the entry
        // "Sword" with level 2 and exp 140.
        for (const auto& s : skills)
            map[s.family] = {{"level", s.level}, {"exp", s.exp}, {"name", s.family}};
        record["skills"] = map;
        return record;
    }
    // Unlike saved(), this record holds no skills. The starting skills then take the crafter's own
    // level, so an Armorsmithing crafter hired at 2 has Gauntlets and Greaves at 2.
    static Json hired(const std::string& specialty, int level = 1) {
        return {{"id", 1}, {"name", "Tom"}, {"class", specialty}, {"level", level}};
    }

    // The draws of a craft that rolls no quality level, no suffix and no crit.
    static std::vector<Random::ScriptedDraw> plainCraftDraws() {
        // An entry is low bound, high bound and result; these stand for quality, suffix and crit
        // in that order. A 100 misses all three, so no draw for a tier, a row or a crit size
        // follows.
        return {{1, 100, 100}, {1, 100, 100}, {1, 100, 100}};
    }
};

// ---- Construction, skills and unlocks --------------------------------------------------------

TEST_F(CrafterTest, ANewCrafterStartsWithItsSpecialtysTwoFamilies) {
    struct Case {
        const char* specialty;
        Strings families;
        const char* resource;
    };
    for (const Case& c : {Case{"Blacksmithing", {"Sword", "Hammer"}, "Iron Ore"},
                          Case{"Woodworking", {"Stave", "Club"}, "Ashe Log"},
                          Case{"Armorsmithing", {"Gauntlets", "Greaves"}, "Iron Ore"},
                          Case{"Leatherworking", {"Gloves", "Boots"}, "Thick Hide"},
                          Case{"Clothworking", {"Mitts", "Shoes"}, "Thick Hide"}}) {
        // Only id and class are given, so the name, level, experience and recipe page checked
        // below are the defaults for missing keys.
        Crafter crafter(Json{{"id", 2}, {"class", c.specialty}});
        crafter.setWorld(&model.world);
        EXPECT_EQ(crafter.name, "Bear");
        EXPECT_EQ(crafter.type, "Crafter");
        EXPECT_EQ(crafter.id, 2);
        EXPECT_EQ(crafter.level, 1);
        EXPECT_EQ(crafter.exp, 0);
        EXPECT_EQ(crafter.image, "Crafters/Crafter.png");
        EXPECT_EQ(crafter.recipePage, 1);
        EXPECT_TRUE(crafter.iapItems.empty());
        EXPECT_TRUE(crafter.recipes.empty());
        EXPECT_FALSE(crafter.craftItem);
        EXPECT_EQ(crafter.templates, c.families) << c.specialty;
        ASSERT_EQ(crafter.skills.size(), 2u) << c.specialty;
        for (const auto& family : c.families) {
            EXPECT_EQ(crafter.getSkillLevel(family), 1) << family;
            EXPECT_EQ(crafter.skills.at(family).exp, 0);
            EXPECT_EQ(crafter.skills.at(family).name, family);
            EXPECT_TRUE(crafter.isRecipeUnlocked(family));
        }
        EXPECT_EQ(Crafter::getResourceType(c.specialty), c.resource);
        // The table lists four families although the crafter starts with two. The other two are
        // held back until crafter level 3.
        EXPECT_EQ(game::crafterSkills(c.specialty).size(), 4u);
    }
    // A specialty the tables do not know gives empty answers instead of an error.
    EXPECT_EQ(Crafter::getResourceType("Cooking"), "");
    EXPECT_TRUE(game::crafterSkills("Cooking").empty());
}

TEST_F(CrafterTest, ACrafterHiredAtLevelTwoHasBothSkillsAtTwo) {
    Crafter crafter(hired("Armorsmithing", 2));
    crafter.setWorld(&model.world);
    EXPECT_EQ(crafter.getSkillLevel("Gauntlets"), 2);
    EXPECT_EQ(crafter.getSkillLevel("Greaves"), 2);
    // 0 is the answer for a family the crafter has no skill in. It cannot be mistaken for a real
    // skill, since those start at 1.
    EXPECT_EQ(crafter.getSkillLevel("Helm"), 0);
    EXPECT_EQ(crafter.templates, (Strings{"Gauntlets", "Greaves"}));
}

TEST_F(CrafterTest, ReachingLevelThreeBringsTheLateFamilies) {
    // 250 + 100 = 350 experience is enough to take a level 2 crafter to 3, so a single craft
    // crosses the line at which the late families join.
    Crafter crafter(saved("Blacksmithing", 2, 250, {{"Sword", 2, 0}, {"Hammer", 2, 0}}));
    crafter.setWorld(&model.world);
    EXPECT_EQ(crafter.templates, (Strings{"Sword", "Hammer"}));
    const auto gained = crafter.getCraftExperience(100, "Sword");
    // specData carries the resulting level, not the number of levels gained. The crafter itself
    // changes only when addExperience is called with it.
    ASSERT_EQ(gained.specData.level, 3);
    crafter.addExperience(gained.skillData, gained.specData);
    EXPECT_EQ(crafter.level, 3);
    EXPECT_EQ(crafter.templates, (Strings{"Sword", "Hammer", "Dagger", "Axe"}));
    EXPECT_EQ(crafter.getSkillLevel("Dagger"), 3);
    EXPECT_EQ(crafter.getSkillLevel("Axe"), 3);
    EXPECT_EQ(crafter.skills.at("Axe").exp, 0);
}

TEST_F(CrafterTest, FurtherTemplatesUnlockBySkillAndLateFamiliesWaitAPass) {
    // Hired high: the starting skills unlock their upgrades; the late families come at level 3
    // and their upgrades need skill 10 and 20.
    Crafter crafter(hired("Blacksmithing", 25));
    crafter.setWorld(&model.world);
    // Sword and Hammer start at 25 like their crafter, enough for two upgrades each. Dagger and
    // Axe have only just joined at a low skill, so none of their upgrades is in the list yet.
    EXPECT_EQ(crafter.templates,
              (Strings{"Sword", "Hammer", "Longsword", "Broadsword", "Warhammer", "Mace", "Dagger", "Axe"}));
    // Writing the field unlocks nothing by itself; the addExtraTemplates pass does. Dagger 10 is
    // enough for Shiv but not for Dirk, which waits for 20, and Axe was not raised, so Battleaxe
    // stays locked.
    crafter.skills["Dagger"].level = 10;
    crafter.addExtraTemplates();
    EXPECT_TRUE(crafter.isRecipeUnlocked("Shiv"));
    EXPECT_FALSE(crafter.isRecipeUnlocked("Dirk"));
    EXPECT_FALSE(crafter.isRecipeUnlocked("Battleaxe"));
    // Nothing is ever taken away.
    crafter.skills["Dagger"].level = 1;
    // With Dagger back at 1, a list rebuilt from the skills alone would lose Shiv. The pass may
    // only add.
    crafter.addExtraTemplates();
    EXPECT_TRUE(crafter.isRecipeUnlocked("Shiv"));
}

TEST_F(CrafterTest, ARecordsSkillsAndTemplatesAreReadAsTheLevelsEarnThem) {
    Json record = saved("Woodworking", 4, 0, {{"Club", 9, 0}, {"Stave", 10, 0}, {"Buckler", 3, 0}});
    record["skills"]["Sword"] = {{"level", 20}, {"exp", 0}, {"name", "Sword"}};
    // The saved list is in another order and names two templates the skills do not earn. The
    // loaded one follows the specialty's own order, Stave before Club, drops Idol and Sword, and
    // gains Sceptre, which the record did not list.
    record["templates"] = Json::array({"Club", "Stave", "Idol", "Sword"});
    Crafter crafter(record);
    crafter.setWorld(&model.world);
    // Sword is no Woodworking family; Idol needs Trinket 20.
    EXPECT_EQ(crafter.getSkillLevel("Sword"), 0);
    EXPECT_EQ(crafter.templates, (Strings{"Stave", "Club", "Sceptre", "Buckler", "Trinket"}));
    // Trinket was missing from the record. A late family joins at skill 3, not at the crafter's
    // level, which is 4 here.
    EXPECT_EQ(crafter.getSkillLevel("Trinket"), 3);
    const Json again = crafter.getSaveData();
    // These are Stave, Club, Buckler and the added Trinket. The foreign Sword is not written back,
    // so one load and save removes it from the record for good.
    EXPECT_EQ(again["skills"].size(), 4u);
    EXPECT_FALSE(again["skills"].contains("Sword"));
}

TEST_F(CrafterTest, OutOfRangeLevelsInARecordAreHeldWithinTheTables) {
    // Covers both ends of the ranges: 500 and 99 come down to 29, -3 goes up to 1, and negative
    // experience becomes 0. The page below is held to 5 in the same way.
    Json record = saved("Blacksmithing", 500, -40, {{"Sword", 99, -1}, {"Hammer", -3, 5}});
    record["recipePage"] = 12;
    Crafter crafter(record);
    crafter.setWorld(&model.world);
    EXPECT_EQ(crafter.level, 29);
    EXPECT_EQ(crafter.exp, 0);
    EXPECT_EQ(crafter.getSkillLevel("Sword"), 29);
    EXPECT_EQ(crafter.skills.at("Sword").exp, 0);
    EXPECT_EQ(crafter.getSkillLevel("Hammer"), 1);
    EXPECT_EQ(crafter.recipePage, 5);
    // The experience rule and the forecast read the tables at these levels without overrunning.
    const auto gained = crafter.getCraftExperience(1e6, "Sword");
    // The forecast is asked before addExperience runs, because it works from the crafter's current
    // state.
    EXPECT_EQ(crafter.checkLevelUp(1e6, "Sword"), 29);
    crafter.addExperience(gained.skillData, gained.specData);
    EXPECT_EQ(crafter.level, 29);
}

// ---- Experience ------------------------------------------------------------------------------

struct ExpCase {
    const char* what;
    int level;
    int64_t exp;
    int skillLevel;
    int64_t skillExp;
    // The price of the crafted item. Rounded to a whole number, it is also the experience that
    // crafter and skill each receive.
    double cost;
    // The state after addExperience. Both experience values are what remains once a new level has
    // been paid for.
    int newLevel;
    int64_t newExp;
    int newSkillLevel;
    int64_t newSkillExp;
};

TEST_F(CrafterTest, TheCraftingExperienceRule) {
    // A level's price is taken from the experience, and one craft brings at most one level: 90 +
    // 500 = 590 pays 100 and leaves 490, although 350 already suffices at level 2. A skill may not
    // pass its crafter. Skill 2 with 140 + 20 therefore stops at its full 150, and skill 5 at 300.
    // Once 200 + 500 = 700 lifts the crafter to 6, the skill follows: 300 + 500 = 800 pays 300 and
    // leaves 500.
    const std::vector<ExpCase> cases = {
        {"first craft levels both", 1, 0, 1, 0, 100, 2, 0, 2, 0},
        {"90 + 500: one level, the rest carries", 1, 90, 1, 0, 500, 2, 490, 2, 400},
        {"a skill pinned at the crafter's level", 5, 100, 5, 200, 100, 5, 200, 5, 300},
        {"the pinned skill rises with the crafter", 5, 200, 5, 300, 500, 6, 0, 6, 500},
        {"skill held at 2 with exactly 150", 2, 10, 2, 140, 20, 2, 30, 2, 150},
        {"no level reached", 3, 0, 2, 0, 50, 3, 50, 2, 50},
        {"cost rounds half up", 1, 0, 1, 0, 99.5, 2, 0, 2, 0},
        {"at the cap nothing rises and experience goes", 29, 17000, 29, 8000, 20000, 29, 0, 29, 0},
        {"a skill reaches the cap under a capped crafter", 29, 0, 28, 7400, 100, 29, 0, 29, 500},
    };
    for (const auto& c : cases) {
        Crafter crafter(saved("Blacksmithing", c.level, c.exp, {{"Sword", c.skillLevel, c.skillExp}}));
        crafter.setWorld(&model.world);
        // The crafted template is Longsword, but the experience is credited to the family it
        // belongs to, Sword.
        const auto gained = crafter.getCraftExperience(c.cost, "Longsword");
        EXPECT_EQ(gained.skillData.type, "Sword") << c.what;
        crafter.addExperience(gained.skillData, gained.specData);
        EXPECT_EQ(crafter.level, c.newLevel) << c.what;
        EXPECT_EQ(crafter.exp, c.newExp) << c.what;
        EXPECT_EQ(crafter.getSkillLevel("Sword"), c.newSkillLevel) << c.what;
        EXPECT_EQ(crafter.skills.at("Sword").exp, c.newSkillExp) << c.what;
    }
}

// The craft result shows the rule's own answer: a level at the cap never comes out above it.
TEST_F(CrafterTest, TheRuleItselfHoldsLevelsAtTheCap) {
    struct Case {
        int level, skillLevel;
        int64_t exp, skillExp;
        int specOut, skillOut;
    };
    // In the first case both levels have enough experience to come out as 30 if nothing held them.
    // In the last one both start at 28: the crafter reaches 29 with this craft, which is what lets
    // the skill rise too.
    for (const Case& c : {Case{29, 29, 17999, 8999, 29, 29}, Case{29, 28, 0, 7400, 29, 29},
                          Case{28, 28, 15999, 7499, 29, 29}}) {
        Crafter crafter(saved("Blacksmithing", c.level, c.exp, {{"Sword", c.skillLevel, c.skillExp}}));
        crafter.setWorld(&model.world);
        const auto gained = crafter.getCraftExperience(500, "Sword");
        EXPECT_EQ(gained.specData.level, c.specOut) << c.level << "/" << c.skillLevel;
        EXPECT_EQ(gained.skillData.level, c.skillOut) << c.level << "/" << c.skillLevel;
        // Experience is dropped only for a level that was already 29 before the craft. A level
        // that has just arrived there keeps its remainder: skill 28 with 7400 + 500 = 7900 pays
        // 7000 and carries 900. That is why the checks look at the starting level.
        if (c.level == 29) {
            EXPECT_EQ(gained.specData.exp, 0);
        }
        if (c.skillLevel == 29) {
            EXPECT_EQ(gained.skillData.exp, 0);
        }
    }
}

TEST_F(CrafterTest, ExperienceForAFamilyTheCrafterLacksRaisesOnlyTheCrafter) {
    Crafter crafter(hired("Blacksmithing"));
    crafter.setWorld(&model.world);
    // Stave belongs to Woodworking, so there is no skill to credit and the type stays empty.
    // addExperience must accept that and still raise the crafter, who pays 100 of the 150 and
    // keeps 50.
    const auto gained = crafter.getCraftExperience(150, "Stave");
    EXPECT_EQ(gained.skillData.type, "");
    crafter.addExperience(gained.skillData, gained.specData);
    EXPECT_EQ(crafter.level, 2);
    EXPECT_EQ(crafter.exp, 50);
    EXPECT_EQ(crafter.getSkillLevel("Sword"), 1);
}

TEST_F(CrafterTest, AddingExperienceDoesNotMarkTheGameDirty) {
    Crafter crafter(hired("Blacksmithing"));
    crafter.setWorld(&model.world);
    // Cleared after the crafter is set up, so a set flag could only come from the two calls below.
    // Code that needs the new experience saved has to mark the game itself.
    model.game().saveDirty = false;
    const auto gained = crafter.getCraftExperience(100, "Sword");
    crafter.addExperience(gained.skillData, gained.specData);
    EXPECT_FALSE(model.game().saveDirty);
}

struct LevelUpCase {
    const char* what;
    int level;
    int64_t exp;
    int skillLevel;
    int64_t skillExp;
    double cost;
    // The item level the forecast gives, which must equal the skill level after the craft.
    int expected;
};

TEST_F(CrafterTest, TheItemLevelForecast) {
    // The skill's limit is the crafter's level after this craft, not before it. With both at 5,
    // 350 is more than the 300 the skill needs, but a crafter at 0 + 350 stays at 5 and holds it
    // back. At 400 + 350 = 750 the crafter passes 700 and both reach 6. Skill 3 needs 200, so 150
    // + 50 is just enough and 199 is one short.
    const std::vector<LevelUpCase> cases = {
        {"skill and crafter both rise", 1, 0, 1, 0, 100, 2},
        {"skill rises below the crafter's level", 5, 0, 3, 150, 50, 4},
        {"skill held at the crafter's level", 5, 0, 5, 0, 350, 5},
        {"skill held, but the crafter rises too", 5, 400, 5, 0, 350, 6},
        {"too little for the skill", 5, 600, 3, 0, 199, 3},
        {"at the cap the item stays at the skill's level", 29, 17999, 29, 8999, 5000, 29},
    };
    for (const auto& c : cases) {
        Crafter crafter(saved("Blacksmithing", c.level, c.exp, {{"Sword", c.skillLevel, c.skillExp}}));
        crafter.setWorld(&model.world);
        EXPECT_EQ(crafter.checkLevelUp(c.cost, "Sword"), c.expected) << c.what;
        // The forecast agrees with what the experience rule then does.
        const auto gained = crafter.getCraftExperience(c.cost, "Sword");
        crafter.addExperience(gained.skillData, gained.specData);
        EXPECT_EQ(crafter.getSkillLevel("Sword"), c.expected) << c.what;
    }
}

// ---- Quality and suffix rolls ----------------------------------------------------------------

struct HqCase {
    const char* what;
    int itemLevel;
    int crystals;
    bool tool;
    // The scripted draw from 1 to 100; a lower one is better.
    int r;
    int expected;
};

TEST_F(CrafterTest, QualityThresholdsFallThroughAndGrowWithCrystalsAndTools) {
    // The limit for +1 is 20, plus 10 per crystal and 10 for a tool: two crystals give 40, a tool
    // 30, five crystals and a tool 80. The limit for +5 starts at 1 and grows by 1 for the same
    // things, giving 3, 2 and 7. An item needs level 20 for +5 and level 15 for +4, and a draw
    // good enough for a barred step counts for the best one allowed, so r 1 at level 14 is +3.
    // Nine crystals still stop at 70, so 71 gives nothing.
    const std::vector<HqCase> cases = {
        {"level 4: r 12 is +2", 4, 0, false, 12, 2},
        {"level 4: r 1 falls through to +2", 4, 0, false, 1, 2},
        {"level 4: r 13 is +1", 4, 0, false, 13, 1},
        {"level 4: r 20 is +1", 4, 0, false, 20, 1},
        {"level 4: r 21 is nothing", 4, 0, false, 21, 0},
        {"level 20, two crystals: r 3 is +5", 20, 2, false, 3, 5},
        {"level 20, two crystals: r 4 is +4", 20, 2, false, 4, 4},
        {"level 20, two crystals: r 9 is +3", 20, 2, false, 9, 3},
        {"level 20, two crystals: r 40 is +1", 20, 2, false, 40, 1},
        {"level 20, two crystals: r 41 is nothing", 20, 2, false, 41, 0},
        {"a tool: +1 up to 30", 20, 0, true, 30, 1},
        {"a tool: +5 up to 2", 20, 0, true, 2, 5},
        {"a tool: nothing from 31", 20, 0, true, 31, 0},
        {"no tool: +5 only at 1", 20, 0, false, 2, 4},
        {"five crystals and a tool: +1 up to 80", 20, 5, true, 80, 1},
        {"five crystals and a tool: +5 up to 7", 20, 5, true, 7, 5},
        {"level 19 cannot be +5", 19, 5, true, 1, 4},
        {"level 14 cannot be +4", 14, 0, false, 1, 3},
        {"crystals past five count as five", 1, 9, false, 71, 0},
    };
    for (const auto& c : cases) {
        Crafter crafter(hired("Blacksmithing"));
        crafter.setWorld(&model.world);
        if (c.tool) crafter.addIapItem("Smithy Hammer");
        Random::script({{1, 100, c.r}});
        EXPECT_EQ(crafter.getHqLevel(c.itemLevel, c.crystals), c.expected) << c.what;
    }
}

TEST_F(CrafterTest, ToolsGiveOnePerOwnedTool) {
    Crafter crafter(hired("Blacksmithing"));
    crafter.setWorld(&model.world);
    EXPECT_DOUBLE_EQ(crafter.getCrafterItemMod(), 0);
    EXPECT_TRUE(crafter.addIapItem("Smithy Hammer"));
    EXPECT_DOUBLE_EQ(crafter.getCrafterItemMod(), 1);
    // Pushed straight into the list, past addIapItem, to get a name without a tool row. The sum
    // counts known tools and not list entries, so it stays at 1.
    crafter.iapItems.push_back("No Such Tool");
    EXPECT_DOUBLE_EQ(crafter.getCrafterItemMod(), 1);
}

TEST_F(CrafterTest, AToolIsBoughtOnceAndMarksTheGameDirty) {
    Crafter crafter(hired("Blacksmithing"));
    crafter.setWorld(&model.world);
    model.game().saveDirty = false;
    EXPECT_TRUE(crafter.addIapItem("Smithy Hammer"));
    EXPECT_TRUE(model.game().saveDirty);
    // Reset so that the next check sees only the second call. A refused purchase must return
    // false, add no duplicate and leave the flag alone.
    model.game().saveDirty = false;
    EXPECT_FALSE(crafter.addIapItem("Smithy Hammer"));
    EXPECT_FALSE(model.game().saveDirty);
    EXPECT_EQ(crafter.iapItems, (Strings{"Smithy Hammer"}));
}

struct SuffixCase {
    const char* what;
    int itemLevel;
    // The draws in the order getSuffix makes them, each as low bound, high bound and result.
    std::vector<Random::ScriptedDraw> draws;
    std::optional<int> suffixId;
};

TEST_F(CrafterTest, SuffixChanceTierByLevelAndRow) {
    // The first draw gives a suffix up to 10. Below item level 10 it is tier 1 without a further
    // question. From 10 to 19 a tier draw up to 70 means tier 1 and anything higher tier 2; from
    // 20 on the limits are 60 and 90, with tier 3 above them. The last draw picks a row inside the
    // tier, counting from 1, out of 7, 7 or 14. A row number is not an id: row 2 of tier 1 has id
    // 4.
    const std::vector<SuffixCase> cases = {
        {"r 11: none", 25, {{1, 100, 11}}, std::nullopt},
        {"level 9: tier 1 without a tier draw", 9, {{1, 100, 10}, {1, 7, 1}}, 1},
        {"level 9: the last tier-1 row", 9, {{1, 100, 1}, {1, 7, 7}}, 19},
        {"level 10: 70 is tier 1", 10, {{1, 100, 10}, {0, 100, 70}, {1, 7, 2}}, 4},
        {"level 19: 71 is tier 2", 19, {{1, 100, 10}, {0, 100, 71}, {1, 7, 2}}, 5},
        {"level 20: 60 is tier 1", 20, {{1, 100, 10}, {0, 100, 60}, {1, 7, 1}}, 1},
        {"level 20: 90 is tier 2", 20, {{1, 100, 10}, {0, 100, 90}, {1, 7, 7}}, 20},
        {"level 25: 91 is tier 3", 25, {{1, 100, 10}, {0, 100, 91}, {1, 14, 1}}, 3},
        {"level 25: the last tier-3 row", 25, {{1, 100, 5}, {0, 100, 100}, {1, 14, 14}}, 43},
    };
    Crafter crafter(hired("Blacksmithing"));
    crafter.setWorld(&model.world);
    for (const auto& c : cases) {
        Random::script(c.draws);
        const auto suffix = crafter.getSuffix(c.itemLevel);
        // A draw left over means getSuffix asked less often than the case expects, for example by
        // skipping the tier draw at level 10.
        EXPECT_EQ(Random::scriptRemaining(), 0u) << c.what;
        ASSERT_EQ(suffix.has_value(), c.suffixId.has_value()) << c.what;
        if (suffix) {
            EXPECT_EQ(suffix->id, *c.suffixId) << c.what;
            EXPECT_EQ(*suffix, *game::findSuffix(*c.suffixId)) << c.what;
        }
    }
}

// ---- Crafting --------------------------------------------------------------------------------

TEST_F(CrafterTest, StartCraftRollsInOrderAndBuildsTheItemAtOnce) {
    Crafter crafter(hired("Blacksmithing", 12));
    crafter.setWorld(&model.world);
    CraftSpec request = gametest::longswordCraft(12);
    model.game().saveDirty = false;
    // The order of the entries is part of the rule: a swapped pair of rolls would receive each
    // other's results. The tier, row and crit size draws exist only because the roll before them
    // succeeded. A crit draw of 35 still succeeds, while the 36 in the recipe test below does not.
    Random::script({
        {1, 100, 5},  // quality: +4 needs level 15, so +3
        {1, 100, 10}, // a suffix
        {0, 100, 80}, // of tier 2
        {1, 7, 2},    // its second row, "of Knowledge"
        {1, 100, 35}, // a crit
        {1, 5, 4},    // of 4
    });
    // Read before the craft starts, since the end time is counted from this second.
    const int64_t start = now();
    crafter.startCraft(request);

    // The rolls went into the caller's record.
    EXPECT_EQ(request.hqLv, 3);
    ASSERT_TRUE(request.suffix);
    EXPECT_EQ(request.suffix->name, "of Knowledge");

    ASSERT_TRUE(crafter.craftItem);
    const auto& item = *crafter.craftItem;
    EXPECT_EQ(item.name, "Iron Longsword");
    EXPECT_EQ(item.subType, "Longsword");
    EXPECT_EQ(item.level, 12);
    EXPECT_EQ(item.hqLv, 3);
    ASSERT_TRUE(item.suffix);
    EXPECT_EQ(item.suffix->id, 5);
    EXPECT_EQ(item.crit, 4);
    EXPECT_EQ(item.rarity, 2 + 2);
    EXPECT_EQ(item.cost, 390);
    EXPECT_FALSE(item.isNew);

    EXPECT_TRUE(crafter.hasCraft);
    EXPECT_EQ(crafter.craftTime, 1200);
    // The end is stored as a point in time and not as seconds left, so it stays right while the
    // game is closed.
    EXPECT_EQ(crafter.craftCompleteTime, start + 1200);
    EXPECT_TRUE(model.game().saveDirty);
    EXPECT_FALSE(crafter.isComplete());

    // One notification for the craft's end; its text is the notification service's.
    EXPECT_EQ(model.notifier.asked, (gametest::Asked{{"Crafting", 1200}}));
}

TEST_F(CrafterTest, ACraftIsCompleteOnlyAfterItsEndSecond) {
    Crafter crafter(hired("Blacksmithing"));
    crafter.setWorld(&model.world);
    CraftSpec request = gametest::longswordCraft(1, 300, 10);
    Random::script(plainCraftDraws());
    crafter.startCraft(request);
    const int64_t end = crafter.craftCompleteTime;
    // Moves exactly onto the end second to test the edge. The clock has to be past the end, so
    // this ten second craft counts as complete eleven seconds after its start.
    advanceSeconds(double(end - now()));
    ASSERT_EQ(now(), end);
    EXPECT_FALSE(crafter.isComplete());
    advanceSeconds(1);
    EXPECT_TRUE(crafter.isComplete());
}

TEST_F(CrafterTest, AHandledCraftGoesToThePlayerAndLeavesTheCrafterIdle) {
    Crafter crafter(hired("Blacksmithing"));
    crafter.setWorld(&model.world);
    // A craft of one second. Two seconds pass below, because the end second itself does not count
    // as complete.
    CraftSpec request = gametest::longswordCraft(1, 300, 1);
    Random::script(plainCraftDraws());
    crafter.startCraft(request);
    // Kept so the check after storeItem can compare pointers: the player receives the very object
    // the crafter made, not a copy.
    auto item = crafter.craftItem;
    advanceSeconds(2);
    ASSERT_TRUE(crafter.isComplete());

    const auto before = model.player().equipmentList.size();
    // Has to run before craftComplete, which drops the crafter's hold on the item.
    crafter.storeItem();
    ASSERT_EQ(model.player().equipmentList.size(), before + 1);
    EXPECT_EQ(model.player().equipmentList.back(), item);

    model.game().saveDirty = false;
    crafter.craftComplete();
    EXPECT_FALSE(crafter.craftItem);
    EXPECT_FALSE(crafter.hasCraft);
    EXPECT_FALSE(crafter.isComplete());
    EXPECT_FALSE(model.game().saveDirty);
    // An idle crafter writes neither key, so a later load cannot bring the handled craft back.
    EXPECT_FALSE(crafter.getSaveData().contains("craftItem"));
    EXPECT_FALSE(crafter.getSaveData().contains("craftCompleteTime"));
}

TEST_F(CrafterTest, ARecipeCraftTakesTheRecipeAndItsCrystals) {
    const auto* harpe = game::findRecipe("Harpe");
    ASSERT_NE(harpe, nullptr);
    Crafter crafter(saved("Blacksmithing", 26, 0, {{"Dagger", 26, 0}}));
    crafter.setWorld(&model.world);
    game::Recipe recipe("Dagger", 26, harpe, harpe->subType);
    // amounts runs parallel to materials, and units are added one at a time. The request below
    // copies cost, time and bonus stats from this recipe, so the recipe is filled first.
    for (std::size_t i = 0; i < harpe->materials.size(); ++i)
        for (int n = 0; n < harpe->amounts[i]; ++n)
            recipe.addMaterial(harpe->materials[i]);
    CraftSpec request;
    request.name = "Dagger";
    request.subType = harpe->subType;
    request.itemType = "Weapon";
    request.level = 26;
    request.cost = recipe.cost;
    request.time = recipe.time;
    request.bonusStats = recipe.bonusStats;
    // The recipe row decides what is made: the request is named Dagger, yet the finished item is
    // called Harpe.
    request.validRecipe = harpe;
    request.isNew = true;
    request.crystalAmnt = 3;
    // Three crystals: +1 up to 50.
    Random::script({{1, 100, 50}, {1, 100, 11}, {1, 100, 36}});
    crafter.startCraft(request);
    ASSERT_TRUE(crafter.craftItem);
    EXPECT_EQ(crafter.craftItem->name, "Harpe");
    EXPECT_EQ(crafter.craftItem->hqLv, 1);
    EXPECT_EQ(crafter.craftItem->validRecipe, harpe);
    EXPECT_EQ(crafter.craftTime, static_cast<int64_t>(recipe.time));
}

// ---- Recipes ---------------------------------------------------------------------------------

TEST_F(CrafterTest, LearningAScroll) {
    const game::Scroll harpe("Harpe");
    ASSERT_EQ(harpe.skillType, "Dagger");
    // The skill limit is inclusive: a Dagger skill equal to levelReq will do and one below will
    // not, though both crafters are level 26. The carpenter fails at level 29 because he has no
    // Dagger skill at all.
    Crafter expert(saved("Blacksmithing", 26, 0, {{"Dagger", harpe.levelReq, 0}}));
    expert.setWorld(&model.world);
    Crafter novice(saved("Blacksmithing", 26, 0, {{"Dagger", harpe.levelReq - 1, 0}}));
    novice.setWorld(&model.world);
    Crafter carpenter(hired("Woodworking", 29));
    carpenter.setWorld(&model.world);
    EXPECT_TRUE(expert.canLearnScroll(harpe));
    EXPECT_FALSE(novice.canLearnScroll(harpe));
    EXPECT_FALSE(carpenter.canLearnScroll(harpe));

    EXPECT_FALSE(expert.hasRecipes("Dirk"));
    expert.addRecipe(harpe);
    // The same scroll again, and then the same recipe as a table row, must add no duplicate
    // through either overload. The cast on the null selects the row overload, which ignores it.
    expert.addRecipe(harpe);
    expert.addRecipe(game::findRecipe("Harpe"));
    expert.addRecipe(static_cast<const game::RecipeRow*>(nullptr));
    // The key is the recipe's own template, Dirk, and not Dagger, the skill family that was needed
    // to learn it.
    EXPECT_EQ(expert.recipes, (std::map<std::string, Strings>{{"Dirk", {"Harpe"}}}));
    EXPECT_TRUE(expert.isRecipeKnown("Dirk", "Harpe"));
    EXPECT_FALSE(expert.isRecipeKnown("Shiv", "Harpe"));
    EXPECT_TRUE(expert.findRecipeScroll("Harpe"));
    EXPECT_FALSE(expert.findRecipeScroll("Cronus"));
    EXPECT_TRUE(expert.hasRecipes("Dirk"));
    // The same question was answered with true above. It is refused now because the recipe is
    // already known.
    EXPECT_FALSE(expert.canLearnScroll(harpe));
}

// ---- The save record -------------------------------------------------------------------------

TEST_F(CrafterTest, TheSaveRecordKeysInTheirOrder) {
    Crafter plain(hired("Blacksmithing"));
    plain.setWorld(&model.world);
    // mastery, iapItems, craftItem and craftCompleteTime are left out while there is nothing to
    // put in them, whereas recipes is written even when empty. The comparison covers the order of
    // the keys too.
    EXPECT_EQ(keysOf(plain.getSaveData()), (Strings{"name", "id", "level", "exp", "class", "recipePage",
                                                    "skills", "templates", "recipes"}));

    Json record = hired("Blacksmithing");
    record["mastery"] = "Master Smith";
    Crafter full(record);
    full.setWorld(&model.world);
    full.addIapItem("Smithy Hammer");
    full.addRecipe(game::findRecipe("Harpe"));
    CraftSpec request = gametest::longswordCraft(1);
    Random::script(plainCraftDraws());
    full.startCraft(request);
    // The optional keys appear at fixed places among the others, such as mastery right after
    // class, and not in the order in which the test set them.
    EXPECT_EQ(keysOf(full.getSaveData()),
              (Strings{"name", "id", "level", "exp", "class", "mastery", "recipePage", "skills", "templates",
                       "iapItems", "recipes", "craftItem", "craftCompleteTime"}));
}

TEST_F(CrafterTest, ASaveAndReloadMidCraftKeepsTheItemAndItsEndTime) {
    Json record = hired("Blacksmithing", 12);
    record["mastery"] = "Master Smith";
    Crafter crafter(record);
    crafter.setWorld(&model.world);
    crafter.addIapItem("Smithy Hammer");
    crafter.addRecipe(game::findRecipe("Harpe"));
    crafter.recipePage = 1;
    CraftSpec request = gametest::longswordCraft(12);
    // Picked so that quality, suffix and crit all hold something a reload could lose. The tier
    // draw of 100 means tier 2 here, as tier 3 needs item level 20.
    Random::script({{1, 100, 1}, {1, 100, 1}, {0, 100, 100}, {1, 7, 3}, {1, 100, 1}, {1, 5, 5}});
    crafter.startCraft(request);
    const Json saved = crafter.getSaveData();

    // Stands for time spent with the game closed. The craft takes 1200 seconds, so these 600 and
    // the 601 at the end make 1201, one past the end.
    advanceSeconds(600);
    // Nothing is rolled again.
    Random::script({});
    Crafter again(saved);
    again.setWorld(&model.world);
    ASSERT_TRUE(again.craftItem);
    EXPECT_TRUE(again.hasCraft);
    EXPECT_EQ(again.craftCompleteTime, crafter.craftCompleteTime);
    // Comparing the written text also catches a changed key order or a field that has no check of
    // its own here.
    EXPECT_EQ(engine::dumpJson(again.craftItem->getSaveData()),
              engine::dumpJson(crafter.craftItem->getSaveData()));
    EXPECT_EQ(again.craftItem->hqLv, crafter.craftItem->hqLv);
    EXPECT_EQ(again.craftItem->suffix, crafter.craftItem->suffix);
    EXPECT_EQ(again.craftItem->crit, 5);
    EXPECT_FALSE(again.isComplete());
    EXPECT_EQ(again.name, "Tom");
    EXPECT_EQ(again.id, 1);
    EXPECT_EQ(again.level, 12);
    EXPECT_EQ(again.mastery, "Master Smith");
    EXPECT_EQ(again.iapItems, (Strings{"Smithy Hammer"}));
    EXPECT_EQ(again.recipes, crafter.recipes);
    EXPECT_EQ(again.templates, crafter.templates);
    // Loading and saving without playing must reproduce the record exactly, or it would drift a
    // little with every session.
    EXPECT_EQ(engine::dumpJson(again.getSaveData()), engine::dumpJson(saved));

    advanceSeconds(601);
    EXPECT_TRUE(again.isComplete());
}

TEST_F(CrafterTest, ARecordDropsWhatTheTablesNoLongerHold) {
    Json record = hired("Blacksmithing");
    record["recipes"] = {{"Dirk", {"Harpe", "No Such Recipe"}}, {"Sword", {"Cronus"}}};
    // The same tool twice must load as one, in line with the rule that a tool is bought only once.
    record["iapItems"] = Json::array({"Smithy Hammer", "Smithy Hammer"});
    record["craftItem"] = {{"name", "Old Thing"}, {"subType", "No Such Template"}, {"type", "Equipment"}};
    // An end time long past. Without an item it has to be ignored, or the crafter would report a
    // finished craft with nothing to hand over.
    record["craftCompleteTime"] = 5;
    Crafter crafter(record);
    crafter.setWorld(&model.world);
    // A recipe is filed under its own template, whatever key held it.
    EXPECT_EQ(crafter.recipes, (std::map<std::string, Strings>{{"Dirk", {"Harpe", "Cronus"}}}));
    EXPECT_EQ(crafter.iapItems, (Strings{"Smithy Hammer"}));
    EXPECT_FALSE(crafter.craftItem);
    EXPECT_FALSE(crafter.hasCraft);
    EXPECT_FALSE(crafter.isComplete());
}

TEST_F(CrafterTest, ACrafterWithoutToolsSavesNoToolList) {
    Crafter crafter(hired("Clothworking"));
    crafter.setWorld(&model.world);
    const Json record = crafter.getSaveData();
    EXPECT_FALSE(record.contains("iapItems"));
    EXPECT_FALSE(record.contains("mastery"));
    // The missing keys must read back as no tools and no mastery, so that leaving them out loses
    // nothing.
    Crafter again(record);
    again.setWorld(&model.world);
    EXPECT_TRUE(again.iapItems.empty());
    EXPECT_FALSE(again.mastery);
}

} // namespace

namespace {

// ---- Crafter tools as items ------------------------------------------------------------------

TEST(IAPItem, AToolTakesItsRowAndRarityFour) {
    // The record holds nothing but the name, so effect and description have to come from the
    // tool's row.
    const game::IAPItem tool(Json{{"name", "Golden Needle"}});
    EXPECT_EQ(tool.name, "Golden Needle");
    EXPECT_EQ(tool.rarity, 4);
    EXPECT_EQ(tool.type, "");
    EXPECT_EQ(tool.effect.qualityChance, 10);
    EXPECT_EQ(tool.desc, "Item Quality Chance +10%");
    EXPECT_EQ(tool.image, "Equipment/IAP Items/Golden Needle.png");

    // Built from a plain string this time. An unknown name gives an object with no effect and an
    // empty description instead of an error.
    const game::IAPItem unknown("No Such Tool");
    EXPECT_EQ(unknown.effect.qualityChance, 0);
    EXPECT_EQ(unknown.desc, "");
}

} // namespace
