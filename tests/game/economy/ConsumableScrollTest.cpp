/*
 * Checks consumables and scrolls as they are built from a name, loaded from a saved record and
 * written back. A record holds little more than the name, and everything else is read from the
 * content row again on loading. Draws from item pools are tested with scripted random values,
 * which fix the outcome, and with a seeded run, which checks only the range. The random source is
 * shared state, so the pool tests clear the script after themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/Error.h"
#include "engine/system/Random.h"
#include "game/Records.h"
#include "game/content/ConsumableData.h"
#include "game/content/ScrollData.h"
#include "game/economy/Consumable.h"
#include "game/economy/Player.h"
#include "game/economy/Scroll.h"

namespace {

using gametest::keysOf;

using game::Consumable;
using game::Scroll;

// ---- Consumable ---------------------------------------------------------------------------------

TEST(ConsumableRow, FieldsComeFromTheRow) {
    // Built from a name alone, the stack has an amount of 1. The other values are those of its
    // content row.
    Consumable seed("Iron Seed");
    EXPECT_EQ(seed.type, "Consumable");
    EXPECT_EQ(seed.amount, 1);
    EXPECT_EQ(seed.rarity, 2);
    EXPECT_EQ(seed.sellValue, 50);
    EXPECT_EQ(seed.itemType, "Consumable");
    EXPECT_EQ(seed.subType, "Misc");
    EXPECT_EQ(seed.desc1, "Restore 30 Hp & Gain Def +25%");
    EXPECT_EQ(seed.desc2, "for 3 Turns");
    EXPECT_EQ(seed.image, "Items/Iron Seed.png");
    ASSERT_EQ(seed.effects.size(), 2u);
    EXPECT_EQ(seed.effects[0].type, "Heal");
    EXPECT_EQ(seed.effects[0].hp, 30);
    EXPECT_EQ(seed.effects[1].type, "Stat Buff");
    EXPECT_EQ(seed.effects[1].stat, "def");
}

TEST(ConsumableRecord, SavedStackReloadsWithTheRowsEffects) {
    const engine::Json record = {{"name", "Mana Berry"}, {"amount", 7}, {"type", "Consumable"}};
    Consumable berry(record);
    EXPECT_EQ(berry.amount, 7);
    // The record carries no effects, so they can only have come from the row, found by name. A
    // change to the row therefore reaches stacks that were saved earlier.
    EXPECT_EQ(berry.effects, game::findConsumable("Mana Berry")->effects);
    EXPECT_EQ(berry.getSaveData(), record);
    EXPECT_EQ(keysOf(berry.getSaveData()), (std::vector<std::string>{"name", "amount", "type"}));
    EXPECT_EQ(Consumable(berry.getSaveData()).getSaveData(), record);
    // A record without an amount loads as a stack of one.
    EXPECT_EQ(Consumable(engine::Json{{"name", "Mana Berry"}}).amount, 1);
}

TEST(ConsumableRecord, EachStackOwnsItsEffects) {
    // Changes one stack and then looks at a second stack and at the row. If the effects were
    // shared and not copied, using or altering one stack would change them all.
    Consumable a("Royal Shroom", 2);
    Consumable b("Royal Shroom", 1);
    a.effects[0].hp = 999;
    a.effects.pop_back();
    EXPECT_EQ(b.effects, game::findConsumable("Royal Shroom")->effects);
    EXPECT_EQ(game::findConsumable("Royal Shroom")->effects.size(), 2u);
    EXPECT_EQ(game::findConsumable("Royal Shroom")->effects[0].hp, 30);
}

TEST(ConsumableRecord, UnknownNameIsRefused) {
    // Callers can ask first with exists(), because building from an unknown name throws.
    EXPECT_FALSE(Consumable::exists("Elixir"));
    EXPECT_THROW(Consumable("Elixir"), engine::Error);
}

class ItemPoolDraw : public testing::Test {
protected:
    // Runs after every test of this fixture, also after a failed one, so that values left in the
    // script do not feed a later test.
    void TearDown() override { engine::Random::clearScript(); }
};

TEST_F(ItemPoolDraw, WeightsInTableOrderThenTheAmount) {
    // "T2-2 Item": 5 Tuvale Herb, 5 Mana Berry, 25 Mending Sprout, 25 Soul Fruit; total 60.
    struct Case {
        int64_t draw;
        const char* name;
    };
    // The draws sit on both sides of each boundary. Running totals are 5, 10, 35 and 60, and the
    // first total not below the draw wins: 10 gives Mana Berry, 11 Mending Sprout. As 0 can be
    // drawn too, the first entry owns six values, 0 to 5, and not five.
    const std::vector<Case> cases = {{0, "Tuvale Herb"}, {5, "Tuvale Herb"},     {6, "Mana Berry"},
                                     {10, "Mana Berry"}, {11, "Mending Sprout"}, {35, "Mending Sprout"},
                                     {36, "Soul Fruit"}, {60, "Soul Fruit"}};
    for (const auto& c : cases) {
        // Each entry gives the low end, the high end and the value to return. The first picks the
        // item from 0 to 60, the second sets the amount to 2 out of 1 to 2.
        engine::Random::script({{0, 60, c.draw}, {1, 2, 2}});
        auto drawn = Consumable::drawFromItemPool("T2-2 Item");
        ASSERT_TRUE(drawn) << c.draw;
        EXPECT_EQ(drawn->name, c.name) << c.draw;
        EXPECT_EQ(drawn->amount, 2) << c.draw;
        EXPECT_EQ(engine::Random::scriptRemaining(), 0u) << "one pick and one amount";
    }
}

TEST_F(ItemPoolDraw, UnknownPoolGivesNothingAndDrawsNothing) {
    // The script is empty, so the unknown pool has to be turned away before any random value is
    // asked for.
    engine::Random::script({});
    EXPECT_FALSE(Consumable::drawFromItemPool("T9-9 Item"));
}

TEST_F(ItemPoolDraw, SeededDrawsStayInTheirRange) {
    // The fixed seed makes the same 50 draws on each run, so a failure can be repeated.
    engine::Random::seed(42);
    for (int i = 0; i < 50; ++i) {
        auto drawn = Consumable::drawFromItemPool("T4-1 Item");
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(drawn->name == "Blossom Balm" || drawn->name == "Spirit Melon") << drawn->name;
        EXPECT_GE(drawn->amount, 1);
        EXPECT_LE(drawn->amount, 2);
    }
}

// ---- Scroll -------------------------------------------------------------------------------------

TEST(ScrollRow, FieldsComeFromTheRow) {
    Scroll harpe("Harpe");
    EXPECT_EQ(harpe.type, "Scroll");
    EXPECT_EQ(harpe.skillType, "Dagger");
    EXPECT_EQ(harpe.subType, "Dirk");
    EXPECT_EQ(harpe.levelReq, 26);
    EXPECT_EQ(harpe.rarity, 5);
    EXPECT_EQ(harpe.sellValue, 800);
    EXPECT_EQ(harpe.amount, 1);
    // The picture is named after the subtype, Dirk, and not after the scroll or its skill type.
    EXPECT_EQ(harpe.image, "Scrolls/Scroll_Dirk.png");
}

TEST(ScrollRecord, AlwaysOneAndSavedAsNameAndType) {
    // The saved amount of 3 is ignored. Scrolls do not stack, so the amount is neither read from
    // the record nor written back.
    Scroll s(engine::Json{{"name", "Stinger"}, {"amount", 3}, {"type", "Scroll"}});
    EXPECT_EQ(s.amount, 1);
    const engine::Json want = {{"name", "Stinger"}, {"type", "Scroll"}};
    EXPECT_EQ(s.getSaveData(), want);
    EXPECT_EQ(keysOf(s.getSaveData()), (std::vector<std::string>{"name", "type"}));
    EXPECT_EQ(Scroll(s.getSaveData()).getSaveData(), want);
}

TEST(ScrollRecord, OutdatedCunningReadsAsCunningHood) {
    // The old name is replaced while loading, so the next save writes the new one. exists() has to
    // accept the old name as well, or a caller that asks first would turn such a record away.
    Scroll s(engine::Json{{"name", "Cunning"}, {"type", "Scroll"}});
    const game::ScrollRow* row = game::findScroll("Cunning Hood");
    // Stops the test if the new name has no row, since the row is read just below.
    ASSERT_TRUE(row);
    EXPECT_EQ(s.name, "Cunning Hood");
    EXPECT_EQ(s.subType, row->subType);
    EXPECT_EQ(s.levelReq, row->levelReq);
    EXPECT_EQ(s.getSaveData()["name"], "Cunning Hood");
    EXPECT_TRUE(Scroll::exists("Cunning"));
}

TEST(ScrollRecord, UnknownNameIsRefused) {
    // As with consumables, an unknown name gives false here and throws from the constructor.
    EXPECT_FALSE(Scroll::exists("Excalibur"));
    EXPECT_THROW(Scroll("Excalibur"), engine::Error);
}

} // namespace
