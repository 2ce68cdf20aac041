/*
 * Checks how Equipment items are built, priced, saved and rebuilt. An item is constructed from
 * crafting parameters or from a JSON record, and its stats, rarity, sell value, skill and picture
 * are compared with literal numbers or with values worked out from the game tables. Random draws
 * are shared static state: a test scripts the crit draws before it constructs a new weapon, and
 * the fixture checks at the end that the script was used up. Many tests finish by passing the item
 * to a helper that saves, rebuilds and saves it again, so rules about new items and rules about
 * loaded ones are checked together.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Console.h"
#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/base/GlobalLoggers.h"
#include "game/content/EquipmentData.h"
#include "game/content/FormulaData.h"
#include "game/content/MaterialData.h"
#include "game/content/RecipeData.h"
#include "game/content/SuffixData.h"
#include "game/economy/Equipment.h"

namespace {

using engine::Json;
using engine::Random;
using game::Equipment;
using game::EquipmentParams;
using game::StatMap;

// Every test states the draws it expects; a draw it does not expect throws.
class EquipmentTest : public testing::Test {
protected:
    // Starts from an empty script, so a test that builds a new weapon has to script its crit draws
    // before the constructor runs.
    void SetUp() override { Random::script({}); }
    // The leftover count has to be read before the script is cleared, or a draw that was scripted
    // but not made would go unnoticed.
    void TearDown() override {
        EXPECT_EQ(Random::scriptRemaining(), 0u) << "a scripted draw was not made";
        Random::clearScript();
    }

    // The crit draws of a new weapon: r, and the value when r is 35 or less.
    static void scriptCrit(int r, int value = 0) {
        // The second draw is scripted just for a hit, because a miss makes one draw alone. With r
        // = 35 the script holds two entries, with r = 36 one. The default value 0 lies outside 1
        // to 5, so a caller scripting a hit passes a value of its own.
        if (r <= Equipment::CRIT_CHANCE)
            Random::script({{1, 100, r}, {1, 5, value}});
        else
            Random::script({{1, 100, r}});
    }

    // A craft as the crafter hands it over, generic unless a recipe is given.
    static EquipmentParams craft(const std::string& templateName, int level, int hqLv,
                                 std::optional<int> suffixId = {}, StatMap bonus = {}, int64_t cost = 0,
                                 const game::RecipeRow* recipe = nullptr) {
        EquipmentParams p;
        p.name = templateName;
        p.subType = templateName;
        p.level = level;
        p.hqLv = hqLv;
        // The id has to be one the suffix table holds, because the lookup result is dereferenced
        // directly.
        if (suffixId) p.suffix = *game::findSuffix(*suffixId);
        p.bonusStats = bonus;
        p.cost = cost;
        p.isNew = true;
        // Exactly one of validRecipe and genericRecipe is set. Without a recipe the item gets its
        // prefixed name, so Sword becomes "Iron Sword", while a template without a prefix, such as
        // Ring, keeps its bare name.
        if (recipe) {
            p.validRecipe = recipe;
        } else {
            const auto prefix = Equipment::genericPrefixOf(templateName);
            p.genericRecipe =
                game::GenericRecipeRecord{prefix ? *prefix + " " + templateName : templateName, false};
        }
        return p;
    }

    // Comparing records as text makes key order and number formatting count, not just the values.
    static std::string dump(const Json& j) { return engine::dumpJson(j); }

    // Rebuilt from its record, the item writes the same record, and no draw is made.
    static void expectStableRecord(const Equipment& item) {
        const Json record = item.getSaveData();
        // A rebuild that rolled crit again would throw here instead of quietly giving the weapon
        // another value.
        Random::script({});
        Equipment again(record);
        EXPECT_EQ(dump(again.getSaveData()), dump(record));
        // Base stats, sell value and picture are not keys of the record, so equal text says
        // nothing about them. They have to come out the same when worked out again from the
        // template, level, quality and suffix.
        EXPECT_EQ(again.atk, item.atk);
        EXPECT_EQ(again.matk, item.matk);
        EXPECT_EQ(again.spd, item.spd);
        EXPECT_EQ(again.def, item.def);
        EXPECT_EQ(again.mdef, item.mdef);
        EXPECT_EQ(again.resist, item.resist);
        EXPECT_EQ(again.deflect, item.deflect);
        EXPECT_EQ(again.sellValue, item.sellValue);
        EXPECT_EQ(again.rarity, item.rarity);
        EXPECT_EQ(again.image, item.image);
        // And once more from the copy.
        EXPECT_EQ(dump(Equipment(again.getSaveData()).getSaveData()), dump(record));
    }
};

// ---- The stat, rarity and sell table -------------------------------------------------------

struct StatCase {
    const char* what;
    const char* templateName;
    int level;
    int hqLv;
    std::optional<int> suffix;
    StatMap bonus;
    int64_t cost;
    // Just the keys listed here are compared, so an empty map skips the base stat check for that
    // case.
    std::map<std::string, int> base; // base stats expected
    // Compared as a whole map, so an unexpected extra bonus fails the case too.
    StatMap bonusAfter;              // bonus stats expected
    int rarityStep;                  // over the template's rarity
    // Cost times a sum of shares, rounded: 1.25, plus a share for the quality level, plus 0.2 per
    // suffix tier for tiers 1 to 3. Cost 100 at hq1 with a tier-2 suffix gives 100 x (1.25 + 0.1 +
    // 0.4) = 175.
    int64_t sell;
};

// The bonus is summed with the suffix first and raised by quality afterwards. At hq1 that is
// ceil(sum x 1.05) + 1: a bonus of 2 and a suffix of 5 give 7.35, then 8, then 9. At hq0 the sum
// is rounded with halves going up, so 2.5 becomes 3 and -5.5 becomes -5.
TEST_F(EquipmentTest, StatsRarityAndSellValue) {
    const std::vector<StatCase> cases = {
        {"Sword L1", "Sword", 1, 0, {}, {}, 0, {{"atk", 17}, {"matk", 9}, {"spd", 14}}, {}, 0, 0},
        {"Sword L10 hq2", "Sword", 10, 2, {}, {}, 0, {{"atk", 28}, {"matk", 15}, {"spd", 25}}, {}, 1, 0},
        {"Sword L10 hq3", "Sword", 10, 3, {}, {}, 0, {{"atk", 30}, {"matk", 16}, {"spd", 27}}, {}, 1, 0},
        {"Longsword L1", "Longsword", 1, 0, {}, {}, 0, {{"atk", 20}}, {}, 0, 0},
        {"Ring L10", "Ring", 10, 0, {}, {}, 0, {{"mdef", 18}, {"resist", 9}}, {}, 0, 0},
        {"Ring L10 hq5: resist untouched", "Ring", 10, 5, {}, {}, 0, {{"mdef", 24}, {"resist", 9}}, {}, 1, 0},
        {"3.9 at hq1", "Sword", 1, 1, {}, {{"matk", 3.9}}, 0, {}, {{"matk", 6}}, 1, 0},
        {"3.9 at hq0 rounds half up", "Sword", 1, 0, {}, {{"matk", 3.9}}, 0, {}, {{"matk", 4}}, 0, 0},
        {"2.5 at hq0 rounds up", "Sword", 1, 0, {}, {{"crit", 2.5}}, 0, {}, {{"crit", 3}}, 0, 0},
        {"-30 at hq1 stays -30", "Sword", 1, 1, {}, {{"hp", -30}}, 0, {}, {{"hp", -30}}, 1, 0},
        {"-5.5 at hq0 rounds toward the larger",
         "Sword",
         1,
         0,
         {},
         {{"hp", -5.5}},
         0,
         {},
         {{"hp", -5}},
         0,
         0},
        {"-10 at hq5", "Sword", 1, 5, {}, {{"def", -10}}, 0, {}, {{"def", -9}}, 1, 0},
        {"cost 300 plain", "Sword", 1, 0, {}, {}, 300, {}, {}, 0, 375},
        {"cost 300 hq3 tier-2 suffix", "Sword", 1, 3, 2, {}, 300, {}, {{"atk", 8}}, 2, 615},
        {"suffix joins the bonus, hq raises both",
         "Sword",
         1,
         1,
         2,
         {{"atk", 2}},
         100,
         {},
         {{"atk", 9}},
         2,
         175},
        {"tier-1 suffix", "Sword", 1, 0, 16, {}, 100, {}, {{"hp", 5}}, 1, 145},
        {"tier-3 percentage suffix", "Sword", 1, 0, 31, {}, 100, {}, {{"atkPct", 5}}, 1, 185},
        {"percentage suffix raised by hq2", "Sword", 1, 2, 31, {}, 100, {}, {{"atkPct", 7}}, 2, 210},
        {"a never-rolled tier sells for nothing extra",
         "Sword",
         1,
         0,
         22,
         {},
         100,
         {},
         {{"atk", 10}, {"matk", 10}},
         1,
         125},
        {"hq1 sell bonus", "Sword", 1, 1, {}, {}, 101, {}, {}, 1, 136},
        {"hq5 sell bonus", "Sword", 1, 5, {}, {}, 100, {}, {}, 1, 205},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A draw of 100 misses, so the weapons in the table carry no crit and need no second draw.
        scriptCrit(100);
        Equipment item(craft(c.templateName, c.level, c.hqLv, c.suffix, c.bonus, c.cost));
        const auto* row = game::findEquipment(c.templateName);
        ASSERT_TRUE(row);
        const std::map<std::string, int> stats{
            {"atk", item.atk},   {"matk", item.matk},     {"spd", item.spd},        {"def", item.def},
            {"mdef", item.mdef}, {"resist", item.resist}, {"deflect", item.deflect}};
        for (const auto& [key, value] : c.base)
            EXPECT_EQ(stats.at(key), value) << key;
        EXPECT_EQ(item.bonusStats, c.bonusAfter);
        // The step is one for a quality level above 0, whichever level it is, and one more for a
        // suffix. An hq5 item without a suffix therefore rises by one, just like hq1.
        EXPECT_EQ(item.rarity, row->rarity + c.rarityStep);
        EXPECT_EQ(item.sellValue, c.sell);
        EXPECT_EQ(item.getSellValue(), c.sell);
        // The constructor clears the flag once the one-time bonuses are applied, so the saved
        // record does not describe a new item.
        EXPECT_FALSE(item.isNew);
        expectStableRecord(item);
    }
}

// Items are built at level 7 and hq2, so the expected values can be computed from the formula row.
// The Sword case checks slot and type alone, as weapon stats are covered by the table test.
TEST_F(EquipmentTest, SlotDecidesWhichBaseStatsAnItemHas) {
    struct Case {
        const char* templateName;
        const char* baseType;
        int slot;
    };
    for (const Case c : {Case{"Sword", "Weapon", 1}, Case{"Helm", "Armor", 2}, Case{"Robe", "Armor", 3},
                         Case{"Buckler", "Offhand", 4}, Case{"Trinket", "Offhand", 4},
                         Case{"Gloves", "Armor", 5}, Case{"Boots", "Armor", 6}}) {
        SCOPED_TRACE(c.templateName);
        // Armor and offhand items make no draw, so scripting one for them would leave it unused.
        if (std::string(c.baseType) == "Weapon") scriptCrit(90);
        Equipment item(craft(c.templateName, 7, 2));
        const auto* f = game::findFormula(c.templateName);
        ASSERT_TRUE(f);
        EXPECT_EQ(item.baseType, c.baseType);
        EXPECT_EQ(item.getSlotID(), c.slot);
        EXPECT_TRUE(item.checkSlotType(item.itemType));
        // Quality raises the per-level part and not the starting value. With s = 10 and plv = 0.5,
        // the level part 3.5 x 1.1 is 3.85, the sum 13.85 rounds up to 14, and the flat 1 of hq2
        // makes 15.
        auto q = [&](double s, double plv) { return static_cast<int>(std::ceil(s + (7 * plv) * 1.1)) + 1; };
        const std::string family = item.subParent;
        if (item.baseType == "Armor") {
            EXPECT_EQ(item.def, q(f->def, f->defPlv));
            EXPECT_EQ(item.mdef, q(f->mdef, f->mdefPlv));
            EXPECT_EQ(item.spd, q(f->spd, f->spdPlv));
            EXPECT_EQ(item.atk, 0);
        } else if (family == "Buckler") {
            EXPECT_EQ(item.def, q(f->def, f->defPlv));
            // Deflect takes no quality factor and no flat addition; it is rounded with halves
            // going up. Resist on the other offhand items follows the same rule.
            EXPECT_EQ(item.deflect, static_cast<int>(std::floor(f->deflect + 7 * f->deflectPlv + 0.5)));
            EXPECT_EQ(item.mdef, 0);
            EXPECT_EQ(item.resist, 0);
        } else if (item.baseType == "Offhand") {
            EXPECT_EQ(item.mdef, q(f->mdef, f->mdefPlv));
            EXPECT_EQ(item.resist, static_cast<int>(std::floor(f->resist + 7 * f->resistPlv + 0.5)));
            EXPECT_EQ(item.def, 0);
        }
        if (item.baseType != "Weapon") {
            EXPECT_FALSE(item.crit);
        }
    }
}

// ---- Crit ----------------------------------------------------------------------------------

TEST_F(EquipmentTest, NewWeaponsRollCritOnceAndKeepIt) {
    // The cases sit on both sides of the limit: 35 still hits and 36 misses. They also cover both
    // ends of the value range, 1 and 5.
    struct Case {
        int r;
        int value;
        std::optional<int> crit;
    };
    for (const Case c : {Case{1, 5, 5}, Case{35, 1, 1}, Case{36, 0, {}}, Case{100, 0, {}}}) {
        SCOPED_TRACE(c.r);
        scriptCrit(c.r, c.value);
        Equipment sword(craft("Sword", 3, 0));
        EXPECT_EQ(sword.crit, c.crit);
        // Checked before expectStableRecord sets a script of its own, so the count still belongs
        // to this construction.
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        expectStableRecord(sword);
        Equipment rebuilt(sword.getSaveData());
        EXPECT_EQ(rebuilt.crit, c.crit);
        // A weapon without crit leaves the key out of its record instead of writing null or 0.
        EXPECT_EQ(rebuilt.getSaveData().contains("crit"), c.crit.has_value());
    }
}

TEST_F(EquipmentTest, ArmourAndPreviewsDrawNothing) {
    Equipment helm(craft("Helm", 3, 1)); // the empty script throws on any draw
    EXPECT_FALSE(helm.crit);
    // A preview does not set isNew, so even a weapon rolls no crit, and the rarity given is taken
    // as it is.
    EquipmentParams preview;
    preview.name = "Sword";
    preview.level = 4;
    preview.rarity = 2;
    Equipment bare(preview);
    EXPECT_FALSE(bare.crit);
    EXPECT_EQ(bare.rarity, 2);
    EXPECT_EQ(bare.name, "Sword");
    EXPECT_EQ(bare.cost, 0);
}

// getStats reads level and quality from the item but crit from its parameters. The bonus here is
// already (1 + 5) x 1.1 = 6.6, then 7, then 8; applying suffix and quality a second time would
// turn that 8 into 16.
TEST_F(EquipmentTest, GetStatsAgainForANewLevelLeavesBonusAndSetsCritFromItsParams) {
    scriptCrit(10, 4);
    Equipment sword(craft("Sword", 1, 2, 2, {{"atk", 1}}));
    const StatMap bonus = sword.bonusStats;
    sword.level = 10;
    EquipmentParams withCrit;
    withCrit.crit = 2;
    sword.getStats(withCrit);
    EXPECT_EQ(sword.atk, 28);
    EXPECT_EQ(sword.bonusStats, bonus) << "suffix and quality are not applied twice";
    EXPECT_EQ(sword.crit, 2);
    sword.getStats(EquipmentParams{});
    EXPECT_FALSE(sword.crit) << "a call without crit clears it";
}

// ---- Records -------------------------------------------------------------------------------

TEST_F(EquipmentTest, RecordKeysInTheirFixedOrder) {
    scriptCrit(20, 3);
    Equipment sword(craft("Sword", 10, 3, 2, {{"matk", 3.9}}, 300));
    // The suffix keeps its own value of 5, while bonusStats holds 8 with suffix and quality
    // already in it, so a loader must not add the suffix again. The item has no skill, which is
    // written as false, and the false itemImage flag of genericRecipe is left out.
    EXPECT_EQ(dump(sword.getSaveData()),
              R"({"name":"Iron Sword","level":10,"subType":"Sword","cost":300,"rarity":3,)"
              R"("bonusStats":{"atk":8,"matk":7},"crit":3,"skill":false,"hqLv":3,)"
              R"("suffix":{"name":"of Might","id":2,"tier":2,"stats":{"atk":5}},"isNew":false,)"
              R"("genericRecipe":{"name":"Iron Sword"},"type":"Equipment"})");
}

TEST_F(EquipmentTest, OptionalKeysAreLeftOutWhenAbsent) {
    Equipment helm(craft("Helm", 2, 0));
    const Json record = helm.getSaveData();
    EXPECT_FALSE(record.contains("crit"));
    EXPECT_FALSE(record.contains("suffix"));
    // Unlike crit and suffix, a skill the item does not have is still written, as false.
    EXPECT_EQ(record["skill"], false);
    EXPECT_EQ(record["isNew"], false);
    EXPECT_EQ(record["type"], "Equipment");
}

TEST_F(EquipmentTest, SavedRecordNeverReappliesItsBonuses) {
    // A record as an older save wrote it, even one that still says isNew.
    const Json record =
        Json::parse(R"({"name":"Iron Sword","level":10,"subType":"Sword","cost":300,"rarity":3,
        "bonusStats":{"atk":8,"matk":7},"crit":3,"skill":false,"hqLv":3,
        "suffix":{"name":"of Might","id":2,"tier":2,"stats":{"atk":5}},"isNew":true,
        "genericRecipe":{"name":"Iron Sword"},"type":"Equipment"})");
    // Constructed under the empty script, so a crit roll caused by the saved isNew flag would
    // throw.
    Equipment item(record);
    EXPECT_EQ(item.bonusStats, (StatMap{{"atk", 8}, {"matk", 7}}));
    EXPECT_EQ(item.crit, 3);
    // Neither value is in the record. Attack is recomputed from level 10 at hq3, and the sell
    // value is 300 x 2.05 = 615.
    EXPECT_EQ(item.atk, 30);
    EXPECT_EQ(item.sellValue, 615);
    EXPECT_EQ(item.getSaveData()["isNew"], false);
}

TEST_F(EquipmentTest, SavedStatsOutOfRangeAreHeldInRangeAndSaveAsWholeNumbers) {
    // A saved stat past the int64 range once made the next save's whole-number write undefined.
    const struct {
        // Kept as JSON text so that the parser meets the number as a save would hold it, including
        // one too large for int64_t.
        const char* value;
        // The limit is one million in either direction; 999999 lies just inside and passes
        // unchanged.
        double kept;
    } cases[] = {{"18446744073709551615", 1e6}, {"1e300", 1e6}, {"-1e300", -1e6}, {"999999", 999999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Json record =
            Json::parse(std::string(R"({"name":"Iron Sword","level":10,"subType":"Sword",)") +
                        R"("cost":300,"rarity":3,"bonusStats":{"atk":)" + c.value +
                        R"(},"suffix":{"name":"of Might","id":2,"tier":2,"stats":{"atk":)" + c.value + "}}}");
        Equipment item(record);
        EXPECT_EQ(item.bonusStats.at("atk"), c.kept);
        ASSERT_TRUE(item.suffix);
        // The stats inside the suffix are saved as well, so they are held to the same limits as
        // bonusStats.
        EXPECT_EQ(item.suffix->stats.at("atk"), c.kept);
        const Json saved = item.getSaveData();
        EXPECT_EQ(saved["bonusStats"]["atk"].get<int64_t>(), int64_t(c.kept));
    }
}

TEST_F(EquipmentTest, GenericRarityIsRecomputedOnRebuildOthersKeepTheirs) {
    // A generic Longsword with a quality level and a suffix: template rarity plus 2.
    scriptCrit(99);
    Equipment longsword(craft("Longsword", 5, 1, 7));
    EXPECT_EQ(longsword.rarity, game::findEquipment("Longsword")->rarity + 2);
    expectStableRecord(longsword);

    // A saved rarity that disagrees is recomputed for a generic name...
    Json record = longsword.getSaveData();
    record["rarity"] = 1;
    EXPECT_EQ(Equipment(record).rarity, longsword.rarity);
    // ...and kept for any other item.
    record.erase("genericRecipe");
    // The new name is neither generic nor a recipe's, so the table gives nothing to recompute from
    // and the saved rarity stands.
    record["name"] = "Some Old Name";
    EXPECT_EQ(Equipment(record).rarity, 1);
}

// A record that cannot be used yields a null pointer and one warning, which reaches both the
// console and the warning logger. A valid record at the end shows that fromRecord otherwise
// returns a working item.
TEST_F(EquipmentTest, UnknownRowsInARecordAreSkippedWithAWarning) {
    struct Case {
        const char* record;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {R"({"name":"Vorpal Thing","subType":"Vorpal","level":3,"type":"Equipment"})", "unknown template"},
        {R"({"name":"Nameless","type":"Equipment"})", "unknown template"},
        {R"("Empty")", "not a record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // Capture and loggers are created afresh for each case, so the count of one event below
        // belongs to that record alone.
        engine::ConsoleCapture console;
        game::GlobalLoggers loggers;
        EXPECT_EQ(Equipment::fromRecord(Json::parse(c.record)), nullptr);
        EXPECT_TRUE(console.contains(c.warning));
        const auto events = loggers.warnLogger.getEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_NE(events[0].event.find(c.warning), std::string::npos);
        // Constructing it directly does not crash either.
        Equipment direct(Json::parse(c.record));
        EXPECT_EQ(direct.atk, 0);
    }
    scriptCrit(90);
    Equipment sword(craft("Sword", 2, 0));
    auto rebuilt = Equipment::fromRecord(sword.getSaveData());
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(dump(rebuilt->getSaveData()), dump(sword.getSaveData()));
}

TEST_F(EquipmentTest, DamagedFieldsReadAsAbsent) {
    const Json record = Json::parse(R"({"name":"Iron Helm","level":"ten","subType":"Helm","cost":null,
        "rarity":2,"bonusStats":[1,2],"crit":"x","skill":{"a":1},"hqLv":9,"suffix":"of Might",
        "genericRecipe":7,"type":"Equipment"})");
    // Fields of the wrong type fall back one by one, leaving the rest of the record usable: the
    // text level becomes 1, the null cost 0 and the array of bonuses an empty map.
    Equipment helm(record);
    EXPECT_EQ(helm.level, 1);
    EXPECT_EQ(helm.cost, 0);
    EXPECT_TRUE(helm.bonusStats.empty());
    EXPECT_FALSE(helm.skill);
    EXPECT_EQ(helm.hqLv, Equipment::MAX_HQ_LEVEL) << "clamped to the table";
    EXPECT_FALSE(helm.suffix);
    EXPECT_FALSE(helm.genericRecipe);
    // What is compared is the record the repaired item writes, not the damaged input, so one load
    // is enough to reach a stable form.
    expectStableRecord(helm);
}

// ---- Recipes, starting gear, skills --------------------------------------------------------

TEST_F(EquipmentTest, RecipeCraftTakesNameRarityBonusAndSkill) {
    const auto* harpe = game::findRecipe("Harpe");
    ASSERT_TRUE(harpe);
    // 35 is the highest draw that still hits, so the second draw is made and gives the crit of 2
    // checked below.
    scriptCrit(35, 2);
    Equipment item(craft("Dirk", 26, 1, 1, {{"atk", 1.5}}, 2000, harpe));
    EXPECT_EQ(item.name, "Harpe");
    EXPECT_EQ(item.subType, "Dirk");
    EXPECT_EQ(item.subParent, "Dagger");
    EXPECT_EQ(item.rarity, 5 + 2);
    // ceil((1.5 + 5 + 3) x 1.05) + 1 and ceil(9 x 1.05) + 1
    EXPECT_EQ(item.bonusStats, (StatMap{{"atk", 11}, {"spd", 11}}));
    ASSERT_TRUE(item.skill);
    EXPECT_EQ(*item.skill, (game::ItemSkill{"Quick Strike", 2, false}));
    // baseCost comes from the recipe, while the sell value is worked out from the 2000 that was
    // passed in.
    EXPECT_EQ(item.baseCost, 2200);
    EXPECT_EQ(item.sellValue, 3100) << "2000 x (1.25 + 0.1 + 0.2), from the request's cost";
    EXPECT_EQ(item.validRecipe, harpe);
    EXPECT_TRUE(item.isRecipeItem());
    EXPECT_EQ(item.crit, 2);
    // The picture is looked up under the recipe's name, with the picture of the Dirk template as
    // the fallback.
    EXPECT_EQ(item.image, "Equipment/Weapon/Dagger/Harpe.png");
    EXPECT_EQ(item.failoverImages, (std::vector<std::string>{"Equipment/Weapon/Dagger/Dirk.png"}));
    EXPECT_EQ(dump(item.getSaveData()["skill"]), R"(["Quick Strike",2,false])");
    expectStableRecord(item);
    Equipment rebuilt(item.getSaveData());
    EXPECT_FALSE(rebuilt.validRecipe) << "the recipe reference is not saved";
    // The saved 7 already holds the steps for quality and suffix; adding them again on load would
    // give 9.
    EXPECT_EQ(rebuilt.rarity, 7);
}

TEST_F(EquipmentTest, RaritySixRecipeWithQualityAndSuffixIsRarityEight) {
    // The loop has no break, so the last matching row is used. Rows whose template is not in the
    // equipment table are passed over.
    const game::RecipeRow* sixth = nullptr;
    for (const auto& row : game::recipeData())
        if (row.rarity == 6 && game::findEquipment(row.subType)) sixth = &row;
    ASSERT_TRUE(sixth) << "the recipe table holds a rarity-6 recipe";
    const auto* templ = game::findEquipment(sixth->subType);
    if (templ->itemType == "Weapon") scriptCrit(80);
    Equipment item(craft(sixth->subType, sixth->level, 4, 3, {}, sixth->cost, sixth));
    // Rarity 6 plus one for quality and one for the suffix; hq4 still counts as a single step.
    EXPECT_EQ(item.rarity, 8);
    expectStableRecord(item);
}

TEST_F(EquipmentTest, NegativeRecipeBonusSurvivesQuality) {
    const game::RecipeRow* negative = nullptr;
    // The null check in the condition keeps the first row that has a negative bonus.
    for (const auto& row : game::recipeData())
        for (const auto& [key, value] : row.bonusStats)
            if (value < 0 && !negative) negative = &row;
    ASSERT_TRUE(negative) << "the recipe table holds a recipe with a negative bonus";
    const auto* templ = game::findEquipment(negative->subType);
    ASSERT_TRUE(templ);
    if (templ->itemType == "Weapon") scriptCrit(80);
    Equipment item(craft(negative->subType, 1, 1, {}, {}, 0, negative));
    // Rounding up and then adding 1 moves a negative bonus toward zero: -10 x 1.05 is -10.5, which
    // rounds up to -10 and ends at -9. Positive bonuses of the same recipe follow the same
    // formula.
    for (const auto& [key, value] : negative->bonusStats)
        EXPECT_EQ(item.bonusStats[key], std::ceil(value * 1.05) + 1) << key;
}

TEST_F(EquipmentTest, RebuiltRecipeItemFollowsTheRecipesCurrentSkill) {
    struct Case {
        const char* name;
        const char* savedSkill;
        std::optional<game::ItemSkill> expected;
    };
    // When the name matches a recipe, the recipe's skill replaces the saved one, though a saved
    // false still means no skill. For other names the saved skill is kept, and an array holding
    // just the skill name reads as 1 and false for the rest.
    const std::vector<Case> cases = {
        {"Harpe", R"(["Old Skill",3,true])", game::ItemSkill{"Quick Strike", 2, false}},
        {"Harpe", "false", {}},
        {"Not A Recipe", R"(["Ambush"])", game::ItemSkill{"Ambush", 1, false}},
        {"Not A Recipe", R"(["Mana Steal",2,true])", game::ItemSkill{"Mana Steal", 2, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.savedSkill);
        Json record{{"name", c.name},
                    {"level", 26},
                    {"subType", "Dirk"},
                    {"cost", 10},
                    {"rarity", 5},
                    {"bonusStats", Json::object()},
                    {"skill", Json::parse(c.savedSkill)},
                    {"hqLv", 0},
                    {"isNew", false},
                    {"type", "Equipment"}};
        Equipment item(record);
        EXPECT_EQ(item.skill, c.expected);
        expectStableRecord(item);
    }
}

TEST_F(EquipmentTest, BucklerAndTrinketGetDefendWithoutARecipe) {
    Equipment buckler(craft("Buckler", 3, 0));
    ASSERT_TRUE(buckler.skill);
    EXPECT_EQ(buckler.skill->name, "Defend");
    // Defend is written as a one-element array, while a recipe skill such as Quick Strike is
    // written with three elements.
    EXPECT_EQ(dump(buckler.getSaveData()["skill"]), R"(["Defend"])");
    Equipment trinket(craft("Totem", 3, 0));
    ASSERT_TRUE(trinket.skill);
    EXPECT_EQ(trinket.skill->name, "Defend");
    Equipment helm(craft("Helm", 3, 0));
    EXPECT_FALSE(helm.skill);

    // A Buckler-family recipe without a skill: none when crafted, Defend once rebuilt.
    const game::RecipeRow* plain = nullptr;
    for (const auto& row : game::recipeData()) {
        const auto* t = game::findEquipment(row.subType);
        if (t && t->subType == "Buckler" && row.skill.empty()) plain = &row;
    }
    ASSERT_TRUE(plain) << "the recipe table holds a skill-less Buckler recipe";
    Equipment crafted(craft(plain->subType, plain->level, 0, {}, {}, 0, plain));
    // The crafted item saves its skill as false, but once rebuilt it has Defend. Its first and
    // second records therefore differ, and expectStableRecord would fail on it.
    EXPECT_FALSE(crafted.skill);
    Equipment rebuilt(crafted.getSaveData());
    ASSERT_TRUE(rebuilt.skill);
    EXPECT_EQ(rebuilt.skill->name, "Defend");
}

TEST_F(EquipmentTest, StartingGearTakesTheGenericPrefix) {
    struct Case {
        const char* templateName;
        const char* name;
        bool weapon;
    };
    for (const Case c : {Case{"Sword", "Iron Sword", true}, Case{"Buckler", "Ashe Buckler", false},
                         Case{"Hood", "Leather Hood", false}, Case{"Robe", "Tanned Robe", false},
                         Case{"Ring", "Ring", false}}) {
        SCOPED_TRACE(c.templateName);
        if (c.weapon) scriptCrit(7, 2);
        EquipmentParams p;
        // Setting defaultItem alone is enough: name, subType, cost, level and rarity are filled in
        // from the template.
        p.defaultItem = c.templateName;
        Equipment item(p);
        const auto* row = game::findEquipment(c.templateName);
        ASSERT_TRUE(row);
        EXPECT_EQ(item.name, c.name);
        EXPECT_EQ(item.subType, c.templateName);
        EXPECT_EQ(item.cost, row->baseCost);
        // Without quality or suffix just the 1.25 share applies, rounded with halves going up; a
        // base cost of 50 would sell for 62.5, so 63.
        EXPECT_EQ(item.sellValue, static_cast<int64_t>(std::floor(row->baseCost * 1.25 + 0.5)));
        EXPECT_EQ(item.rarity, 1);
        EXPECT_EQ(item.level, 1);
        if (c.weapon) {
            EXPECT_EQ(item.crit, 2) << "starting gear is new while built, so it rolls";
        }
        expectStableRecord(item);
    }
}

TEST_F(EquipmentTest, TestItemShowsWhatARecipeMakes) {
    const auto* harpe = game::findRecipe("Harpe");
    ASSERT_TRUE(harpe);
    StatMap expected;
    // Materials and amounts are matched by index. Each material found in the table adds its bonus
    // times its amount, and the recipe's own bonus is added on top.
    for (size_t i = 0; i < harpe->materials.size(); ++i)
        if (const auto* m = game::findMaterial(harpe->materials[i]))
            for (const auto& [key, value] : m->bonusStats)
                expected[key] += value * harpe->amounts[i];
    for (const auto& [key, value] : harpe->bonusStats)
        expected[key] += value;
    // Rounding happens once, after the sum. Two shares of 1.4 make 2.8 and round to 3, whereas
    // rounding them separately would give 2.
    for (auto& [key, value] : expected)
        value = std::floor(value + 0.5);

    // A test item made from a weapon recipe does roll for crit; 50 misses, so a single draw is
    // enough.
    scriptCrit(50);
    EquipmentParams p;
    p.name = "Dirk";
    p.testItem = "Harpe";
    p.statSub = "Dirk";
    Equipment item(p);
    EXPECT_EQ(item.name, "Harpe");
    EXPECT_EQ(item.subType, "Dagger") << "the family's base template";
    EXPECT_EQ(item.level, 26);
    EXPECT_EQ(item.rarity, 5);
    // Cost and level come from the recipe, as the parameters set neither. With no quality or
    // suffix the item sells for 2200 x 1.25 = 2750.
    EXPECT_EQ(item.cost, 2200);
    EXPECT_EQ(item.sellValue, 2750);
    EXPECT_EQ(item.bonusStats, expected);
    ASSERT_TRUE(item.skill);
    EXPECT_EQ(item.skill->name, "Quick Strike");
    const auto* dirk = game::findFormula("Dirk");
    ASSERT_TRUE(dirk);
    // subType names the family's base template, yet attack follows the Dirk formula at level 26.
    // At hq0 there is neither a quality factor nor a flat addition.
    EXPECT_EQ(item.atk, static_cast<int>(std::ceil(dirk->atk + 26 * dirk->atkPlv))) << "from statSub";
}

// With recipeItem set, the cost of 999 passed in is ignored: baseCost and baseTime come from the
// template, while cost and time stay at 0. Nothing is scripted, so building this weapon must not
// draw.
TEST_F(EquipmentTest, RecipeCompositionTakesTheTemplatesCostAndTime) {
    EquipmentParams p;
    p.name = "Longsword";
    p.level = 12;
    p.recipeItem = true;
    p.cost = 999;
    Equipment composition(p);
    const auto* row = game::findEquipment("Longsword");
    EXPECT_EQ(composition.baseCost, row->baseCost);
    EXPECT_DOUBLE_EQ(composition.baseTime, row->baseTime);
    EXPECT_EQ(composition.cost, 0);
    EXPECT_DOUBLE_EQ(composition.time, 0);
}

// ---- Pictures, prefixes, checks ------------------------------------------------------------

TEST_F(EquipmentTest, PicturesByNameWithTheTemplateAsFallback) {
    Equipment plain(craft("Helm", 1, 0));
    EXPECT_EQ(plain.image, "Equipment/Head/Helm/Iron Helm.png");
    EXPECT_TRUE(plain.failoverImages.empty()) << "a generic name has no fallback list";

    auto gathered = craft("Helm", 1, 0);
    // The true flag selects the template's picture in place of one named after the item, and it is
    // saved as itemImage so that a rebuilt item shows the same picture.
    gathered.genericRecipe = game::GenericRecipeRecord{"Sharp Helm", true};
    Equipment sharp(gathered);
    EXPECT_EQ(sharp.name, "Sharp Helm");
    EXPECT_EQ(sharp.image, "Equipment/Head/Helm/Helm.png");
    EXPECT_EQ(dump(sharp.getSaveData()["genericRecipe"]), R"({"name":"Sharp Helm","itemImage":true})");
    expectStableRecord(sharp);

    Json record = plain.getSaveData();
    // Without genericRecipe the item counts as a named one, so its picture follows its name and
    // the template's picture becomes the fallback.
    record.erase("genericRecipe");
    record["name"] = "Old Helm";
    Equipment named(record);
    EXPECT_EQ(named.image, "Equipment/Head/Helm/Old Helm.png");
    EXPECT_EQ(named.failoverImages, (std::vector<std::string>{"Equipment/Head/Helm/Helm.png"}));
}

// Prefixes belong to template names. A template without one, a recipe name and a name that already
// carries its prefix all give an empty result, which craft turns into the bare name.
TEST_F(EquipmentTest, GenericPrefixes) {
    struct Case {
        const char* name;
        std::optional<std::string> prefix;
    };
    for (const Case& c : {Case{"Dirk", "Iron"}, Case{"Sabatons", "Iron"}, Case{"Highboots", "Leather"},
                          Case{"Crakows", "Tanned"}, Case{"Idol", "Ashe"}, Case{"Ring", {}},
                          Case{"Harpe", {}}, Case{"Iron Sword", {}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Equipment::genericPrefixOf(c.name), c.prefix);
    }
}

TEST_F(EquipmentTest, TotalStatsAndChecks) {
    scriptCrit(5, 3);
    Equipment sword(craft("Sword", 1, 0, {}, {{"crit", 2}, {"hp", 4}, {"atk", 1}}));
    auto total = sword.getTotalStats();
    // The size is taken before the lookups below, because operator[] on a map adds a key that is
    // not there and would change the count.
    EXPECT_EQ(total.size(), 8u);
    // The rolled crit of 3 and the crit bonus of 2 add up to 5; in the same way base attack 17 and
    // its bonus 1 make 18.
    EXPECT_EQ(total["crit"], 5);
    EXPECT_EQ(total["atk"], 18);
    EXPECT_EQ(total["hp"], 4);
    EXPECT_EQ(total["def"], 0);
    EXPECT_TRUE(sword.checkEquipType("Marauder"));
    EXPECT_FALSE(sword.checkEquipType("Cleric"));

    Equipment boots(craft("Boots", 1, 0, {}, {{"crit", 1}}));
    // Armor has no rolled crit, so its total is the bonus alone, or 0 for the helm below, which
    // has no bonus.
    EXPECT_EQ(boots.getTotalStats()["crit"], 1);
    EXPECT_FALSE(boots.checkSlotType("Arm"));
    Equipment helm(craft("Helm", 1, 0));
    EXPECT_EQ(helm.getTotalStats()["crit"], 0);

    Equipment ring(craft("Ring", 1, 0));
    for (const char* hero : {"Marauder", "Stalker", "Shaman", "Dark Knight", "Cleric"})
        EXPECT_TRUE(ring.checkEquipType(hero)) << hero;
    EXPECT_EQ(Equipment::slotIdOf("Leg"), 6);
    // Known slots start at 1, which leaves 0 free to mean an unknown slot name.
    EXPECT_EQ(Equipment::slotIdOf("Tail"), 0);
}

TEST_F(EquipmentTest, IconShowsTheQualityLevel) {
    Equipment helm(craft("Helm", 1, 3));
    // The icon reports the item's own quality level, here the 3 given to craft.
    EXPECT_EQ(helm.iconQualityLevel(), 3);
    EXPECT_EQ(helm.type, "Equipment");
    EXPECT_EQ(helm.amount, 1);
}

} // namespace
