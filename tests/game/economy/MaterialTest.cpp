/*
 * Checks that a Material takes its fixed properties from a row found by name, while its saved
 * record holds just name, amount and type. Materials are built from JSON or from a name and an
 * amount, and an unknown name makes the constructor throw. The last tests cover the round trip
 * through getSaveData and tempAmnt, a second count that starts equal to amount and can be set back
 * to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/Error.h"
#include "game/Records.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"

namespace {

using gametest::keysOf;

using game::Material;

TEST(MaterialRow, FieldsComeFromTheRow) {
    struct Case {
        const char* name;
        int rarity;
        int cost;
        int sellValue;
        const char* itemType;
        const char* subType;
        bool boss;
        bool hasFind;
    };
    const std::vector<Case> cases = {
        {"Iron Ore", 1, 0, 0, "Resource", "Ore", false, false},
        {"Enhancing Crystal", 1, 0, 0, "Resource", "Special", false, false},
        {"Spider Fang", 1, 10, 10, "Spider", "Fang", false, true},
        {"Serket's Web", 3, 50, 100, "Spider", "Web", true, true},
        {"Celestial Sprig", 4, 60, 60, "Logging", "Branch", false, true},
    };
    for (const auto& c : cases) {
        // The record holds nothing but the name, so the values below come from the row or from
        // defaults.
        Material m(engine::Json{{"name", c.name}});
        EXPECT_EQ(m.type, "Material") << c.name;
        EXPECT_EQ(m.name, c.name);
        EXPECT_EQ(m.amount, 1) << c.name << ": no amount means one unit";
        EXPECT_EQ(m.tempAmnt, m.amount) << c.name;
        EXPECT_EQ(m.rarity, c.rarity) << c.name;
        EXPECT_EQ(m.cost, c.cost) << c.name;
        // Not to be confused with sellValue: value is 1 in each of these rows while sellValue runs
        // from 0 to 100.
        EXPECT_EQ(m.value, 1) << c.name;
        EXPECT_EQ(m.sellValue, c.sellValue) << c.name;
        EXPECT_EQ(m.itemType, c.itemType) << c.name;
        EXPECT_EQ(m.subType, c.subType) << c.name;
        EXPECT_EQ(m.bossItem, c.boss) << c.name;
        EXPECT_EQ(!m.find.type.empty(), c.hasFind) << c.name;
    }
}

TEST(MaterialRow, ResourcesAddNoStatsAndDropsDo) {
    // The table has no entries at all, so a lookup by key must allow for a missing stat.
    EXPECT_TRUE(Material("Enhancing Crystal", 1).bonusStats.empty());
    Material sprig("Celestial Sprig", 3);
    // Stats are per unit: the stack holds 3, yet matk stays 0.7 and is not 2.1.
    EXPECT_DOUBLE_EQ(sprig.bonusStats.at("matk"), 0.7);
    EXPECT_DOUBLE_EQ(sprig.bonusStats.at("crit"), 0.7);
    EXPECT_EQ(sprig.find, (game::FindRecord{"Work", "Tuvale", "Grove Logging", 1}));
}

TEST(MaterialRow, UnknownNameIsRefused) {
    EXPECT_FALSE(Material::exists("Dragon Scale"));
    EXPECT_THROW(Material(engine::Json{{"name", "Dragon Scale"}}), engine::Error);
    // A record without a name fails with the same error type as one with an unknown name.
    EXPECT_THROW(Material(engine::Json::object()), engine::Error);
}

TEST(MaterialRecord, RebuildGivesTheSameRecord) {
    const engine::Json record = {{"name", "Spider Fang"}, {"amount", 12}, {"type", "Material"}};
    Material m(record);
    EXPECT_EQ(m.amount, 12);
    EXPECT_EQ(m.tempAmnt, 12);
    const auto saved = m.getSaveData();
    EXPECT_EQ(saved, record);
    EXPECT_EQ(keysOf(saved), (std::vector<std::string>{"name", "amount", "type"}));
    EXPECT_EQ(Material(saved).getSaveData(), record);
}

TEST(MaterialRecord, ResetTempAmntFollowsTheStack) {
    Material m("Spider Fang", 4);
    m.tempAmnt = 1;
    // Both fields now differ from the starting 4, so the reset has to read the current amount, 6.
    m.amount = 6;
    m.resetTempAmnt();
    EXPECT_EQ(m.tempAmnt, 6);
}

} // namespace
