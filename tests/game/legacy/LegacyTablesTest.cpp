/*
 * Pins the legacy tables: row counts, relations that must hold across whole tables, and a few rows
 * value by value. The relations catch a slip in a row that no spot check names, while the spot
 * rows catch values that are wrong yet consistent. A last test makes sure that the legacy tables
 * and the live tables of the same names stay separate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/content/EquipmentData.h"
#include "game/content/ScrollData.h"
#include "game/legacy/data/LegacyTables.h"

namespace {

using namespace game::legacy;

TEST(LegacyTables, InvariantsHoldOnEveryRow) {
    const auto& scrolls = scrollData();
    ASSERT_EQ(scrolls.size(), 12u);
    // Groups the twelve scrolls by skill type, to show that they form six families of two.
    std::map<std::string, std::vector<int>> levelsByFamily;
    for (const auto& [key, row] : scrolls) {
        EXPECT_EQ(key, row.name);
        levelsByFamily[row.skillType].push_back(row.levelReq);
        // The unbraced chain is sound because gtest's macros guard against a dangling else. A
        // level other than 10 or 20 fails by name instead of passing unchecked.
        if (row.levelReq == 10)
            EXPECT_EQ(row.sellValue, 500) << key;
        else if (row.levelReq == 20)
            EXPECT_EQ(row.sellValue, 2000) << key;
        else
            ADD_FAILURE() << key << " requires level " << row.levelReq;
    }
    EXPECT_EQ(levelsByFamily.size(), 6u);
    for (const auto& [familyName, levels] : levelsByFamily)
        EXPECT_EQ(levels.size(), 2u) << familyName;

    const auto& weapons = weaponData();
    ASSERT_EQ(weapons.size(), 6u);
    for (const auto& [key, row] : weapons) {
        EXPECT_EQ(key, row.name);
        // The growth per level is a twentieth of the base value, so a base of 10 would need 0.5.
        // The tolerance absorbs floating-point rounding.
        EXPECT_NEAR(row.atkPlv, row.atk / 20.0, 1e-9) << key;
        EXPECT_NEAR(row.matkPlv, row.matk / 20.0, 1e-9) << key;
        EXPECT_EQ(row.spdPlv, 0) << key;
    }

    const auto& templates = equipmentData();
    const auto& uniques = uniqueData();
    // The sizes are asserted first because the loop below indexes both tables with one counter.
    ASSERT_EQ(templates.size(), 18u);
    ASSERT_EQ(uniques.size(), 18u);
    for (std::size_t i = 0; i < uniques.size(); ++i) {
        // Uniques and templates are paired by position, so moving a row in one table means moving
        // it in the other.
        EXPECT_EQ(uniques[i].recipe, templates[i].name) << "row " << i + 1;
        EXPECT_EQ(uniques[i].stat.size(), 4u) << "row " << i + 1;
        EXPECT_EQ(uniques[i].skill.level, 1) << "row " << i + 1;
        // Checked in both directions: the first three rows have a picture and the rest have none.
        EXPECT_EQ(uniques[i].image.empty(), i >= 3) << "row " << i + 1;
    }

    const auto& synergies = synergyData();
    ASSERT_EQ(synergies.size(), 15u);
    for (const auto& row : synergies) {
        EXPECT_EQ(row.minTier, 1) << row.name;
        EXPECT_GE(row.material.size(), 2u) << row.name;
        EXPECT_LE(row.material.size(), 3u) << row.name;
    }
}

TEST(LegacyTables, SpotRowsAsPrinted) {
    const auto& unique1 = uniqueData()[0];
    // The atk entry stands twice on purpose of the check: the raw list keeps both, and statTotals
    // adds them to 16.
    EXPECT_EQ(unique1.stat, (std::vector<StatEntry>{{"atk", 8}, {"atk", 8}, {"spd", 5}, {"crit", 5}}));
    EXPECT_EQ(statTotals(unique1.stat),
              (std::map<std::string, double>{{"atk", 16}, {"spd", 5}, {"crit", 5}}));
    EXPECT_EQ(statTotals(uniqueData()[10].stat), (std::map<std::string, double>{{"spd", 20}, {"crit", 7}}));
    EXPECT_EQ(statTotals(uniqueData()[4].stat), (std::map<std::string, double>{{"maxHP", 50}, {"def", 15}}));

    const auto& synergies = synergyData();
    // These numbers count rows from 1, hence the row - 1; the direct lookups further down count
    // from 0.
    for (std::size_t row : {2u, 6u, 7u}) {
        const auto& material = synergies[row - 1].material;
        int families = 0;
        for (const auto& entry : material)
            families += entry.isFamily() ? 1 : 0;
        EXPECT_EQ(families, row == 2 ? 1 : 2) << "row " << row;
    }
    EXPECT_EQ(synergies[1].material[0].family, "Fang");
    EXPECT_FALSE(synergies[1].material[1].isFamily());
    ASSERT_TRUE(synergies[6].secondStat);
    EXPECT_EQ(*synergies[6].secondStat, (StatEntry{"mdef", 2}));
    ASSERT_TRUE(synergies[0].skill);
    EXPECT_EQ(synergies[0].skill->name, "Slash");
    EXPECT_EQ(synergies[0].skill->level, 1);
    ASSERT_TRUE(synergies[14].skill);
    EXPECT_EQ(synergies[14].skill->name, "ManaShield");
    // A skill may come without a level, so code that reads it has to test the optional first.
    EXPECT_FALSE(synergies[14].skill->level);
    EXPECT_EQ(synergies[9].hidden, "Ladykiller");
    for (std::size_t i = 0; i < synergies.size(); ++i) {
        // Comparing has_value() with the index also fails when another row gains the field.
        EXPECT_EQ(synergies[i].secondStat.has_value(), i == 6) << "row " << i + 1;
        EXPECT_EQ(synergies[i].skill.has_value(), i == 0 || i == 14) << "row " << i + 1;
        EXPECT_EQ(synergies[i].hidden.has_value(), i == 9) << "row " << i + 1;
    }

    const auto& helm = equipmentData()[3];
    EXPECT_EQ(helm.name, "Helm");
    EXPECT_EQ(helm.subType, "H Head");
    EXPECT_EQ(helm.itemSlot, "Head");
    EXPECT_EQ(helm.resourceType, "Metal");
    EXPECT_EQ(helm.baseMaterial.name, "Iron Ingot");
    EXPECT_EQ(helm.baseMaterial.amount, 2);
    EXPECT_EQ(helm.image, "Iron_Helm.png");
}

TEST(LegacyTables, LiveTablesStayTheLiveOnes) {
    // Taken before the legacy tables are touched, so that a legacy load which altered the live
    // table would show up below. Unqualified names mean the legacy tables here.
    const auto liveScrolls = game::scrollData().size();
    ASSERT_EQ(game::equipmentData().size(), 49u);
    (void)scrollData();
    (void)equipmentData();
    EXPECT_EQ(game::scrollData().size(), liveScrolls);
    EXPECT_NE(game::scrollData().size(), 12u);
    EXPECT_EQ(game::equipmentData().size(), 49u);
}

} // namespace
