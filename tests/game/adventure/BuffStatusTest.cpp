/*
 * Checks how buffs and statuses merge, scale a stat and survive a trip through their saved
 * records. A record is taken with getSaveData, its key order is compared through keysOf, and the
 * record then goes back into the constructor; saving that second object must give the same record.
 * A change to the written form therefore has to keep writing and loading in step.
 */
#include <gtest/gtest.h>

#include "game/Records.h"
#include "game/adventure/Buff.h"
#include "game/adventure/Status.h"

using engine::Json;
using game::Buff;
using game::Status;

// The merged tier stays at 2, although 2 and 1 add up to 3. The duration is replaced even by a
// shorter one, so 3 turns become 1.
TEST(BuffTest, MergeClampsTierAndTakesNewDuration) {
    Buff b(engine::Json{{"type", "Stat Buff"}, {"stat", "def"}, {"tier", 2}, {"duration", 3}});
    b.compileBuff(engine::Json{{"tier", 1}, {"duration", 1}});
    EXPECT_EQ(b.tier, 2);
    EXPECT_EQ(b.duration, 1);
}

// Both results fit a quarter of the stat per tier. At tier -2, 35 becomes 17.5, which must round
// to 18 and not 17; at tier 1 it becomes 43.75, which rounds to 44.
TEST(BuffTest, AddBuffRoundsHalfUp) {
    Buff down(engine::Json{{"stat", "def"}, {"tier", -2}, {"duration", 1}});
    EXPECT_EQ(down.addBuff(35), 18);
    Buff up(engine::Json{{"stat", "def"}, {"tier", 1}, {"duration", 1}});
    EXPECT_EQ(up.addBuff(35), 44);
}

namespace {

using gametest::keysOf;

} // namespace

TEST(BuffTest, RecordKeepsItsFieldsInOrder) {
    const Buff b(
        Json{{"type", "Stat Buff"}, {"stat", "atk"}, {"tier", 1}, {"duration", 2}, {"target", "Attacker"}});
    const Json record = b.getSaveData();
    // The target given to the constructor is no part of the record.
    EXPECT_EQ(keysOf(record), (std::vector<std::string>{"type", "stat", "tier", "duration"}));
    EXPECT_EQ(record, (Json{{"type", "Stat Buff"}, {"stat", "atk"}, {"tier", 1}, {"duration", 2}}));
    const Buff back(record);
    // The trigger is not stored either, so loading has to fill it in.
    EXPECT_EQ(back.trigger, "On Turn End");
    EXPECT_EQ(back.getSaveData(), record);
}

// A status written out and read back: the record's keys in their order, whole amounts written as whole
// numbers, and the effect the status fires with.
TEST(StatusTest, RecordsSurviveASaveAndLoad) {
    struct Case {
        const char* name;
        Json entry;
        // The order is the record's own, not that of the entry: the last row lists refreshAmnt
        // first and still expects it just before the effect.
        std::vector<std::string> keys;
        Json effect;
    };
    const Json weaponHit{{"type", "Magical Damage"}, {"magicalDmg", 18}, {"target", "Defender"}};
    const Case cases[] = {
        {"a poison keeps its stored damage",
         Json{{"type", "Status Effect"},
              {"status", "Poison"},
              {"duration", 3},
              {"magicalDmg", -12},
              {"magicalMod", 0.5}},
         {"status", "duration", "magicalDmg", "effect"},
         Json::object()},
        {"a mend and a refresh amount",
         Json{{"status", "Mend"}, {"duration", 2}, {"healAmnt", 14}, {"refreshAmnt", 3}},
         {"status", "duration", "healAmnt", "refreshAmnt", "effect"},
         Json::object()},
        {"an enchant keeps its own effect",
         Json{{"status", "Enchant Weapon"}, {"duration", 4}, {"effect", weaponHit}},
         {"status", "duration", "effect"},
         weaponHit},
        {"a one-use status has no duration",
         Json{{"status", "Dodge"}},
         {"status", "effect"},
         Json{{"type", "Dmg Mod"}, {"dodge", true}}},
        {"a Defend loaded without an effect takes the row's",
         Json{{"status", "Defend"}, {"duration", 1}},
         {"status", "duration", "effect"},
         Json{{"type", "Dmg Mod"}, {"dmgMod", 0.5}}},
        {"every amount in its place",
         Json{{"status", "Bleed"},
              {"duration", 2},
              {"refreshAmnt", 1},
              {"healAmnt", 2},
              {"magicalDmg", -3},
              {"physicalDmg", -4},
              {"dmgMod", 0.5}},
         {"status", "duration", "dmgMod", "physicalDmg", "magicalDmg", "healAmnt", "refreshAmnt", "effect"},
         Json::object()},
    };
    for (const auto& c : cases) {
        const Json record = Status(c.entry).getSaveData();
        EXPECT_EQ(keysOf(record), c.keys) << c.name;
        EXPECT_EQ(record["status"], c.entry["status"]) << c.name;
        EXPECT_EQ(record["effect"], c.effect) << c.name;
        // dmgMod is left out because it can be a fraction such as 0.5. The other amounts must be
        // written as integers, so a duration of 3 may not turn into 3.0.
        for (const char* key : {"duration", "physicalDmg", "magicalDmg", "healAmnt", "refreshAmnt"}) {
            if (!c.entry.contains(key)) continue;
            EXPECT_EQ(record[key], c.entry[key]) << c.name << ": " << key;
            EXPECT_TRUE(record[key].is_number_integer())
                << c.name << ": " << key << " is " << record[key].dump();
        }
        // With 0.0 as the default on both sides, rows without a dmgMod pass, while a 0.5 lost on
        // saving fails.
        EXPECT_EQ(record.value("dmgMod", 0.0), c.entry.value("dmgMod", 0.0)) << c.name;
        const Status back(record);
        EXPECT_EQ(back.getSaveData(), record) << c.name;
        EXPECT_EQ(back.effect, c.effect) << c.name;
    }
}
