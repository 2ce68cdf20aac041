/*
 * Pins the battle content tables to their agreed values and checks that they fit together. Some
 * tests compare chosen rows field by field, and others walk whole tables and follow names from one
 * to the next: unlock row to ability or passive, effect to status, enemy to drop, drop to
 * material. A third group feeds good and spoiled rows to the problem finders, which return a list
 * of messages that is empty when the data is sound. The tables are only read; tests that need bad
 * data change copies. Lookups that return null for an unknown name are asserted before use
 * wherever the test goes on to read the row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "ProblemList.h"
#include "game/content/AbilityData.h"
#include "game/content/AnimationData.h"
#include "game/content/ContentReferences.h"
#include "game/content/EnemyData.h"
#include "game/content/HeroClassData.h"
#include "game/content/MaterialData.h"
#include "game/content/PassiveData.h"
#include "game/content/RecipeData.h"
#include "game/content/StatusData.h"

namespace {

using namespace game;
using J = engine::Json;

using contenttest::joined;

// ---- The tables check clean ----

TEST(BattleContent, EveryTableChecksClean) {
    // An empty list means the table passed. On a failure the finder runs a second time so that its
    // messages can be printed through joined.
    EXPECT_TRUE(heroClassDataProblems().empty()) << joined(heroClassDataProblems());
    EXPECT_TRUE(abilityDataProblems().empty()) << joined(abilityDataProblems());
    EXPECT_TRUE(passiveDataProblems().empty()) << joined(passiveDataProblems());
    EXPECT_TRUE(statusDataProblems().empty()) << joined(statusDataProblems());
    EXPECT_TRUE(enemyDataProblems().empty()) << joined(enemyDataProblems());
    EXPECT_TRUE(itemSkillProblems().empty()) << joined(itemSkillProblems());
}

// ---- Hero classes and skill unlocks ----

TEST(HeroClassData, ClassRowsAsGiven) {
    // The values are positional: seven starting stats (hp, mp, atk, matk, spd, def, mdef), then
    // the gain per level for the same seven. A Marauder starts with 75 hp and gains 12 hp per
    // level.
    const std::vector<HeroClassRow> want = {
        {"Average", 75, 62, 28, 28, 31, 35, 35, 11, 4.5, 5, 5, 4, 5, 5},
        {"Marauder", 75, 60, 15, 10, 8, 9, 8, 12, 4.5, 0.9, 0.8, 0.8, 1, 0.8},
        {"Stalker", 70, 60, 14, 12, 10, 8, 8, 10.5, 5, 0.9, 0.8, 1, 0.85, 0.85},
        {"Shaman", 70, 67, 16, 15, 8, 11, 9, 10, 5.5, 0.8, 1, 0.85, 0.8, 0.95},
        {"Cleric", 80, 65, 16, 14, 8, 10, 9, 12, 5, 0.9, 0.8, 0.8, 0.9, 1.1},
        {"Dark Knight", 70, 62, 13, 13, 9, 9, 9, 10.5, 4.5, 0.85, 0.85, 0.9, 0.9, 0.9},
    };
    // The size check together with the six lookups by name rules out any additional row. The order
    // of the rows is not tested.
    ASSERT_EQ(heroData().size(), want.size());
    for (const auto& w : want) {
        const HeroClassRow* r = findHeroClass(w.name);
        ASSERT_NE(r, nullptr) << w.name;
        // Both arrays list the fields in the same order, so a failure at column 7 means hpPlv in
        // either of them. A new stat has to go into both arrays and into the loop bound of 14.
        const double got[] = {r->hp,    r->mp,    r->atk,    r->matk,    r->spd,    r->def,    r->mdef,
                              r->hpPlv, r->mpPlv, r->atkPlv, r->matkPlv, r->spdPlv, r->defPlv, r->mdefPlv};
        const double exp[] = {w.hp,    w.mp,    w.atk,    w.matk,    w.spd,    w.def,    w.mdef,
                              w.hpPlv, w.mpPlv, w.atkPlv, w.matkPlv, w.spdPlv, w.defPlv, w.mdefPlv};
        for (int i = 0; i < 14; ++i)
            EXPECT_DOUBLE_EQ(got[i], exp[i]) << w.name << " column " << i;
    }
    // "Warrior" is the heading of the Marauder's block in the skill table, not the name of a
    // class, so the class lookup must not know it.
    EXPECT_EQ(findHeroClass("Warrior"), nullptr);
}

TEST(HeroClassData, MarauderBlockAsGiven) {
    // The first row is a heading, marked by the class "None" and by zero levels. In the others the
    // first number is the level needed as the main class, the second the level needed as a
    // subclass. A 99 lies above the level cap, so Slash II comes at level 7 to a Marauder but
    // never through the subclass.
    const std::vector<SkillUnlockRow> want = {
        {"Warrior", "None", 0, 0, "None"},
        {"Slash", "Marauder", 1, 10, "Ability"},
        {"Strength", "Marauder", 1, 12, "Passive"},
        {"Battle Cry", "Marauder", 2, 18, "Ability"},
        {"Vitality", "Marauder", 3, 16, "Passive"},
        {"Taunt", "Marauder", 5, 14, "Ability"},
        {"Slash II", "Marauder", 7, 99, "Ability"},
        {"Defensive Stance", "Marauder", 9, 99, "Ability"},
        {"Strength II", "Marauder", 11, 20, "Passive"},
        {"Battle Cry II", "Marauder", 12, 99, "Ability"},
        {"Cleave", "Marauder", 13, 99, "Ability"},
        {"Vitality II", "Marauder", 14, 99, "Passive"},
        {"Taunt II", "Marauder", 16, 99, "Ability"},
        {"Counter", "Marauder", 18, 99, "Ability"},
        {"Slash III", "Marauder", 19, 99, "Ability"},
        {"Defensive Stance II", "Marauder", 21, 99, "Ability"},
        {"Last Stand", "Marauder", 99, 99, "Ability"},
    };
    // Strictly greater, because the first row after the block is read as well as the block itself.
    ASSERT_GT(skillData().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const auto& r = skillData()[i];
        EXPECT_EQ(r.name, want[i].name);
        EXPECT_EQ(r.className, want[i].className) << r.name;
        EXPECT_EQ(r.lvReq, want[i].lvReq) << r.name;
        EXPECT_EQ(r.subLvReq, want[i].subLvReq) << r.name;
        EXPECT_EQ(r.type, want[i].type) << r.name;
    }
    // The Stalker's block follows at once; the table ends with the Dark Knight's last skill.
    EXPECT_EQ(skillData()[want.size()].name, "Stalker");
    // The Marauder's heading and 16 skills fill indices 0 to 16, so index 17 is the next heading
    // and index 18 the first Stalker skill.
    EXPECT_EQ(skillData()[want.size()].className, "None");
    EXPECT_EQ(skillData()[want.size() + 1].name, "Ambush");
    EXPECT_EQ(skillData()[want.size() + 1].lvReq, 1);
    EXPECT_EQ(skillData()[want.size() + 1].subLvReq, 10);
    const auto& last = skillData().back();
    EXPECT_EQ(last.name, "Haunting Visions");
    EXPECT_EQ(last.className, "Dark Knight");
    EXPECT_EQ(last.lvReq, 99);
    EXPECT_EQ(last.subLvReq, 99);
    EXPECT_EQ(last.type, "Ability");
}

// The families a class (or subclass) has learned at a level, with their tiers, as the hero class walks
// skillData.
std::map<std::string, int> learnedAt(const std::string& cls, int level, bool asSubclass) {
    // Families of abilities and passives share this one map, so the caller has to tell them apart
    // by looking the family up again.
    std::map<std::string, int> out;
    for (const auto& row : skillData()) {
        // Heading rows carry the class "None" and drop out here for any real class. asSubclass
        // only chooses which of the two level columns is compared.
        if (row.className != cls || (asSubclass ? row.subLvReq : row.lvReq) > level) continue;
        std::string family;
        int tier = 0;
        // The result of the lookup is dereferenced at once, so each unlock row needs its row in
        // the ability or passive table. EveryUnlockRowHasItsSkillRow tests that condition.
        if (row.type == "Ability") {
            family = findAbility(row.name)->parent;
            tier = findAbility(row.name)->level;
        } else {
            family = findPassive(row.name)->parent;
            tier = findPassive(row.name)->level;
        }
        // A family seen for the first time starts at 0, and taking the maximum makes the result
        // independent of row order. For a Marauder at level 7, Slash gives 1 and Slash II then
        // raises it to 2.
        out[family] = std::max(out[family], tier);
    }
    return out;
}

TEST(HeroClassData, MarauderLearnsByLevel) {
    using M = std::map<std::string, int>;
    // Only Slash and Strength have a main class requirement of 1; Battle Cry follows at 2.
    EXPECT_EQ(learnedAt("Marauder", 1, false), (M{{"Slash", 1}, {"Strength", 1}}));
    EXPECT_EQ(learnedAt("Marauder", 7, false).at("Slash"), 2);
    EXPECT_EQ(learnedAt("Marauder", 19, false).at("Slash"), 3);
    // As a subclass at 12: the first tiers of Slash and Strength only; from 20 Strength II as well.
    EXPECT_EQ(learnedAt("Marauder", 12, true), (M{{"Slash", 1}, {"Strength", 1}}));
    // By 20 the subclass column has passed Slash (10), Strength (12), Taunt (14), Vitality (16),
    // Battle Cry (18) and Strength II (20).
    EXPECT_EQ(learnedAt("Marauder", 20, true),
              (M{{"Slash", 1}, {"Strength", 2}, {"Taunt", 1}, {"Vitality", 1}, {"Battle Cry", 1}}));
    // The remaining rows of the block ask 99 of a subclass, so nothing is gained between 20 and
    // 29.
    EXPECT_EQ(learnedAt("Marauder", 29, true), learnedAt("Marauder", 20, true));
    // Levels end at 29.
    EXPECT_FALSE(learnedAt("Marauder", HERO_LEVEL_CAP, false).count("Last Stand"));
    // The last skill of a block asks for 99 in both columns and stays out of reach even at the
    // cap.
    EXPECT_FALSE(learnedAt("Dark Knight", HERO_LEVEL_CAP, false).count("Haunting Visions"));
}

TEST(HeroClassData, EveryClassPlaysFully) {
    // The Marauder's numbers are checked row by row above; this loop holds every class to the same
    // shape, so a new or changed unlock row in one block has to keep the balance of the others.
    for (const auto& cls : heroClassNames()) {
        // A new hero starts with one ability and one passive; a subclass gives its first tiers from level 10.
        const auto first = learnedAt(cls, 1, false);
        // A family counts as an ability when the ability table knows its first tier, and as a
        // passive otherwise.
        int abilities = 0, passives = 0;
        for (const auto& [family, tier] : first) {
            EXPECT_EQ(tier, 1) << cls << " " << family;
            (findAbilityTier(family, 1) ? abilities : passives)++;
        }
        EXPECT_EQ(abilities, 1) << cls;
        EXPECT_EQ(passives, 1) << cls;
        // Nothing at 9 and exactly one family at 10 fixes both the level of the first subclass
        // unlock and that it comes alone.
        EXPECT_TRUE(learnedAt(cls, 9, true).empty()) << cls;
        EXPECT_EQ(learnedAt(cls, 10, true).size(), 1u) << cls;
        // By the level cap: eight families, the first ability at tier III.
        const auto all = learnedAt(cls, HERO_LEVEL_CAP, false);
        // For the Marauder these are Slash, Strength, Battle Cry, Vitality, Taunt, Defensive
        // Stance, Cleave and Counter. Last Stand would be the ninth, but its level is above the
        // cap.
        EXPECT_EQ(all.size(), 8u) << cls;
        size_t rows = 0;
        for (const auto& row : skillData())
            if (row.className == cls) ++rows;
        // Counts all tiers, including those that are out of reach. The Marauder has three of
        // Slash, two each of five other families, and one each of Cleave, Counter and Last Stand:
        // 3 + 10 + 3 = 16.
        EXPECT_EQ(rows, 16u) << cls;
    }
    // One heading for each of the five playable classes; the "Average" row of the class table has
    // no block.
    size_t headings = 0;
    for (const auto& row : skillData())
        if (row.className == "None") ++headings;
    EXPECT_EQ(headings, 5u);
}

TEST(HeroClassData, EveryUnlockRowHasItsSkillRow) {
    // learnedAt dereferences its lookups without a test of its own, so a skill renamed in one
    // table but not in the other has to be caught here.
    for (const auto& row : skillData()) {
        if (row.type == "Ability") {
            const AbilityRow* a = findAbility(row.name);
            ASSERT_NE(a, nullptr) << row.name;
            // The ability table has heading rows too, with the parent "None". An unlock must not
            // point at one of those, or the hero would learn a heading.
            EXPECT_NE(a->parent, "None") << row.name;
        } else if (row.type == "Passive") {
            EXPECT_NE(findPassive(row.name), nullptr) << row.name;
        } else {
            // Any type other than the two skill kinds is allowed on headings only. A misspelt type
            // on a real skill fails here because its class is not "None".
            EXPECT_EQ(row.className, "None") << row.name;
        }
    }
}

TEST(HeroClassData, ClassTiersAndReach) {
    // The second argument selects passive families. Slash III is unlocked at 19 and Strength II at
    // 11, both within the level cap, hence 3 and 2.
    EXPECT_EQ(classTier("Slash", false), 3);
    EXPECT_EQ(classTier("Strength", true), 2);
    EXPECT_EQ(classTier("Last Stand", false), 0); // lvReq 99
    EXPECT_EQ(classTier("Attack", false), 0);
    EXPECT_EQ(classTier("Slash", true), 0); // no passive family of that name
    // These are lower bounds, so content that makes a higher tier reachable does not break the
    // test. The tier a class reaches by itself is the least that must remain.
    EXPECT_GE(reachableTier("Slash", false), 3);
    EXPECT_GE(reachableTier("Attack", false), 1);
    EXPECT_GE(reachableTier("Defend", false), 1); // a Buckler or Trinket without a recipe skill
    EXPECT_EQ(reachableTier("No Such Family", false), 0);
}

TEST(HeroClassData, TierReachChecks) {
    // Asks whether a family has what it needs for every tier up to reach. ok means that no problem
    // may be reported.
    struct Case {
        std::string family;
        bool passive;
        int reach;
        bool ok;
    };
    // The limits differ by kind and family: Slash has five tiers, Soul Drain three, Strength six
    // and Luck five, and one step beyond each must be reported. An unknown family is a problem
    // only if a tier of it is wanted, so a reach of 0 passes.
    const std::vector<Case> cases = {
        {"Slash", false, 5, true},
        {"Slash", false, 6, false}, // "Slash VI" would be named "Slash"
        {"Slash", false, 7, false},
        {"Soul Drain", false, 3, true},
        {"Soul Drain", false, 4, false}, // no row
        {"Strength", true, 6, true},
        {"Strength", true, 7, false},
        {"Luck", true, 5, true},
        {"Luck", true, 6, false},
        {"No Such Family", false, 1, false},
        {"No Such Family", false, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tierReachProblems(c.family, c.passive, c.reach).empty(), c.ok)
            << c.family << " " << c.reach << "\n"
            << joined(tierReachProblems(c.family, c.passive, c.reach));
}

// ---- Abilities ----

TEST(AbilityData, TierNames) {
    // Tier 1 is the bare family name; higher tiers add a Roman numeral.
    EXPECT_EQ(tierName("Slash", 1), "Slash");
    EXPECT_EQ(tierName("Slash", 2), "Slash II");
    EXPECT_EQ(tierName("Slash", 5), "Slash V");
    EXPECT_EQ(tierName("Slash", 6), "Slash VI");
    // Tiers outside 1 to 6 give an empty name instead of a wrong one, so a caller can tell that
    // there is no such tier.
    EXPECT_EQ(tierName("Slash", 0), "");
    EXPECT_EQ(tierName("Slash", 7), "");
    // The suffix brings its own leading space, so family and suffix join directly: "Slash" and "
    // IV" make "Slash IV".
    EXPECT_EQ(tierSuffix(4), " IV");
}

TEST(AbilityData, GivenRows) {
    // Holds only the columns that vary between these rows. What they share, such as no area
    // effect, no self effects and the same sound, is checked with constants in the loop.
    struct Case {
        std::string name;
        int level;
        std::string parent;
        int mana;
        std::string target;
        std::string moveAnim;
        std::vector<std::string> targetAnim;
        std::vector<J> targetEffects;
    };
    // The "Marauder" row is a heading inside the ability table: its parent and target are "None",
    // and its moveAnim is the text "false", not a boolean.
    const std::vector<Case> cases = {
        {"Attack",
         1,
         "Attack",
         0,
         "Enemy",
         "Attack",
         {"Attack"},
         {J{{"type", "Basic Attack"}, {"physicalMod", 0.5}, {"baseDamage", 10}}}},
        {"Attack II",
         2,
         "Attack",
         0,
         "Enemy",
         "Attack",
         {"Attack"},
         {J{{"type", "Basic Attack"}, {"physicalMod", 0.6}, {"baseDamage", 10}}}},
        {"Attack III",
         3,
         "Attack",
         0,
         "Enemy",
         "Attack",
         {"Attack"},
         {J{{"type", "Basic Attack"}, {"physicalMod", 0.7}, {"baseDamage", 10}}}},
        {"Marauder", 1, "None", 0, "None", "false", {}, {}},
        {"Slash",
         1,
         "Slash",
         10,
         "Enemy",
         "Attack",
         {"Slash"},
         {J{{"type", "Physical Skill"}, {"physicalMod", 0.8}, {"baseDamage", 15}}}},
        {"Slash II",
         2,
         "Slash",
         14,
         "Enemy",
         "Attack",
         {"Slash"},
         {J{{"type", "Physical Skill"}, {"physicalMod", 0.9}, {"baseDamage", 20}}}},
        {"Punish",
         1,
         "Punish",
         15,
         "Enemy",
         "Attack",
         {"Moonfire"},
         {J{{"type", "True Physical Skill"}, {"truePhysicalMod", 0.5}, {"baseDamage", 5}},
          J{{"type", "True Magical Skill"}, {"trueMagicalMod", 0.5}, {"baseDamage", 5}}}},
    };
    for (const auto& c : cases) {
        const AbilityRow* r = findAbility(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->level, c.level) << c.name;
        EXPECT_EQ(r->parent, c.parent) << c.name;
        EXPECT_EQ(r->mana, c.mana) << c.name;
        EXPECT_EQ(r->target, c.target) << c.name;
        EXPECT_FALSE(r->aoe) << c.name;
        EXPECT_EQ(r->moveAnim, c.moveAnim) << c.name;
        EXPECT_EQ(r->targetAnim, c.targetAnim) << c.name;
        EXPECT_TRUE(r->selfAnim.empty()) << c.name;
        EXPECT_EQ(r->turnMeter, 0) << c.name;
        // Entries are compared whole and in order, so an additional key fails, and so does
        // swapping the physical and the magical entry of Punish.
        EXPECT_EQ(r->targetEffects, c.targetEffects) << c.name;
        EXPECT_TRUE(r->selfEffects.empty()) << c.name;
        EXPECT_EQ(r->sfx, "sfx_Attack") << c.name;
        EXPECT_TRUE(r->check.empty()) << c.name;
    }
    // Attack II and III differ from Attack only in level, factor and descriptions.
    EXPECT_NE(findAbility("Attack")->desc1, findAbility("Attack II")->desc1);
}

TEST(AbilityData, NamedRowsExist) {
    for (const char* name :
         {"Soul Drain", "Soul Drain II", "Soul Drain III", "Defend", "Venom Strike", "Quick Strike", "Ambush",
          "Noxious Touch", "Noxious Touch II", "Noxious Touch III", "Spider Web", "Spider Web II",
          "Web Spray", "Poison Bite", "Creeping Death"})
        EXPECT_NE(findAbility(name), nullptr) << name;
    // Both families end at tier III. TierReachChecks relies on the same end when it turns down a
    // reach of 4 for Soul Drain.
    EXPECT_EQ(findAbility("Soul Drain IV"), nullptr);
    EXPECT_EQ(findAbility("Noxious Touch IV"), nullptr);
}

TEST(AbilityData, FamiliesAreContiguousAndStopAtTierV) {
    // Collects the levels of each family in table order, so the loop below can check the sequence
    // as well as the set of tiers.
    std::map<std::string, std::vector<int>> tiers;
    for (const auto& row : abilityData()) {
        // Heading rows belong to no family and do not follow the naming by tier.
        if (row.parent == "None") continue;
        tiers[row.parent].push_back(row.level);
        // The name has to be exactly what family and tier produce, because code that builds a name
        // with tierName would otherwise miss the row.
        EXPECT_EQ(row.name, tierName(row.parent, row.level));
        EXPECT_LE(row.level, MAX_ABILITY_TIER) << row.name;
    }
    for (const auto& [family, levels] : tiers) {
        // Position i must hold tier i + 1. Levels 1, 2, 3 pass; 1, 3 fails at the second place,
        // and so does a repeated 1, 1.
        for (size_t i = 0; i < levels.size(); ++i)
            EXPECT_EQ(levels[i], int(i) + 1) << family;
        EXPECT_EQ(maxAbilityTier(family), int(levels.size())) << family;
        EXPECT_NE(findAbilityTier(family, 1), nullptr) << family;
    }
    // The map has one key per family met in the rows, so equal sizes mean that abilityFamilies
    // neither leaves out nor repeats a family.
    EXPECT_EQ(abilityFamilies().size(), tiers.size());
    EXPECT_EQ(findAbilityTier("Slash", 6), nullptr);
}

// Every status any effect entry names, nested entries included.
void collectStatuses(const J& entry, std::set<std::string>& out) {
    // Effects that are not objects hold no status, and this also ends the recursion when a nested
    // effect is something else.
    if (!entry.is_object()) return;
    if (entry.contains("status")) out.insert(entry["status"].get<std::string>());
    // A status entry can carry an effect of its own, as Counter does with its reflect, and that
    // one may name a further status.
    if (entry.contains("effect")) collectStatuses(entry["effect"], out);
}

TEST(AbilityData, EveryStatusNamedHasItsRow) {
    // One set gathers the names from abilities and passives alike, so each status is looked up
    // once however often it is used.
    std::set<std::string> named;
    for (const auto& row : abilityData()) {
        for (const auto& e : row.targetEffects)
            collectStatuses(e, named);
        for (const auto& e : row.selfEffects)
            collectStatuses(e, named);
    }
    for (const auto& row : passiveData())
        collectStatuses(row.effect, named);
    // Shows that the collection found something, since an empty set would pass the loop below.
    // Cleanse is also the one name excused from having a row.
    EXPECT_TRUE(named.count("Cleanse"));
    for (const auto& s : named)
        EXPECT_TRUE(s == "Cleanse" || findStatus(s)) << s;
}

TEST(AbilityData, SoulDrainIsTheOnlyAreaMoveWithSelfEffects) {
    // TableChecksCatchBadRows expects self effects on an area version of Slash to be rejected.
    // Soul Drain is the exception, and this loop keeps other families from slipping in beside it.
    for (const auto& row : abilityData())
        if (row.aoe && !row.selfEffects.empty()) {
            EXPECT_EQ(row.parent, "Soul Drain") << row.name;
        }
    // Without this the loop above would also pass if no area move had self effects at all.
    EXPECT_FALSE(findAbility("Soul Drain III")->selfEffects.empty());
}

TEST(AbilityData, CheckedDamage) {
    const AbilityRow* ambush = findAbility("Ambush");
    ASSERT_NE(ambush, nullptr);
    // The check is named twice, on the row and on the damage entry, and the two must agree.
    EXPECT_EQ(ambush->check, "Ambush");
    EXPECT_EQ(ambush->targetEffects.at(0)["check"], "Ambush");
    // The factor for a successful ambush must be the larger one, or meeting the condition would
    // bring no gain.
    EXPECT_GT(ambush->targetEffects.at(0)["ambushMod"].get<double>(),
              ambush->targetEffects.at(0)["physicalMod"].get<double>());
    const AbilityRow* eviscerate = findAbility("Eviscerate");
    ASSERT_NE(eviscerate, nullptr);
    // The check is named after its condition, not after the ability: Eviscerate uses "Execute",
    // and its entry brings the matching executeMod.
    EXPECT_EQ(eviscerate->check, "Execute");
    EXPECT_TRUE(eviscerate->targetEffects.at(0).contains("executeMod"));
}

TEST(AbilityData, DescriptionsFitTheirPanel) {
    // The description panel shows two lines of at most about 50 characters.
    const size_t limit = 50;
    // size() counts bytes, so in UTF-8 a character outside ASCII uses up more than one of the 50.
    for (const auto& row : abilityData()) {
        EXPECT_LE(row.desc1.size(), limit) << row.name;
        EXPECT_LE(row.desc2.size(), limit) << row.name;
        // Only real abilities need a first line; headings may leave it empty. The second line is
        // optional for all of them.
        if (row.parent != "None") {
            EXPECT_FALSE(row.desc1.empty()) << row.name;
        }
    }
    for (const auto& row : passiveData()) {
        EXPECT_LE(row.desc1.size(), limit) << row.name;
        EXPECT_LE(row.desc2.size(), limit) << row.name;
    }
}

// Each case is one effect entry and the verdict expected for it. A damage skill takes one factor,
// neither none nor two, while flat enchant damage gives magicalDmg instead. A named check must be
// known and must bring its own factor, so "Ambush" without ambushMod fails. A stat buff needs a
// duration, a stat that can be buffed (atk passes, crit does not) and a tier within range: 1
// passes, while 0 and 3 fail.
TEST(AbilityData, EffectEntryChecks) {
    struct Case {
        const char* what;
        J entry;
        bool ok;
    };
    // What a status entry must bring depends on the status. Stun needs a duration, Block and
    // Cleanse do without one, Poison and Mend need a factor besides the duration, and Refresh
    // needs an amount. A nested effect is checked as well, so Counter fails when its reflect lacks
    // trueMod. Keys foreign to the kind, such as stat on a Dmg Mod, are problems too, as are
    // negative factors and unknown kinds.
    const std::vector<Case> cases = {
        {"plain damage", J{{"type", "Physical Skill"}, {"physicalMod", 0.8}, {"baseDamage", 15}}, true},
        {"flat enchant damage", J{{"type", "Magical Damage"}, {"magicalDmg", 12}, {"target", "Defender"}},
         true},
        {"no factor", J{{"type", "Magical Skill"}, {"baseDamage", 5}}, false},
        {"two factors", J{{"type", "Physical Skill"}, {"physicalMod", 0.5}, {"magicalMod", 0.5}}, false},
        {"ambush without its factor",
         J{{"type", "Physical Skill"}, {"physicalMod", 0.5}, {"check", "Ambush"}}, false},
        {"unknown check", J{{"type", "Physical Skill"}, {"physicalMod", 0.5}, {"check", "Sneak"}}, false},
        {"crit mod", J{{"type", "Physical Skill"}, {"physicalMod", 0.5}, {"mod", "100 Crit"}}, true},
        {"bad target", J{{"type", "Physical Skill"}, {"physicalMod", 0.5}, {"target", "Self"}}, false},
        {"heal", J{{"type", "Heal Skill"}, {"magicalMod", 0.8}, {"baseHeal", 20}, {"cure", true}}, true},
        {"mana heal", J{{"type", "Heal Skill"}, {"missingMpMod", 0.3}}, true},
        {"buff", J{{"type", "Stat Buff"}, {"stat", "atk"}, {"tier", 1}, {"duration", 3}}, true},
        {"buff of tier 3", J{{"type", "Stat Buff"}, {"stat", "atk"}, {"tier", 3}, {"duration", 3}}, false},
        {"buff of tier 0", J{{"type", "Stat Buff"}, {"stat", "atk"}, {"tier", 0}, {"duration", 3}}, false},
        {"buff of crit", J{{"type", "Stat Buff"}, {"stat", "crit"}, {"tier", 1}, {"duration", 3}}, false},
        {"buff without duration", J{{"type", "Stat Buff"}, {"stat", "def"}, {"tier", -1}}, false},
        {"stun", J{{"type", "Status Effect"}, {"status", "Stun"}, {"duration", 1}}, true},
        {"stun without duration", J{{"type", "Status Effect"}, {"status", "Stun"}}, false},
        {"one-use block", J{{"type", "Status Effect"}, {"status", "Block"}}, true},
        {"cleanse", J{{"type", "Status Effect"}, {"status", "Cleanse"}}, true},
        {"unknown status", J{{"type", "Status Effect"}, {"status", "Frozen"}, {"duration", 1}}, false},
        {"poison without factor", J{{"type", "Status Effect"}, {"status", "Poison"}, {"duration", 3}}, false},
        {"poison",
         J{{"type", "Status Effect"},
           {"status", "Poison"},
           {"duration", 3},
           {"magicalMod", 0.2},
           {"baseDamage", 5}},
         true},
        {"mend without factor", J{{"type", "Status Effect"}, {"status", "Mend"}, {"duration", 3}}, false},
        {"refresh without amount", J{{"type", "Status Effect"}, {"status", "Refresh"}, {"duration", 3}},
         false},
        {"counter with its own reflect",
         J{{"type", "Status Effect"},
           {"status", "Counter"},
           {"effect", {{"type", "Reflect"}, {"trueMod", 0.5}}}},
         true},
        {"counter with a broken reflect",
         J{{"type", "Status Effect"}, {"status", "Counter"}, {"effect", {{"type", "Reflect"}}}}, false},
        {"lifesteal", J{{"type", "Lifesteal"}, {"magicalMod", 0.3}}, true},
        {"dodge", J{{"type", "Dmg Mod"}, {"dodge", true}}, true},
        {"dmg mod with a foreign key", J{{"type", "Dmg Mod"}, {"dmgMod", 0.5}, {"stat", "def"}}, false},
        {"mana steal", J{{"type", "Mana Steal"}, {"manaStolen", 15}}, true},
        {"heal mod", J{{"type", "Heal Mod"}}, true},
        {"unknown kind", J{{"type", "Fire Damage"}, {"magicalMod", 1}}, false},
        {"no kind", J{{"physicalMod", 1}}, false},
        {"negative factor", J{{"type", "Physical Skill"}, {"physicalMod", -0.5}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(effectEntryProblems(c.entry, "test").empty(), c.ok)
            << c.what << "\n"
            << joined(effectEntryProblems(c.entry, "test"));
}

TEST(AbilityData, TableChecksCatchBadRows) {
    // A copy by value, so the spoiled rows below never touch the table that the other tests read.
    const AbilityRow slash = *findAbility("Slash");
    // Builds tiers 1 to count from Slash and changes only level and name. The rows then differ in
    // nothing else, and a reported problem comes from the number of tiers or from what a case
    // spoils.
    auto family = [&](int count) {
        std::vector<AbilityRow> rows;
        for (int t = 1; t <= count; ++t) {
            AbilityRow r = slash;
            r.level = t;
            r.name = tierName("Slash", t);
            rows.push_back(r);
        }
        return rows;
    };
    EXPECT_TRUE(abilityTableProblems(family(5)).empty()) << joined(abilityTableProblems(family(5)));
    // Tier VI of an ability collapses to tier I's name: rejected.
    EXPECT_FALSE(abilityTableProblems(family(6)).empty());

    struct Case {
        const char* what;
        // Breaks one thing in the rows it is given, in place. The case passes when the table check
        // then reports at least one problem.
        std::function<void(std::vector<AbilityRow>&)> spoil;
    };
    const std::vector<Case> cases = {
        {"a gap in the tiers", [](auto& rows) { rows.erase(rows.begin() + 1); }},
        {"a misnamed tier", [](auto& rows) { rows[1].name = "Slash 2"; }},
        {"a repeated row", [](auto& rows) { rows.push_back(rows[0]); }},
        {"a bad target", [](auto& rows) { rows[0].target = "Everyone"; }},
        {"an area move on itself",
         [](auto& rows) {
             // Slash is a single move on an enemy, so both fields have to change to get an area
             // move on its own user.
             rows[0].aoe = true;
             rows[0].target = "Self";
         }},
        {"self effects lost to an area move",
         [](auto& rows) {
             // The self effect is well formed in itself; only its pairing with an area move is at
             // fault.
             rows[0].aoe = true;
             rows[0].selfEffects = {J{{"type", "Lifesteal"}, {"physicalMod", 0.2}}};
         }},
        {"a kind the AI cannot value",
         [](auto& rows) {
             // The entry is added behind the normal damage of Slash, so the row still has an
             // effect that can be valued and only the new kind can cause the rejection.
             rows[0].targetEffects.push_back(J{{"type", "Dmg Mod"}, {"dmgMod", 0.5}});
         }},
        {"a check without its entry", [](auto& rows) { rows[0].check = "Execute"; }},
        {"an effect-less move",
         [](auto& rows) {
             // Slash has no self effects to begin with, so clearing the target effects is what
             // leaves the move empty.
             rows[0].targetEffects.clear();
             rows[0].selfEffects.clear();
         }},
        {"a bad move picture", [](auto& rows) { rows[0].moveAnim = "Dance"; }},
        {"no description", [](auto& rows) { rows[0].desc1.clear(); }},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so that one spoiled field cannot hide whether the next is
        // noticed. Three tiers leave a row after the one that the gap case erases.
        auto rows = family(3);
        c.spoil(rows);
        EXPECT_FALSE(abilityTableProblems(rows).empty()) << c.what;
    }
}

// ---- Passives ----

TEST(PassiveData, GivenRows) {
    struct Case {
        std::string name;
        int level;
        std::string parent;
        std::string stat;
        double value;
        std::string className;
    };
    // The value is the step times the tier: 3 for each tier of Strength gives 18 at VI, and Luck V
    // has 5 × 3 = 15. The class is named only on tiers a class unlocks, so Strength III and above
    // have "None".
    const std::vector<Case> cases = {
        {"Strength", 1, "Strength", "atkPct", 3, "Marauder"},
        {"Strength II", 2, "Strength", "atkPct", 6, "Marauder"},
        {"Strength III", 3, "Strength", "atkPct", 9, "None"},
        {"Strength IV", 4, "Strength", "atkPct", 12, "None"},
        {"Strength V", 5, "Strength", "atkPct", 15, "None"},
        {"Strength VI", 6, "Strength", "atkPct", 18, "None"},
        {"Intellect", 1, "Intellect", "matkPct", 3, "Shaman"},
        {"Intellect II", 2, "Intellect", "matkPct", 6, "Shaman"},
        {"Intellect III", 3, "Intellect", "matkPct", 9, "None"},
        {"Intellect IV", 4, "Intellect", "matkPct", 12, "None"},
        {"Luck V", 5, "Luck", "luck", 15, "None"},
    };
    for (const auto& c : cases) {
        const PassiveRow* r = findPassive(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->level, c.level) << c.name;
        EXPECT_EQ(r->parent, c.parent) << c.name;
        EXPECT_EQ(r->trigger, "Passive") << c.name;
        // The whole map is compared, so a second stat on one of these rows would fail.
        EXPECT_EQ(r->stats, (StatMap{{c.stat, c.value}})) << c.name;
        EXPECT_EQ(r->className, c.className) << c.name;
        EXPECT_TRUE(r->effect.empty()) << c.name;
    }
    // Luck ends at V and also closes the table. A sixth tier would have to be matched by the reach
    // limit in TierReachChecks.
    EXPECT_EQ(passiveData().back().name, "Luck V");
    EXPECT_EQ(findPassive("Luck VI"), nullptr);
}

TEST(PassiveData, FamiliesAreContiguousAndNamed) {
    // Holds the last tier seen for each family. A family not met before reads as 0, so its first
    // row has to be tier 1.
    std::map<std::string, int> last;
    for (const auto& row : passiveData()) {
        EXPECT_EQ(row.level, last[row.parent] + 1) << row.name;
        // Continues from the level actually found, so a single gap is reported once and not again
        // for each later tier.
        last[row.parent] = row.level;
        EXPECT_EQ(row.name, tierName(row.parent, row.level));
        EXPECT_FALSE(row.desc1.empty()) << row.name;
        // Stat passives never fire; triggered ones always have something to run.
        EXPECT_EQ(row.trigger == "Passive", row.effect.empty()) << row.name;
    }
    EXPECT_EQ(passiveFamilies().size(), last.size());
    // Passives may go up to tier VI, one further than MAX_ABILITY_TIER allows the abilities here,
    // and nothing follows it.
    EXPECT_EQ(maxPassiveTier("Strength"), 6);
    EXPECT_EQ(findPassiveTier("Strength", 7), nullptr);
}

TEST(PassiveData, StatStepsAreEven) {
    // Every tier of a stat family adds the same step.
    std::map<std::string, std::map<std::string, double>> first;
    for (const auto& row : passiveData())
        for (const auto& [key, value] : row.stats) {
            // Tier 1 stands before the higher tiers of its family, as the test above requires, so
            // the step is known before it is used. A stat that appears only on a later tier
            // compares with 0 and fails.
            if (row.level == 1) first[row.parent][key] = value;
            // The small tolerance is for steps that binary fractions cannot hold exactly, where
            // the product may differ from the written value in the last digits.
            EXPECT_NEAR(value, first[row.parent][key] * row.level, 1e-9) << row.name << " " << key;
        }
}

TEST(PassiveData, ItemFamiliesExist) {
    // Named by recipes: the Mana Steal family reaches tier II from its item alone.
    for (const char* family : {"Luck", "Mana Steal", "Lifesteal", "Agility", "Vitality", "Wisdom"}) {
        // Two tiers are asked for because a recipe can give the second tier directly, without a
        // class having taught the first.
        EXPECT_NE(findPassiveTier(family, 1), nullptr) << family;
        EXPECT_NE(findPassiveTier(family, 2), nullptr) << family;
    }
    const PassiveRow* steal = findPassive("Mana Steal II");
    ASSERT_NE(steal, nullptr);
    // Mana Steal works through an effect and not through stats, so it needs a trigger that can
    // fire as well as the entry itself.
    EXPECT_EQ(steal->effect["type"], "Mana Steal");
    EXPECT_TRUE(isEffectTrigger(steal->trigger));
}

TEST(PassiveData, TableChecksCatchBadRows) {
    // Two sound tiers of one family serve as the base, and they are checked clean first. Any
    // problem found later then comes from the spoiling.
    std::vector<PassiveRow> rows = {*findPassive("Strength"), *findPassive("Strength II")};
    EXPECT_TRUE(passiveTableProblems(rows).empty()) << joined(passiveTableProblems(rows));
    // Spoils the second tier of a fresh copy and tells whether the check noticed. The capture by
    // reference is enough because the base rows are only copied.
    auto spoiled = [&](const std::function<void(PassiveRow&)>& spoil) {
        auto copy = rows;
        spoil(copy[1]);
        return !passiveTableProblems(copy).empty();
    };
    EXPECT_TRUE(spoiled([](PassiveRow& r) { r.stats = {{"deflect", 5}}; })); // ignored by the bonus rule
    // The trigger is still "Passive" here, so the effect would never run.
    EXPECT_TRUE(spoiled([](PassiveRow& r) { r.effect = J{{"type", "Lifesteal"}, {"physicalMod", 0.1}}; }));
    EXPECT_TRUE(spoiled([](PassiveRow& r) { r.trigger = "Damage Hit"; })); // fires nothing
    EXPECT_TRUE(spoiled([](PassiveRow& r) {
        // The effect is added along with the unknown trigger, so the row is not rejected merely
        // for having nothing to run.
        r.trigger = "Sometimes";
        r.effect = J{{"type", "Lifesteal"}, {"physicalMod", 0.1}};
    }));
    // Leaves a gap after tier 1, and the name "Strength II" no longer fits the level either.
    EXPECT_TRUE(spoiled([](PassiveRow& r) { r.level = 3; }));
    EXPECT_TRUE(spoiled([](PassiveRow& r) { r.className = "Bard"; }));
}

TEST(PassiveData, Triggers) {
    // The accepted forms are the plain "Passive", the start and end of a turn, a kind of action
    // followed by "Use" or "Hit", and a status followed by "Status".
    for (const char* t : {"Passive", "On Turn Start", "On Turn End", "Damage Hit", "Physical Damage Use",
                          "Basic Attack Use", "Magical Skill Hit", "Silence Status", "Stun Status"})
        EXPECT_TRUE(isEffectTrigger(t)) << t;
    // Near misses: a "Hit" without its kind, a kind without "Hit" or "Use", a word that only
    // begins like "Hit", an unknown kind, and a moment of the turn that does not exist.
    for (const char* t : {"", "Hit", "Damage", "Damage Hitting", "Fire Hit", "On Turn Middle"})
        EXPECT_FALSE(isEffectTrigger(t)) << t;
}

// ---- Statuses and animation sheets ----

TEST(StatusData, AllRowsInOrder) {
    struct Case {
        std::string name;
        std::string trigger;
        J effect;
        bool graphic;
    };
    // An empty object and not a null value; the two are not equal, and the rows without an effect
    // of their own hold the former.
    const J none = J::object();
    // A row with none leaves the strength of the status to the entry that gives it, which is why
    // EffectEntryChecks demands a factor for Poison and Mend. Counter has a default reflect here,
    // yet an entry may bring its own.
    const std::vector<Case> want = {
        {"Defend", "Damage Hit", {{"type", "Dmg Mod"}, {"dmgMod", 0.5}}, true},
        {"Block", "Physical Damage Hit", {{"type", "Dmg Mod"}, {"physicalMod", 0}}, true},
        {"Protect", "Magical Damage Hit", {{"type", "Dmg Mod"}, {"magicalMod", 0}}, true},
        {"Deflect", "Physical Damage Hit", {{"type", "Dmg Mod"}, {"physicalMod", 0.5}}, false},
        {"Resist", "Magical Damage Hit", {{"type", "Dmg Mod"}, {"magicalMod", 0.5}}, false},
        {"Taunt", "On Turn Start", none, true},
        {"Stun", "On Turn End", none, true},
        {"Silence", "On Turn End", none, true},
        {"Mend", "On Turn Start", none, true},
        {"Refresh", "On Turn Start", none, true},
        {"Fade", "On Turn End", none, false},
        {"Poison", "On Turn Start", none, false},
        {"Bleed", "On Turn Start", none, true},
        {"Enchant Weapon", "Basic Attack Use", none, true},
        {"Enchant Armor", "Basic Attack Hit", none, true},
        {"Dread Spikes", "Basic Attack Hit", none, true},
        {"Counter", "Damage Hit", {{"type", "Reflect"}, {"trueMod", 1}}, false},
        {"Dodge", "Damage Hit", {{"type", "Dmg Mod"}, {"dodge", true}}, false},
        {"Silent Killer", "Silence Status", none, false},
        {"Stonewall", "Stun Status", none, false},
        {"Low Blow", "Stun Status", none, false},
    };
    ASSERT_EQ(statusData().size(), want.size());
    // The comparison goes by position, so moving a row fails even if its content stays the same.
    for (size_t i = 0; i < want.size(); ++i) {
        const auto& r = statusData()[i];
        EXPECT_EQ(r.name, want[i].name);
        EXPECT_EQ(r.trigger, want[i].trigger) << r.name;
        EXPECT_EQ(r.effect, want[i].effect) << r.name;
        EXPECT_EQ(r.graphic, want[i].graphic) << r.name;
        // Compares addresses, so the lookup must return the row in the table itself and not a
        // copy. It would also fail for the later of two rows with the same name.
        EXPECT_EQ(findStatus(r.name), &r);
    }
    // Cleanse can be given but leaves no lasting status, so it has no row. Code that looks up a
    // givable status must therefore expect null for it.
    EXPECT_EQ(findStatus("Cleanse"), nullptr);
    EXPECT_TRUE(isGivableStatus("Cleanse"));
    EXPECT_FALSE(isGivableStatus("Frozen"));
    // The order is part of the result and differs from the table, where Stun and Silence stand
    // before Poison and Bleed.
    EXPECT_EQ(negativeStatuses(), (std::vector<std::string>{"Poison", "Bleed", "Stun", "Silence"}));
}

TEST(AnimationData, BattleAnimationNames) {
    const auto names = battleAnimationNames();
    const std::set<std::string> unique(names.begin(), names.end());
    // A repeated name would make the set smaller than the list.
    EXPECT_EQ(unique.size(), names.size());
    for (const char* name : {"Attack", "Slash", "Moonfire", "Soul Drain Heal", "Fangs", "Stab"})
        EXPECT_TRUE(unique.count(name)) << name;
    // A misspelt target animation in an ability row shows up here, with the name of the row.
    for (const auto& row : abilityData())
        for (const auto& anim : row.targetAnim)
            EXPECT_TRUE(unique.count(anim)) << row.name;
}

TEST(AnimationData, CharacterSheet) {
    // Frames of 256 by 256 on a sheet of 512 by 512 give two columns and two rows, which matches
    // the four frames.
    const AnimSheetRow* sheet = findAnimSheet("Character_Anim");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width, 256);
    EXPECT_EQ(sheet->height, 256);
    EXPECT_EQ(sheet->numFrames, 4);
    EXPECT_EQ(sheet->sheetContentWidth, 512);
    EXPECT_EQ(sheet->sheetContentHeight, 512);
    EXPECT_EQ(animSheetData().size(), 1u);

    // Each sequence is a single frame, and its start counts from 1 in the same numbering that
    // animFrameRect takes.
    const std::vector<std::pair<std::string, int>> sequences = {
        {"Idle", 1}, {"Attack", 2}, {"Recoil", 3}, {"Skill", 4}};
    ASSERT_EQ(animSequenceData("Character_Anim").size(), sequences.size());
    for (size_t i = 0; i < sequences.size(); ++i) {
        const auto& s = animSequenceData("Character_Anim")[i];
        EXPECT_EQ(s.name, sequences[i].first);
        EXPECT_EQ(s.start, sequences[i].second);
        EXPECT_EQ(s.count, 1);
    }
    // An unknown sheet gives an empty list, so callers can loop over it without asking first.
    EXPECT_TRUE(animSequenceData("Other").empty());
    EXPECT_EQ(findAnimSequence("Character_Anim", "Recoil")->start, 3);

    // Frames run left to right, top to bottom: frame 3 is the lower left square.
    EXPECT_EQ(animFrameRect(*sheet, 1), (AnimFrameRect{0, 0, 256, 256}));
    EXPECT_EQ(animFrameRect(*sheet, 2), (AnimFrameRect{256, 0, 256, 256}));
    // Counted from 0 this is frame 2: column 2 % 2 = 0 and row 2 / 2 = 1, so x is 0 and y is 256.
    EXPECT_EQ(animFrameRect(*sheet, 3), (AnimFrameRect{0, 256, 256, 256}));
    EXPECT_EQ(animFrameRect(*sheet, 4), (AnimFrameRect{256, 256, 256, 256}));
    // Frames outside 1 to 4 give an empty rectangle and not a place beyond the sheet.
    EXPECT_EQ(animFrameRect(*sheet, 0), AnimFrameRect{});
    EXPECT_EQ(animFrameRect(*sheet, 5), AnimFrameRect{});
}

// ---- Enemies and drops ----

TEST(EnemyData, GivenRows) {
    struct Case {
        std::string name;
        int tier;
        std::vector<std::string> abilities;
        std::vector<double> stats; // hp mp atk matk spd def mdef, then the gains
        double size;
        std::string quest;
    };
    const std::vector<Case> cases = {
        {"Forest Spider",
         1,
         {"Noxious Touch"},
         {28, 22, 13, 15, 18, 14, 21, 6, 3, 2, 2, 3.5, 2.5, 4},
         150,
         "Kuftal Cave"},
        {"Wood Widow",
         2,
         {"Noxious Touch", "Spider Web"},
         {48, 22, 17, 23, 18, 19, 32, 8, 3, 2.25, 2.25, 3.5, 3, 4.5},
         160,
         "Serket's Cavern"},
        {"Serket",
         3,
         {"Noxious Touch II", "Web Spray", "Poison Bite"},
         {80, 30, 24, 34, 22, 30, 48, 11, 3, 2.5, 2.5, 3.5, 3.25, 4.75},
         180,
         "Serket's Cavern"},
        {"Death Weaver",
         3,
         {"Noxious Touch II", "Spider Web II", "Poison Bite"},
         {55, 22, 19, 24, 22, 23, 33, 9, 3, 2.5, 2.5, 3.5, 3.25, 4.75},
         175,
         "Noxian's Grotto"},
        {"Noxian",
         4,
         {"Web Spray", "Creeping Death", "Noxious Touch III"},
         {100, 30, 24, 34, 22, 30, 48, 11, 3, 2.5, 2.5, 3.5, 3.25, 4.75},
         190,
         "Noxian's Grotto"},
    };
    for (const auto& c : cases) {
        const EnemyRow* r = findEnemy(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->tier, c.tier) << c.name;
        EXPECT_EQ(r->abilities, c.abilities) << c.name;
        // Gathered in the order of Case::stats. The numbers come straight from the table with no
        // arithmetic in between, so exact comparison is right.
        const std::vector<double> got = {r->hp,      r->mp,     r->atk,    r->matk,   r->spd,
                                         r->def,     r->mdef,   r->hpPlv,  r->mpPlv,  r->atkPlv,
                                         r->matkPlv, r->spdPlv, r->defPlv, r->mdefPlv};
        EXPECT_EQ(got, c.stats) << c.name;
        EXPECT_EQ(r->resist, 10) << c.name;
        EXPECT_EQ(r->evade, 0) << c.name;
        EXPECT_EQ(r->deflect, 0) << c.name;
        EXPECT_EQ(r->attackAnim, "Fangs") << c.name;
        EXPECT_FALSE(r->rare) << c.name;
        EXPECT_EQ(r->type, "Spider") << c.name;
        EXPECT_EQ(r->size, c.size) << c.name;
        EXPECT_EQ(r->yPad, -0.02) << c.name;
        EXPECT_EQ(r->xPad, 0) << c.name;
        EXPECT_EQ(r->find, (FindRecord{"Quest", "Kuftal Cave", c.quest, 1})) << c.name;
    }
    // "Average" sits in the enemy table but is not met as an opponent with skills or loot: it has
    // no abilities and no reward row. Tests that walk all enemies have to allow for it.
    const EnemyRow* avg = findEnemy("Average");
    ASSERT_NE(avg, nullptr);
    EXPECT_TRUE(avg->abilities.empty());
    const std::vector<double> got = {avg->hp,      avg->mp,     avg->atk,    avg->matk,   avg->spd,
                                     avg->def,     avg->mdef,   avg->hpPlv,  avg->mpPlv,  avg->atkPlv,
                                     avg->matkPlv, avg->spdPlv, avg->defPlv, avg->mdefPlv};
    EXPECT_EQ(got, (std::vector<double>{50, 30, 20, 20, 20, 20, 20, 10, 3, 2.5, 2.5, 3.5, 3.5, 3.5}));
    EXPECT_EQ(avg->attackAnim, "Stab");
    EXPECT_EQ(avg->type, "Average");
    EXPECT_EQ(avg->size, 160);
    EXPECT_EQ(avg->yPad, 0);
    EXPECT_EQ(avg->find, (FindRecord{"Quest", "Bohyada Temple", "Anzu's Altar+", 1}));
    EXPECT_EQ(findEnemyReward("Average"), nullptr);

    // At level 1: hp 34, spd 22 (21.5 rounded up), def 17 (16.5).
    const EnemyRow* spider = findEnemy("Forest Spider");
    // Level 1 already includes one gain: 28 + 6 = 34 hp and 18 + 3.5 = 21.5 spd. The raw sums are
    // checked here, before any rounding.
    EXPECT_EQ(spider->hp + spider->hpPlv, 34);
    EXPECT_EQ(spider->spd + spider->spdPlv, 21.5);
}

TEST(EnemyData, GivenDrops) {
    struct Drop {
        std::string material;
        int amount;
        double weight;
    };
    // The weights need not add up to 100: Wood Widow has 40 + 60 = 100, but Serket has 35 + 30 +
    // 30 = 95. The number after the drops is the experience.
    const std::vector<std::tuple<std::string, std::vector<Drop>, int>> cases = {
        {"Forest Spider", {{"Spider Fang", 1, 100}}, 25},
        {"Wood Widow", {{"Widow Fang", 1, 40}, {"Spider Fang", 2, 60}}, 50},
        {"Serket", {{"Serket's Web", 1, 35}, {"Widow Fang", 2, 30}, {"Spider Fang", 3, 30}}, 100},
        {"Death Weaver", {{"Weaver Fang", 1, 30}, {"Widow Fang", 2, 30}, {"Spider Fang", 3, 40}}, 100},
        {"Noxian", {{"Noxian's Web", 1, 35}, {"Weaver Fang", 2, 30}, {"Widow Fang", 3, 30}}, 200},
        {"Arakas", {{"Arakas' Fang", 1, 40}, {"Weaver Fang", 2, 30}, {"Widow Fang", 3, 30}}, 200},
        {"Nightmare Tarantula",
         {{"Tarantula Fang", 1, 30}, {"Weaver Fang", 2, 30}, {"Widow Fang", 3, 40}},
         500},
        {"Arachne", {{"Arachne's Web", 1, 35}, {"Tarantula Fang", 2, 30}, {"Weaver Fang", 3, 30}}, 1000},
        {"Maexna", {{"Maexna's Fang", 1, 40}, {"Tarantula Fang", 2, 30}, {"Weaver Fang", 3, 30}}, 1000},
        {"Arachne Prime",
         {{"Arachne's Web+", 1, 35}, {"Arachne's Web", 1, 30}, {"Tarantula Fang", 3, 30}},
         3000},
        {"Cave Bat", {{"Bat Fang", 1, 100}}, 25},
        {"Anzu Prime", {{"Anzu's Feather+", 1, 35}, {"Anzu's Feather", 1, 30}, {"Seer Talon", 3, 30}}, 6000},
    };
    for (const auto& [name, drops, exp] : cases) {
        const EnemyRewardRow* r = findEnemyReward(name);
        ASSERT_NE(r, nullptr) << name;
        // The three material lists run in parallel, and index i describes one drop in all of them.
        // The size is asserted because the loop would otherwise read past the end of a shorter
        // list.
        ASSERT_EQ(r->materialTypes.size(), drops.size()) << name;
        for (size_t i = 0; i < drops.size(); ++i) {
            EXPECT_EQ(r->materialTypes[i], drops[i].material) << name;
            EXPECT_EQ(r->materialAmounts[i], drops[i].amount) << name;
            EXPECT_EQ(r->materialPercents[i], drops[i].weight) << name;
        }
        EXPECT_EQ(r->exp, exp) << name;
    }
}

// Enemies that the quest rows, training grounds, daily bounties and quest pictures name.
const std::vector<std::string>& namedEnemies() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> names = {
        // Quest and training rows.
        "Forest Spider", "Cave Bat", "Wood Widow", "Spectre Bat", "Tuvale Viper", "Serket", "Death Weaver",
        "Elder Bat", "River Cobra", "Noxian", "Arakas", "Nightmare Tarantula", "Phantom Bat", "Death Adder",
        "Arachne", "Maexna", "Corvik Seer", "Corvik Acolyte", "Rah", "Anzu Prime",
        // Daily bounties.
        "Helinsk", "Sanguir", "Vampyr", "Highpriest Anzu",
        // The quest screens' pictures of each tier.
        "Basamus", "Hydrus", "Naga", "Wild Boar", "Hogger", "Barrus", "Barroth", "Carrion Crow", "Cornix",
        "Kutkh", "Valravn", "Timber Wolf", "Amarok", "Skol", "Fenrir", "Sparrow Hawk", "Roc", "Garuda",
        "Coronis", "Brown Bear", "Akura", "Kuma", "Umbra", "Ursa Footman", "Bardok", "Chief Ungur",
        "Warlord Callisto", "Corvik Priest", "Herald Ibis", "Prophet Zirix"};
    return names;
}

TEST(EnemyData, EveryNamedEnemyHasRowsAndDrops) {
    // Expectations and not assertions, so that one run reports every missing name.
    for (const auto& name : namedEnemies()) {
        EXPECT_NE(findEnemy(name), nullptr) << name;
        EXPECT_NE(findEnemyReward(name), nullptr) << name;
    }
}

// Enemy names of the content references that the quest screens' pictures name otherwise.
const std::map<std::string, std::string>& pictureNames() {
    // Maps the name in the references to the name in the enemy table. Grey Wolf and Timber Wolf
    // are exchanged, so a name may be looked up only once; a second lookup would lead back to the
    // start.
    static const std::map<std::string, std::string> names = {{"Fen Crow", "Carrion Crow"},
                                                             {"Grey Wolf", "Timber Wolf"},
                                                             {"Timber Wolf", "Grey Wolf"},
                                                             {"Highland Hawk", "Sparrow Hawk"},
                                                             {"Black Bear", "Brown Bear"},
                                                             {"Ursa Grunt", "Ursa Footman"},
                                                             {"Ungur", "Chief Ungur"},
                                                             {"Callisto", "Warlord Callisto"},
                                                             {"Corvik Initiate", "Corvik Priest"},
                                                             {"Ibis", "Herald Ibis"},
                                                             {"Zirix", "Prophet Zirix"}};
    return names;
}

TEST(EnemyData, AgreesWithContentReferences) {
    // Without references the loop below would pass without comparing anything.
    ASSERT_FALSE(enemyReferences().empty());
    for (const auto& ref : enemyReferences()) {
        // Matched by the material it drops as its own, which both tables key the enemy's role by.
        const EnemyRow* row = nullptr;
        // The first material of a reward row is the enemy's own, such as Widow Fang for Wood
        // Widow. The loop does not stop at a match, so that material should lead only one row.
        for (const auto& drop : enemyRewardData())
            if (drop.materialTypes.front() == ref.ownMaterial) row = findEnemy(drop.name);
        ASSERT_NE(row, nullptr) << ref.name;
        const auto renamed = pictureNames().find(ref.name);
        // Equal names need no entry in the map. Different ones pass only if the map leads from the
        // reference to exactly this row: "Fen Crow" is accepted for "Carrion Crow" and for nothing
        // else.
        if (row->name != ref.name) {
            EXPECT_TRUE(renamed != pictureNames().end() && renamed->second == row->name)
                << ref.name << " is " << row->name;
        }
        EXPECT_EQ(row->type, ref.family) << ref.name;
        EXPECT_EQ(row->rare, ref.rare) << ref.name;
        EXPECT_EQ(row->find.region, ref.region) << ref.name;
        EXPECT_EQ(row->find.name, ref.quest) << ref.name;
        // The reference itself gives no zone that is compared here; it comes from the quest, found
        // by region and name.
        const QuestReference* quest = findQuestReference(ref.region, ref.quest);
        ASSERT_NE(quest, nullptr) << ref.quest;
        EXPECT_EQ(row->find.zone, quest->zone) << ref.name;
    }
    EXPECT_EQ(enemyData().size(), enemyReferences().size() + 1); // and "Average"
}

TEST(EnemyData, DropsNameMaterialsOfTheirFamily) {
    // A fixed total, so adding or removing a material has to be matched here on purpose.
    ASSERT_EQ(materialData().size(), 123u);
    for (const auto& drop : enemyRewardData()) {
        const EnemyRow* enemy = findEnemy(drop.name);
        ASSERT_NE(enemy, nullptr) << drop.name;
        for (size_t i = 0; i < drop.materialTypes.size(); ++i) {
            const MaterialRow* m = findMaterial(drop.materialTypes[i]);
            ASSERT_NE(m, nullptr) << drop.name << ": " << drop.materialTypes[i];
            // Keeps each drop list within one family: a Spider may drop only materials of the type
            // "Spider", including the lesser ones of weaker enemies.
            EXPECT_EQ(m->itemType, enemy->type) << drop.name << ": " << m->name;
        }
        // The enemy's own material comes first and singly, and is found where the enemy is.
        EXPECT_EQ(drop.materialAmounts.front(), 1) << drop.name;
        const MaterialRow* own = findMaterial(drop.materialTypes.front());
        // The place where a material is found is optional, so both the row and its find are tested
        // before the next line dereferences them.
        ASSERT_TRUE(own && own->find) << drop.name;
        EXPECT_EQ(*own->find, enemy->find) << drop.name;
    }
    // Every drop material of the table is dropped by some enemy.
    std::set<std::string> dropped;
    // Gathers the lesser drops as well as each enemy's own material.
    for (const auto& drop : enemyRewardData())
        dropped.insert(drop.materialTypes.begin(), drop.materialTypes.end());
    // The opposite direction of the check above. The four types named here are excused, and any
    // other material must appear in at least one reward row.
    for (const auto& m : materialData())
        if (m.itemType != "Resource" && m.itemType != "Mining" && m.itemType != "Logging" &&
            m.itemType != "Tracking") {
            EXPECT_TRUE(dropped.count(m.name)) << m.name;
        }
}

TEST(EnemyData, TiersAbilitiesAndSprites) {
    std::map<std::string, int> perFamily;
    for (const auto& row : enemyData()) {
        // Its type is "Average" too, which would otherwise count as one more family with a single
        // member.
        if (row.name == "Average") continue;
        ++perFamily[row.type];
        // Mana at level 1 is the base plus one gain, so the Forest Spider has 22 + 3 = 25 to pay
        // for Noxious Touch.
        for (const auto& a : row.abilities) {
            const AbilityRow* ability = findAbility(a);
            ASSERT_NE(ability, nullptr) << row.name << ": " << a;
            // Enemies have no mana regeneration beyond their own skills: each skill is affordable at level 1.
            EXPECT_LE(ability->mana, row.mp + row.mpPlv) << row.name << ": " << a;
        }
        EXPECT_GE(row.tier, 1);
        EXPECT_LE(row.tier, 5);
    }
    // Equal sizes, and then ten enemies in each family, so a new enemy means either replacing one
    // or extending every family.
    EXPECT_EQ(perFamily.size(), enemyFamilies().size());
    for (const auto& [family, count] : perFamily)
        EXPECT_EQ(count, 10) << family;
    EXPECT_EQ(findEnemy("Arachne Prime")->tier, 5);
    EXPECT_TRUE(findEnemy("Rah")->rare);
}

} // namespace
