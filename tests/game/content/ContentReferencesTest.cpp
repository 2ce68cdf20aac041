// Every cross-reference of the economy tables resolves, and every recipe can be crafted.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/content/AssetCatalogue.h"
#include "game/content/ConsumableData.h"
#include "game/content/ContentReferences.h"
#include "game/content/CrafterToolData.h"
#include "game/content/EquipmentData.h"
#include "game/content/FormulaData.h"
#include "game/content/ItemPools.h"
#include "game/content/MaterialData.h"
#include "game/content/RecipeData.h"
#include "game/content/ScrollData.h"
#include "game/content/ScrollPools.h"
#include "game/content/SuffixData.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// Exact, case-sensitive match by linear search, so a name in the content tables has to be spelled
// just as in the lists of this test. Literal fields such as FamilyCase::family convert to a
// temporary string for the call.
bool contains(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

const Names HERO_CLASSES = {"Marauder", "Stalker", "Shaman", "Cleric", "Dark Knight"};
// The order carries meaning: EveryClassMayWearItsStartingGear pairs the gear at index i of each
// class with SLOTS[i], so index 3 must hold an Offhand such as Buckler. Reordering one list means
// reordering the other.
const Names SLOTS = {"Weapon", "Head", "Body", "Offhand", "Arm", "Leg"};
// The stat keys the hero's bonus rule reads.
const Names BONUS_KEYS = {"hp",      "mp",      "atk",   "matk",   "spd",     "def",         "mdef",
                          "crit",    "hpPct",   "mpPct", "atkPct", "matkPct", "spdPct",      "defPct",
                          "mdefPct", "critDmg", "evade", "amrPen", "magPen",  "healPotency", "luck"};
// These rows are exempt from the level 29 limit on recipes and from the free-craft matching test.
// They are expected not to fit at level 29, so adding a name here changes what three tests demand
// of it.
const Names LEVEL_30_ROWS = {"Prophecy", "Cronus", "Stryker"};

// The family table: family, slot, crafter, templates (base first).
struct FamilyCase {
    // Doubles as the name of the base template: the family test looks it up with findEquipment,
    // and it equals templates[0].
    const char* family;
    const char* slot;
    const char* crafter;
    // The index of a template decides its expected values: rarity is index + 1, and base time,
    // base cost and required skill are derived from the index as well. An upgrade put in the wrong
    // place fails on all of these.
    Names templates;
};
// Eight families of three templates, twelve of two and the single Ring give 24 + 24 + 1 = 49
// templates, the count TemplatesFollowTheFamilyTable expects at its end. A new family or template
// has to change that number too.
const std::vector<FamilyCase> FAMILIES = {
    {"Sword", "Weapon", "Blacksmithing", {"Sword", "Longsword", "Broadsword"}},
    {"Dagger", "Weapon", "Blacksmithing", {"Dagger", "Shiv", "Dirk"}},
    {"Axe", "Weapon", "Blacksmithing", {"Axe", "Battleaxe", "War Axe"}},
    {"Hammer", "Weapon", "Blacksmithing", {"Hammer", "Warhammer", "Mace"}},
    {"Club", "Weapon", "Woodworking", {"Club", "Cudgel", "Bludgeon"}},
    {"Stave", "Weapon", "Woodworking", {"Stave", "Sceptre", "Caduceus"}},
    {"Buckler", "Offhand", "Woodworking", {"Buckler", "Shield", "Scutum"}},
    {"Trinket", "Offhand", "Woodworking", {"Trinket", "Totem", "Idol"}},
    {"Helm", "Head", "Armorsmithing", {"Helm", "Armet"}},
    {"Armor", "Body", "Armorsmithing", {"Armor", "Platemail"}},
    {"Gauntlets", "Arm", "Armorsmithing", {"Gauntlets", "Mufflers"}},
    {"Greaves", "Leg", "Armorsmithing", {"Greaves", "Sabatons"}},
    {"Hood", "Head", "Leatherworking", {"Hood", "Mask"}},
    {"Tunic", "Body", "Leatherworking", {"Tunic", "Doublet"}},
    {"Gloves", "Arm", "Leatherworking", {"Gloves", "Vambraces"}},
    {"Boots", "Leg", "Leatherworking", {"Boots", "Highboots"}},
    {"Hat", "Head", "Clothworking", {"Hat", "Cowl"}},
    {"Robe", "Body", "Clothworking", {"Robe", "Mantle"}},
    {"Mitts", "Arm", "Clothworking", {"Mitts", "Cuffs"}},
    {"Shoes", "Leg", "Clothworking", {"Shoes", "Crakows"}},
    {"Ring", "Offhand", "Woodworking", {"Ring"}},
};
// Families a new crafter starts with; the other crafter families unlock with the crafter level.
const Names STARTING_FAMILIES = {"Sword",   "Hammer", "Stave", "Club",  "Gauntlets",
                                 "Greaves", "Gloves", "Boots", "Mitts", "Shoes"};

// A free craft as the crafting screen composes it: materials in the order placed, with amounts.
struct Composition {
    // Not owned, and dereferenced by both fits and recognise without a check, so it has to point
    // at an existing row.
    const EquipmentRow* tmpl;
    // Read by fits to find the value cap. recognise ignores it, so a composition too large for its
    // level can still be recognised; tests that care about both call both.
    int level;
    Names materials;
    // Parallel to materials: amounts[i] belongs to materials[i], so the two lists must have the
    // same length and be reordered together.
    std::vector<int> amounts;
};

// Whether the screen lets the player place the whole composition (slots and value cap).
bool fits(const Composition& c) {
    // The cap limits the sum of all amounts, not each material by itself. Harpe's 2 + 1 + 12 + 6 =
    // 21 units fit a Dirk at level 26 but not at 25.
    int units = 0;
    for (int a : c.amounts)
        units += a;
    // Four materials is the upper limit even if a template offers more slots; a template with
    // fewer slots lowers it further.
    return static_cast<int>(c.materials.size()) <= std::min(4, equipmentSlots(*c.tmpl)) &&
           units <= equipmentValueCap(*c.tmpl, c.level);
}

// The recipe a free craft recognises: a row of the template whose materials and amounts are exactly
// the placed ones, never one of the exclusion list; the first such row wins.
const RecipeRow* recognise(const Composition& c) {
    // Equal counts plus every row material found with its exact amount make the two sets equal,
    // provided a row names no material twice, which RecipesPointAtTemplatesMaterialsAndSkills
    // checks. Rows of other templates are not looked at, even those of the same family.
    for (const RecipeRow* row : recipesForTemplate(c.tmpl->name)) {
        // Without the size comparison, a row of two materials would match a craft that holds those
        // two and a third one.
        if (isExcludedRecipe(row->name) || row->materials.size() != c.materials.size()) continue;
        bool all = true;
        for (size_t i = 0; i < row->materials.size() && all; ++i) {
            // Looking the material up by name makes the order of placement irrelevant. The
            // distance from begin() is the index into amounts: with Harpe's materials placed in
            // reverse, Coronis' Feather is found at index 3 and its amount 2 is read there. The
            // end() test comes first in the && so that a missing material does not index amounts.
            auto at = std::find(c.materials.begin(), c.materials.end(), row->materials[i]);
            all = at != c.materials.end() &&
                  c.amounts[static_cast<size_t>(at - c.materials.begin())] == row->amounts[i];
        }
        if (all) return row;
    }
    // Null stands for a craft that matches no recipe of its template.
    return nullptr;
}

// The lookup result goes in unchecked, so the row's subType has to name an existing template
// before the composition is passed to fits or recognise. The material and amount lists are copies,
// so a test may alter them without touching the table.
Composition compositionOf(const RecipeRow& row, int level) {
    return {findEquipment(row.subType), level, row.materials, row.amounts};
}

// Total of all amounts, the same sum fits compares with the value cap.
int units(const RecipeRow& row) {
    int sum = 0;
    for (int a : row.amounts)
        sum += a;
    return sum;
}

// ---- Materials ----

TEST(ContentReferences, MaterialsFamiliesKindsAndPlaces) {
    // These subtypes are reserved for materials gathered by work; the loop below refuses them on
    // enemy drops and demands one of them on gathered rows.
    const Names gatheredKinds = {"Whetstone", "Crystal", "Moss", "Lotus", "Root", "Branch"};
    const Names workSkills = {"Mining", "Logging", "Tracking"};
    for (const auto& row : materialData()) {
        SCOPED_TRACE(row.name);
        EXPECT_GE(row.rarity, 1);
        EXPECT_LE(row.rarity, 4);
        EXPECT_GE(row.time, 0);
        EXPECT_GE(row.sell, 0);
        EXPECT_GE(row.cost, 0);
        // A material bonus has to be positive. Recipes are looser and refuse just zero, because an
        // item may carry a penalty.
        for (const auto& [key, value] : row.bonusStats) {
            EXPECT_TRUE(contains(BONUS_KEYS, key)) << key;
            EXPECT_GT(value, 0) << key;
        }
        // Resources need neither a bonus nor a place where they are found, so the remaining checks
        // do not apply to them.
        if (row.itemType == "Resource") continue;
        EXPECT_FALSE(row.bonusStats.empty());
        // A fatal check, because the next line dereferences the optional. It ends the whole test,
        // so rows after the faulty one are not examined in that run.
        ASSERT_TRUE(row.find.has_value());
        const FindRecord& find = *row.find;
        // The itemType decides the kind of source: an enemy family means a drop from a quest,
        // anything else left at this point must be a work skill and come from a job.
        if (contains(enemyFamilies(), row.itemType)) {
            EXPECT_EQ(find.type, "Quest");
            // Region and name together identify the quest, so a material that names a real quest
            // under the wrong region fails here.
            const QuestReference* quest = findQuestReference(find.region, find.name);
            ASSERT_NE(quest, nullptr) << find.region << " / " << find.name;
            EXPECT_EQ(find.zone, quest->zone);
            // A drop's level is the level of the quest that drops it (at least 2, as the Spider Fang).
            EXPECT_EQ(row.level, std::max(2, quest->levelReq));
            EXPECT_FALSE(contains(gatheredKinds, row.subType));
        } else {
            ASSERT_TRUE(contains(workSkills, row.itemType)) << row.itemType;
            EXPECT_TRUE(contains(gatheredKinds, row.subType)) << row.subType;
            EXPECT_EQ(find.type, "Work");
            const WorkJobReference* job = findWorkJobReference(find.region, find.name);
            ASSERT_NE(job, nullptr) << find.region << " / " << find.name;
            // For gathered rows the itemType is the work skill, so a Mining material has to come
            // from a Mining job. Work finds are all expected in zone 1.
            EXPECT_EQ(job->type, row.itemType);
            EXPECT_EQ(find.zone, 1);
            EXPECT_FALSE(row.boss);
        }
    }
}

// The exact counts catch surplus rows, which the name lists alone would let through: six listed
// names that all exist say nothing about a seventh row of the same skill.
TEST(ContentReferences, TenDropsPerEnemyFamilyAndTheGatheredEighteen) {
    std::map<std::string, int> perFamily;
    for (const auto& row : materialData())
        ++perFamily[row.itemType];
    // operator[] creates a zero for a family without rows, so a missing family is reported as 0
    // against 10 instead of being skipped.
    for (const auto& family : enemyFamilies())
        EXPECT_EQ(perFamily[family], 10) << family;
    EXPECT_EQ(perFamily["Resource"], 5);
    const std::map<std::string, Names> gathered = {
        {"Mining",
         {"Whetstone", "Kuftal Crystal", "Sharpstone", "Limpid Shard", "Razorstone", "Lucent Stone"}},
        {"Logging",
         {"Magic Root", "Tuvale Twig", "Magus Root", "Spirit Branch", "Prophet Root", "Celestial Sprig"}},
        {"Tracking",
         {"Dunmor Moss", "Spring Lotus", "Ironwood Moss", "White Lotus", "Ancient Moss", "Black Lotus"}}};
    for (const auto& [skill, names] : gathered) {
        EXPECT_EQ(perFamily[skill], 6) << skill;
        for (const auto& name : names) {
            const MaterialRow* row = findMaterial(name);
            ASSERT_NE(row, nullptr) << name;
            EXPECT_EQ(row->itemType, skill) << name;
        }
    }
}

// Names written out by hand, so renaming a material in its table fails here even if the rows that
// refer to it were renamed along with it.
TEST(ContentReferences, MaterialsOtherTablesNameExist) {
    for (const char* name :
         {"Bat Fang",      "Anzu's Feather", "Anzu's Feather+",  "Fenrir's Fur",      "Fenrir's Fur+",
          "Apex Talon",    "Alpha Fang",     "Coronis' Feather", "Coronis' Feather+", "Horus' Talon",
          "Naga's Fang",   "Python Scale",   "Vampyr's Claw",    "Nightmyr's Fang",   "Raksha's Fang",
          "Arachne's Web", "Arachne's Web+", "Tarantula Fang",   "Noxian's Web",      "Arakas' Fang",
          "Maexna's Fang", "Seer Talon"})
        EXPECT_NE(findMaterial(name), nullptr) << name;
}

TEST(ContentReferences, EveryEnemyOwnsOneMaterialOfItsFamily) {
    // Two sets for two kinds of duplicates: names catches an enemy listed twice, owned catches two
    // enemies claiming one material. With the closing loop, enemies and drop materials pair off
    // one to one.
    std::set<std::string> names, owned;
    for (const auto& enemy : enemyReferences()) {
        SCOPED_TRACE(enemy.name);
        EXPECT_TRUE(names.insert(enemy.name).second) << "listed twice";
        EXPECT_TRUE(contains(enemyFamilies(), enemy.family));
        EXPECT_NE(findQuestReference(enemy.region, enemy.quest), nullptr);
        // An enemy may be a boss, a rare one or neither, but not both.
        EXPECT_FALSE(enemy.boss && enemy.rare);
        const MaterialRow* own = findMaterial(enemy.ownMaterial);
        ASSERT_NE(own, nullptr) << enemy.ownMaterial;
        EXPECT_TRUE(owned.insert(enemy.ownMaterial).second) << enemy.ownMaterial << " owned twice";
        EXPECT_EQ(own->itemType, enemy.family);
        // The boss flag is stored on both the enemy and its material, so changing it on one side
        // requires the other to follow.
        EXPECT_EQ(own->boss, enemy.boss);
        ASSERT_TRUE(own->find.has_value());
        // The find record of the material must lead back to the quest where its owner lives; this
        // and the material's own quest check keep both tables on the same region and quest name.
        EXPECT_EQ(own->find->region, enemy.region);
        EXPECT_EQ(own->find->name, enemy.quest);
    }
    // Every drop material is some enemy's own.
    for (const auto& row : materialData())
        if (contains(enemyFamilies(), row.itemType)) {
            // The reverse direction: the loop above goes from enemies to materials and would not
            // notice a drop that no enemy owns.
            EXPECT_TRUE(owned.count(row.name)) << row.name;
        }
}

// Pins family, quest and material of chosen enemies to literal values. The previous test checks
// that the tables agree with each other, which would still hold if two enemies had swapped quests
// and materials together.
TEST(ContentReferences, EnemiesOtherTablesNameAreListed) {
    struct Case {
        const char* name;
        const char* family;
        const char* quest;
        const char* material;
    };
    for (const Case& c : {Case{"Forest Spider", "Spider", "Kuftal Cave", "Spider Fang"},
                          Case{"Wood Widow", "Spider", "Serket's Cavern", "Widow Fang"},
                          Case{"Serket", "Spider", "Serket's Cavern", "Serket's Web"},
                          Case{"Death Weaver", "Spider", "Noxian's Grotto", "Weaver Fang"},
                          Case{"Noxian", "Spider", "Noxian's Grotto", "Noxian's Web"},
                          Case{"Arakas", "Spider", "Noxian's Grotto", "Arakas' Fang"},
                          Case{"Nightmare Tarantula", "Spider", "Arachne's Lair", "Tarantula Fang"},
                          Case{"Arachne", "Spider", "Arachne's Lair", "Arachne's Web"},
                          Case{"Maexna", "Spider", "Arachne's Lair", "Maexna's Fang"},
                          Case{"Arachne Prime", "Spider", "Arachne's Lair+", "Arachne's Web+"},
                          Case{"Cave Bat", "Bat", "Kuftal Mines", "Bat Fang"},
                          Case{"Helinsk", "Bat", "Helinsk's Tunnel", "Helinsk's Wing"},
                          Case{"Sanguir", "Bat", "Sanguir's Passage", "Sanguir's Wing"},
                          Case{"Vampyr", "Bat", "Vampyr's Chamber", "Vampyr's Claw"},
                          Case{"Basamus", "Viper", "Basamus' Woodland", "Basamus' Scale"},
                          Case{"Wild Boar", "Boar", "Dunmor Lowlands", "Boar Tusk"},
                          Case{"Corvik Acolyte", "Corvik", "Zirix's Sanctum", "Acolyte Talon"},
                          Case{"Corvik Seer", "Corvik", "Anzu's Altar", "Seer Talon"},
                          Case{"Highpriest Anzu", "Corvik", "Anzu's Altar", "Anzu's Feather"},
                          Case{"Anzu Prime", "Corvik", "Anzu's Altar+", "Anzu's Feather+"}}) {
        const EnemyReference* enemy = findEnemyReference(c.name);
        ASSERT_NE(enemy, nullptr) << c.name;
        EXPECT_EQ(enemy->family, c.family) << c.name;
        EXPECT_EQ(enemy->quest, c.quest) << c.name;
        EXPECT_EQ(enemy->ownMaterial, c.material) << c.name;
    }
    // Named by the quest and training rows.
    for (const char* name :
         {"Spectre Bat", "Tuvale Viper", "Elder Bat", "River Cobra", "Phantom Bat", "Death Adder", "Rah"})
        EXPECT_NE(findEnemyReference(name), nullptr) << name;
    // An unknown name has to give null and not some fallback row.
    EXPECT_EQ(findEnemyReference("Average"), nullptr);
}

// ---- Quests and jobs ----

TEST(ContentReferences, QuestRegionsZonesAndTiers) {
    // Order matters beyond the comparison below: the nested loop walks questReferences() with one
    // running index, region by region in this order.
    const Names regions = {"Kuftal Cave",  "Redoro Raredo",    "Dunmor Lowlands", "Aldur Highlands",
                           "Duskfell Den", "Ironden Fortress", "Bohyada Temple"};
    EXPECT_EQ(questRegions(), regions);
    // Each run of five names is one zone in tier order, so a region with ten names has two zones.
    // The lists add up to 10 + 5 + 10 + 10 + 5 + 5 + 5 = 50 quests.
    const std::map<std::string, Names> quests = {
        {"Kuftal Cave",
         {"Kuftal Cave", "Serket's Cavern", "Noxian's Grotto", "Arachne's Lair", "Arachne's Lair+",
          "Kuftal Mines", "Helinsk's Tunnel", "Sanguir's Passage", "Vampyr's Chamber", "Vampyr's Chamber+"}},
        {"Redoro Raredo",
         {"Redoro Raredo", "Basamus' Woodland", "Hydrus' Thicket", "Naga's Grove", "Naga's Grove+"}},
        {"Dunmor Lowlands",
         {"Dunmor Lowlands", "Hogger's Marsh", "Barrus' Swamp", "Barroth's Bog", "Barroth's Bog+",
          "Dunmor Wetlands", "Cornix's Mire", "Kutkh's Morass", "Valravn's Fen", "Valravn's Fen+"}},
        {"Aldur Highlands",
         {"Aldur Highlands", "Amarok's Cliff", "Skol's Mountain", "Fenrir's Peak", "Fenrir's Peak+",
          "Aldur Plateau", "Roc's Bluff", "Garuda's Ridge", "Coronis' Cradle", "Coronis' Cradle+"}},
        {"Duskfell Den",
         {"Duskfell Den", "Akura's Burrow", "Kuma's Chasm", "Umbra's Hollow", "Umbra's Hollow+"}},
        {"Ironden Fortress",
         {"Ironden Fortress", "Bardok's Barracks", "Ungur's Stronghold", "Callisto's Keep",
          "Callisto's Keep+"}},
        {"Bohyada Temple",
         {"Bohyada Temple", "Ibis' Shrine", "Zirix's Sanctum", "Anzu's Altar", "Anzu's Altar+"}},
    };
    // Fatal because the loop below indexes questReferences() up to 49.
    ASSERT_EQ(questReferences().size(), 50u);
    // Runs on across regions while i restarts at 0 in each, so at finds the row and i gives its
    // zone and tier.
    size_t at = 0;
    for (const auto& region : regions) {
        const Names& names = quests.at(region);
        for (size_t i = 0; i < names.size(); ++i, ++at) {
            const QuestReference& q = questReferences()[at];
            EXPECT_EQ(q.region, region);
            EXPECT_EQ(q.name, names[i]);
            // Integer division groups the names by five. Sanguir's Passage has i = 7: 7 / 5 + 1
            // gives zone 2, and 7 % 5 + 1 gives tier 3.
            EXPECT_EQ(q.zone, static_cast<int>(i / 5 + 1)) << q.name;
            EXPECT_EQ(q.tier, static_cast<int>(i % 5 + 1)) << q.name;
            // Steps above the first quest of the zone for tiers 1 to 4. Tier 5 has no entry, since
            // its level is the fixed 30 whatever the zone's base.
            const int tierStep[] = {0, 8, 15, 22};
            // Stepping back i % 5 rows lands on tier 1 of the same zone. For Sanguir's Passage,
            // row 7 - 2 = 5 is Kuftal Mines with level 2, so the expected level is 2 + 15 = 17.
            const int base = questReferences()[at - i % 5].levelReq;
            EXPECT_EQ(q.levelReq, q.tier == 5 ? 30 : base + tierStep[i % 5]) << q.name;
        }
    }
    // The quest exists under Bohyada Temple, so the lookup must compare the region as well and not
    // return the first quest of that name.
    EXPECT_EQ(findQuestReference("Kuftal Cave", "Anzu's Altar"), nullptr);
}

// The test above derives levels from each zone's own base and would accept a shifted base. These
// literals fix the bases: Anzu's Altar at 29 means that its zone starts at 29 - 22 = 7.
TEST(ContentReferences, FixedQuestLevels) {
    struct Case {
        const char* region;
        const char* name;
        int levelReq;
    };
    for (const Case& c :
         {Case{"Kuftal Cave", "Kuftal Cave", 1}, Case{"Kuftal Cave", "Serket's Cavern", 9},
          Case{"Kuftal Cave", "Noxian's Grotto", 16}, Case{"Kuftal Cave", "Arachne's Lair", 23},
          Case{"Kuftal Cave", "Kuftal Mines", 2}, Case{"Kuftal Cave", "Helinsk's Tunnel", 10},
          Case{"Kuftal Cave", "Sanguir's Passage", 17}, Case{"Bohyada Temple", "Anzu's Altar", 29},
          Case{"Bohyada Temple", "Anzu's Altar+", 30}}) {
        const QuestReference* q = findQuestReference(c.region, c.name);
        ASSERT_NE(q, nullptr) << c.name;
        EXPECT_EQ(q->levelReq, c.levelReq) << c.name;
    }
}

TEST(ContentReferences, WorkJobsByRegionInTierOrder) {
    const std::vector<std::pair<std::string, Names>> want = {
        {"Kuftal", {"Kuftal Mining", "Cavern Mining", "Grotto Mining", "Lair Mining", "Lair Mining+"}},
        {"Tuvale",
         {"Tuvale Logging", "Woodland Logging", "Thicket Logging", "Grove Logging", "Grove Logging+"}},
        {"Dunmor", {"Dunmor Tracking", "Swamp Tracking", "Marsh Tracking", "Bog Tracking", "Bog Tracking+"}}};
    // Same order as the regions in want, since both are indexed by r: every job of a region has
    // that region's one type.
    const Names types = {"Mining", "Logging", "Tracking"};
    ASSERT_EQ(workJobReferences().size(), 15u);
    for (size_t r = 0; r < want.size(); ++r)
        for (size_t t = 0; t < 5; ++t) {
            // Five jobs per region stand in a row, so region 1 and t = 1 give index 6, Woodland
            // Logging. The size check before the loops keeps the index within the 15 rows.
            const WorkJobReference& job = workJobReferences()[r * 5 + t];
            EXPECT_EQ(job.region, want[r].first);
            EXPECT_EQ(job.name, want[r].second[t]);
            EXPECT_EQ(job.type, types[r]);
            EXPECT_EQ(job.tier, static_cast<int>(t + 1));
        }
    EXPECT_EQ(findWorkJobReference("Tuvale", "Kuftal Mining"), nullptr);
}

// ---- Templates and formulas ----

TEST(ContentReferences, TemplatesFollowTheFamilyTable) {
    // Holds the id of the template checked last. It is compared for upgrades only, so families may
    // stand in another order in the table than in FAMILIES.
    int id = 0;
    std::set<std::string> seen;
    for (const FamilyCase& f : FAMILIES) {
        SCOPED_TRACE(f.family);
        const bool starting = contains(STARTING_FAMILIES, f.family);
        const EquipmentRow* base = findEquipment(f.family);
        ASSERT_NE(base, nullptr);
        for (size_t i = 0; i < f.templates.size(); ++i) {
            const EquipmentRow* row = findEquipment(f.templates[i]);
            ASSERT_NE(row, nullptr) << f.templates[i];
            SCOPED_TRACE(row->name);
            // A set, so a template named twice in FAMILIES counts once and the total at the end
            // falls short.
            seen.insert(row->name);
            EXPECT_EQ(row->subType, f.family);
            EXPECT_EQ(row->itemType, f.slot);
            EXPECT_EQ(row->crafter, f.crafter);
            // A family's templates share one value cap: the recipe screen composes on the base template.
            EXPECT_EQ(row->baseValue, base->baseValue);
            EXPECT_DOUBLE_EQ(row->valuePlv, base->valuePlv);
            EXPECT_EQ(row->rarity, static_cast<int>(i + 1));
            // Indexed by the place in the family, which limits a family to three templates. A
            // fourth would need new entries in both arrays.
            const double times[] = {0.5, 15, 40};
            const int costs[] = {100, 300, 500};
            EXPECT_DOUBLE_EQ(row->baseTime, times[i]);
            EXPECT_EQ(row->baseCost, costs[i]);
            // Upgrades of three-template families need 10 and 20, the one upgrade of a
            // two-template family needs 15. The next line replaces the value for the base: Sword
            // gives 1 as a starting family, Dagger gives 3, Shiv 10, Dirk 20 and Mask 15.
            int skillReq = f.templates.size() == 3 ? static_cast<int>(i * 10) : 15;
            if (i == 0) skillReq = starting || std::string(f.family) == "Ring" ? 1 : 3;
            EXPECT_EQ(row->skillReq, skillReq);
            // Templates of one family stand together, upgrades after their base.
            if (std::string(f.family) != "Ring" && i > 0) {
                EXPECT_EQ(row->id, id + 1);
            }
            // Updated for the base too, so the first upgrade is compared with its base and the
            // second with the first upgrade.
            id = row->id;
        }
    }
    EXPECT_EQ(seen.size(), 49u);
    // Blacksmithing lists daggers first; the crafting screen order is the id order.
    EXPECT_EQ(findEquipment("Dagger")->id, 1);
    EXPECT_EQ(findEquipment("Ring")->id, 49);
}

TEST(ContentReferences, FormulasUseTheColumnsOfTheirSlot) {
    for (const auto& tmpl : equipmentData()) {
        SCOPED_TRACE(tmpl.name);
        const FormulaRow* f = findFormula(tmpl.name);
        ASSERT_NE(f, nullptr);
        // Bucklers are told apart by family, not slot, because the Offhand slot also holds
        // Trinkets and the Ring, which use the resist columns where Bucklers use deflect.
        const bool buckler = tmpl.subType == "Buckler";
        const bool otherOffhand = tmpl.itemType == "Offhand" && !buckler;
        // Both sides are booleans: a Buckler needs the flat and the per-level value positive. For
        // the others this alone would accept a row that fills one of the two columns, so the sums
        // below must be zero as well.
        EXPECT_EQ(f->deflect > 0 && f->deflectPlv > 0, buckler);
        EXPECT_EQ(f->resist > 0 && f->resistPlv > 0, otherOffhand);
        if (!buckler) {
            EXPECT_EQ(f->deflect + f->deflectPlv, 0);
        }
        if (!otherOffhand) {
            EXPECT_EQ(f->resist + f->resistPlv, 0);
        }
        // The order of the branches matters: both Offhand cases have to be taken before the last
        // one, which then covers Head, Body, Arm and Leg with defence of both kinds plus speed and
        // no attack.
        if (tmpl.itemType == "Weapon") {
            EXPECT_GT(f->atk, 0);
            EXPECT_GT(f->matk, 0);
            EXPECT_GT(f->spd, 0);
            EXPECT_EQ(f->def + f->mdef, 0);
        } else if (buckler) {
            EXPECT_GT(f->def, 0);
            EXPECT_GT(f->defPlv, 0);
        } else if (otherOffhand) {
            EXPECT_GT(f->mdef, 0);
            EXPECT_GT(f->mdefPlv, 0);
        } else {
            EXPECT_GT(f->def, 0);
            EXPECT_GT(f->mdef, 0);
            EXPECT_GT(f->spd, 0);
            EXPECT_EQ(f->atk + f->matk, 0);
        }
        ASSERT_FALSE(f->equippable.empty());
        // The Ring uses the single word "All", which is not a hero class and would fail the
        // membership check below.
        if (tmpl.name == "Ring") {
            EXPECT_EQ(f->equippable, Names{"All"});
        } else {
            for (const auto& c : f->equippable)
                EXPECT_TRUE(contains(HERO_CLASSES, c)) << c;
        }
    }
}

TEST(ContentReferences, UpgradesAreStrongerThanTheirBase) {
    for (const FamilyCase& f : FAMILIES)
        for (size_t i = 1; i < f.templates.size(); ++i) {
            // Each upgrade is compared with the template just before it, so Dirk is measured
            // against Shiv and not against Dagger. The formulas are dereferenced directly; their
            // existence is covered by FormulasUseTheColumnsOfTheirSlot.
            const FormulaRow& lower = *findFormula(f.templates[i - 1]);
            const FormulaRow& upper = *findFormula(f.templates[i]);
            SCOPED_TRACE(upper.name);
            // Sums are compared, so a single stat may drop if others make up for it, as long as
            // the flat total grows by at least 1. The per-level total may stay equal but not
            // shrink. Deflect and resist are left out of both sums.
            EXPECT_GE(upper.atk + upper.matk + upper.def + upper.mdef + upper.spd,
                      lower.atk + lower.matk + lower.def + lower.mdef + lower.spd + 1);
            EXPECT_GE(upper.atkPlv + upper.matkPlv + upper.defPlv + upper.mdefPlv + upper.spdPlv,
                      lower.atkPlv + lower.matkPlv + lower.defPlv + lower.mdefPlv + lower.spdPlv);
            // An upgrade may neither gain nor lose a class, and the lists must also agree in
            // order, since vectors are compared element by element.
            EXPECT_EQ(upper.equippable, lower.equippable);
        }
}

TEST(ContentReferences, EveryClassMayWearItsStartingGear) {
    // Each list follows the order of SLOTS: Weapon, Head, Body, Offhand, Arm, Leg.
    const std::vector<std::pair<std::string, Names>> gear = {
        {"Marauder", {"Sword", "Helm", "Armor", "Buckler", "Gauntlets", "Greaves"}},
        {"Stalker", {"Dagger", "Hood", "Tunic", "Trinket", "Gloves", "Boots"}},
        {"Shaman", {"Stave", "Hat", "Robe", "Trinket", "Mitts", "Shoes"}},
        {"Cleric", {"Hammer", "Hat", "Robe", "Trinket", "Gauntlets", "Greaves"}},
        {"Dark Knight", {"Club", "Helm", "Armor", "Buckler", "Gloves", "Boots"}}};
    for (const auto& [heroClass, templates] : gear)
        for (size_t slot = 0; slot < templates.size(); ++slot) {
            const EquipmentRow* row = findEquipment(templates[slot]);
            ASSERT_NE(row, nullptr) << templates[slot];
            EXPECT_EQ(row->itemType, SLOTS[slot]) << templates[slot];
            EXPECT_TRUE(contains(findFormula(templates[slot])->equippable, heroClass))
                << heroClass << " " << templates[slot];
        }
}

// ---- Recipes ----

TEST(ContentReferences, RecipesPointAtTemplatesMaterialsAndSkills) {
    for (const auto& row : recipeData()) {
        SCOPED_TRACE(row.name);
        // A recipe's subType names a template, whereas the subType of that template names the
        // family: Harpe belongs to Dirk, and Dirk belongs to Dagger.
        const EquipmentRow* tmpl = findEquipment(row.subType);
        ASSERT_NE(tmpl, nullptr) << row.subType;
        EXPECT_NE(tmpl->subType, "Ring");
        EXPECT_GE(row.rarity, 2);
        EXPECT_LE(row.rarity, 6);
        EXPECT_GE(row.level, 1);
        EXPECT_LE(row.level, 30);
        EXPECT_GE(row.time, 0);
        EXPECT_GT(row.cost, 0);
        EXPECT_GE(row.sell, 0);
        ASSERT_FALSE(row.materials.empty());
        ASSERT_LE(row.materials.size(), 4u);
        // Fatal, because the loop below and recognise read amounts at the index of a material.
        ASSERT_EQ(row.amounts.size(), row.materials.size());
        // recognise relies on distinct materials. A row listing A twice with 2 units each would
        // otherwise match a craft of 2 A and any second material, as both lookups find the same A.
        EXPECT_EQ(std::set<std::string>(row.materials.begin(), row.materials.end()).size(),
                  row.materials.size());
        for (size_t i = 0; i < row.materials.size(); ++i) {
            const MaterialRow* m = findMaterial(row.materials[i]);
            ASSERT_NE(m, nullptr) << row.materials[i];
            // The player keeps resources apart: no craft screen can place them.
            EXPECT_NE(m->itemType, "Resource") << m->name;
            EXPECT_GE(row.amounts[i], 1) << m->name;
        }
        for (const auto& [key, value] : row.bonusStats) {
            EXPECT_TRUE(contains(BONUS_KEYS, key)) << key;
            // Negative values are allowed, as with the -30 hp of Nemesis; a zero entry would have
            // no effect and is refused.
            EXPECT_NE(value, 0) << key;
        }
        if (!row.skill.empty()) {
            const SkillFamilyReference* family = findSkillFamilyReference(row.skill.name);
            ASSERT_NE(family, nullptr) << row.skill.name;
            // The passive flag is kept in the recipe and in the skill family list, and the two
            // must agree.
            EXPECT_EQ(row.skill.passive, family->passive) << row.skill.name;
            EXPECT_GE(row.skill.level, 1);
        } else {
            // A skill that counts as empty must equal the default in every field, so no leftover
            // level or passive flag stays behind on a recipe without a skill.
            EXPECT_EQ(row.skill, ItemSkill{});
        }
        // Exclusion rows still had to pass the reference checks above; they are exempt just from
        // the level rules that follow.
        if (isExcludedRecipe(row.name)) continue;
        // Learned from a scroll by a crafter that already has the template.
        EXPECT_GE(row.level, tmpl->skillReq);
        for (const auto& name : row.materials)
            EXPECT_LE(findMaterial(name)->level, row.level) << name << " comes later than the recipe";
    }
}

TEST(ContentReferences, RecipeUnitsFillTheCapOfTheirLevel) {
    for (const auto& row : recipeData()) {
        SCOPED_TRACE(row.name);
        const EquipmentRow& tmpl = *findEquipment(row.subType);
        // Equality, not an upper limit: a recipe uses up the whole cap of its own level. Changing
        // a recipe's level, its amounts or the cap of its family therefore means adjusting the
        // others.
        EXPECT_EQ(units(row), equipmentValueCap(tmpl, row.level));
        EXPECT_LE(static_cast<int>(row.materials.size()), equipmentSlots(tmpl));
        if (contains(LEVEL_30_ROWS, row.name)) {
            EXPECT_EQ(row.level, 30);
            // The cap has to grow between 29 and 30 for these rows, which keeps them out of reach
            // of a level 29 craft.
            EXPECT_GT(units(row), equipmentValueCap(tmpl, 29));
        } else {
            EXPECT_LE(row.level, 29);
        }
    }
}

TEST(ContentReferences, EveryRecipeCanBeMatchedInAFreeCraft) {
    for (const auto& row : recipeData()) {
        // Exclusion rows are skipped because recognise must refuse them, level 30 rows because
        // they do not fit at 29.
        if (isExcludedRecipe(row.name) || contains(LEVEL_30_ROWS, row.name)) continue;
        SCOPED_TRACE(row.name);
        // The recipe's own level is the tightest case, where its units equal the cap; 29 shows
        // that it still fits later on.
        for (int level : {row.level, 29}) {
            const Composition craft = compositionOf(row, level);
            EXPECT_TRUE(fits(craft)) << "level " << level;
            // Compares addresses, so an earlier row of the template with the same materials and
            // amounts would fail here even though its content matches. The row is taken by
            // reference for this reason; a copy would have another address.
            EXPECT_EQ(recognise(craft), &row) << "level " << level;
        }
    }
    // The level-30 rows hold one unit more than a level-29 composition can.
    for (const auto& name : LEVEL_30_ROWS)
        EXPECT_FALSE(fits(compositionOf(*findRecipe(name), 29))) << name;
}

TEST(ContentReferences, NoTwoRecipesOfATemplateShareAMaterialSet) {
    // Amounts are left out of the key on purpose of strictness: two recipes that differ in amounts
    // alone are refused too, although recognise could tell them apart. The stored value is the
    // recipe that used the set first.
    std::map<std::pair<std::string, std::set<std::string>>, std::string> seen;
    for (const auto& row : recipeData()) {
        auto key =
            std::make_pair(row.subType, std::set<std::string>(row.materials.begin(), row.materials.end()));
        // emplace leaves an existing entry alone, so on a clash it->second is still the earlier
        // recipe and the message names both.
        auto [it, added] = seen.emplace(key, row.name);
        EXPECT_TRUE(added) << row.name << " uses the materials of " << it->second;
    }
}

TEST(ContentReferences, HarpeMatchesOnlyWithItsExactUnits) {
    const RecipeRow* harpe = findRecipe("Harpe");
    ASSERT_NE(harpe, nullptr);
    Composition craft{findEquipment("Dirk"),
                      26,
                      {"Coronis' Feather", "Horus' Talon", "Apex Talon", "Python Scale"},
                      {2, 1, 12, 6}};
    EXPECT_TRUE(fits(craft));
    EXPECT_EQ(recognise(craft), harpe);
    craft.level = 25;
    EXPECT_FALSE(fits(craft)); // 21 units fit from skill level 26 on
    // Placed in another order it is the same set.
    craft = {findEquipment("Dirk"),
             26,
             {"Python Scale", "Apex Talon", "Horus' Talon", "Coronis' Feather"},
             {6, 12, 1, 2}};
    EXPECT_EQ(recognise(craft), harpe);
    // One more Apex Talon fits from level 28 and matches nothing.
    craft = {findEquipment("Dirk"),
             28,
             {"Coronis' Feather", "Horus' Talon", "Apex Talon", "Python Scale"},
             {2, 1, 13, 6}};
    // The 13th talon makes 22 units, one more than level 27 allows, while level 28 takes them.
    EXPECT_FALSE(fits({craft.tmpl, 27, craft.materials, craft.amounts}));
    EXPECT_TRUE(fits(craft));
    // Amounts must be equal, not merely sufficient: 13 talons where Harpe asks for 12 give no
    // match.
    EXPECT_EQ(recognise(craft), nullptr);
    // The same materials on a Shiv are no Harpe.
    craft = {findEquipment("Shiv"), 29, harpe->materials, harpe->amounts};
    // Shiv and Dirk share the Dagger family and its value cap, but recipes are searched by
    // template name, so the family is not enough.
    EXPECT_EQ(recognise(craft), nullptr);
    EXPECT_EQ(harpe->skill, (ItemSkill{"Quick Strike", 2, false}));
}

TEST(ContentReferences, ExclusionRowsNeverMatch) {
    for (const auto& name : recipeExclusionList()) {
        const RecipeRow* row = findRecipe(name);
        ASSERT_NE(row, nullptr) << name;
        // The composition is an exact copy of the row's materials, so without the exclusion test
        // in recognise the row would match itself.
        EXPECT_EQ(recognise(compositionOf(*row, 29)), nullptr) << name;
        EXPECT_EQ(findScroll(name), nullptr) << name;
    }
}

TEST(ContentReferences, ItemSkillsAndTheirBonuses) {
    EXPECT_EQ(findRecipe("Oracle's Bane")->skill, (ItemSkill{"Mana Steal", 2, true}));
    EXPECT_EQ(findRecipe("Assassin's Blade")->skill, (ItemSkill{"Ambush", 1, false}));
    EXPECT_EQ(findRecipe("Nemesis")->bonusStats.at("hp"), -30);
    // Per family: the largest bonus of any item of a slot, summed over the slots, is what the
    // references promise the skill tables.
    std::map<std::string, std::map<std::string, int>> best;
    for (const auto& row : recipeData()) {
        if (row.skill.empty()) continue;
        // Keyed by skill, then by slot of the recipe's template; the reference starts at 0 for a
        // new pair. Two items of one slot with levels 1 and 2 count as 2, whereas in different
        // slots they add up to 3.
        int& b = best[row.skill.name][findEquipment(row.subType)->itemType];
        b = std::max(b, row.skill.level);
    }
    // The loop reads recipe rows and so cannot see a bonus that belongs to a template. This sets
    // at least 1 for the slot and keeps a larger recipe bonus if there is one.
    best["Defend"]["Offhand"] = std::max(best["Defend"]["Offhand"], 1); // Bucklers and Trinkets
    std::set<std::string> listed;
    for (const auto& ref : skillFamilyReferences()) {
        EXPECT_TRUE(listed.insert(ref.name).second) << ref.name << " listed twice";
        int sum = 0;
        // For a family no item names, operator[] adds an empty map and the sum stays 0, so its
        // promised bonus has to be 0.
        for (const auto& [slot, bonus] : best[ref.name])
            sum += bonus;
        EXPECT_EQ(ref.maxItemBonus, sum) << ref.name;
    }
    // Closes the other direction, as the loop above starts from the listed families and would miss
    // a skill that is missing there.
    for (const auto& [family, slots] : best)
        EXPECT_TRUE(listed.count(family)) << family << " is named by an item but not listed";
    for (const char* name : {"Attack", "Defend", "Spirit Drive", "Eviscerate", "Venom Strike", "Quick Strike",
                             "Ambush", "Mana Steal", "Luck"})
        EXPECT_NE(findSkillFamilyReference(name), nullptr) << name;
    EXPECT_FALSE(findSkillFamilyReference("Attack")->passive);
    EXPECT_TRUE(findSkillFamilyReference("Luck")->passive);
}

// ---- Scrolls and pools ----

TEST(ContentReferences, ScrollsMirrorTheirRecipes) {
    for (const auto& scroll : scrollData()) {
        SCOPED_TRACE(scroll.name);
        const RecipeRow* recipe = findRecipe(scroll.name);
        ASSERT_NE(recipe, nullptr);
        EXPECT_FALSE(isExcludedRecipe(scroll.name));
        EXPECT_EQ(scroll.subType, recipe->subType);
        // skillType holds the family and subType the template: a scroll for a Dirk recipe has Dirk
        // as subType and Dagger as skillType.
        EXPECT_EQ(scroll.skillType, findEquipment(recipe->subType)->subType);
        EXPECT_EQ(scroll.levelReq, recipe->level);
        EXPECT_EQ(scroll.rarity, recipe->rarity);
        EXPECT_EQ(scroll.sellValue, recipe->sell);
        EXPECT_GT(scroll.cost, 0);
    }
    // Every recipe but the exclusion rows has its scroll.
    for (const auto& recipe : recipeData())
        EXPECT_EQ(findScroll(recipe.name) != nullptr, !isExcludedRecipe(recipe.name)) << recipe.name;
    // Saves name the older "Cunning"; it is read as this row.
    EXPECT_NE(findScroll("Cunning Hood"), nullptr);
}

TEST(ContentReferences, ScrollRaritiesFollowThePoolTiers) {
    for (const auto& pool : scrollRewardData()) {
        // The tier is the digit at the second character of the pool name. A digit 2 becomes '2' -
        // '0' = 2, and the pool's scrolls must then have rarity 3. A new pool has to keep its
        // digit in that place.
        const int tier = pool.name[1] - '0';
        for (const auto& name : pool.recipes) {
            SCOPED_TRACE(pool.name + " " + name);
            const ScrollRow* scroll = findScroll(name);
            ASSERT_NE(scroll, nullptr);
            ASSERT_NE(findRecipe(name), nullptr);
            // "War Saber" is a tier-1 recipe that also stands in the last pool.
            if (name != "War Saber") {
                EXPECT_EQ(scroll->rarity, tier + 1);
            }
        }
    }
}

TEST(ContentReferences, ItemPoolsNameConsumables) {
    for (const auto& pool : itemRewardData())
        for (const auto& entry : pool.rewardData) {
            EXPECT_NE(findConsumable(entry.name), nullptr) << pool.name << " " << entry.name;
            EXPECT_GT(entry.weight, 0);
            // Equal bounds are fine and mean a fixed amount; a reversed range is refused.
            EXPECT_LE(entry.min, entry.max);
        }
}

// ---- Pictures ----

TEST(ContentReferences, GeneratedArtCoversTheRows) {
    // Uses a non-fatal check, so one run reports every missing picture with its path instead of
    // stopping at the first.
    auto listed = [](const std::string& path) { EXPECT_NE(findAsset(path), nullptr) << path; };
    for (const auto& row : materialData())
        listed("Materials/" + row.itemType + "/" + row.name + ".png");
    for (const auto& row : equipmentData())
        listed("Equipment/" + row.itemType + "/" + row.subType + "/" + row.name + ".png");
    for (const auto& row : recipeData()) {
        // A recipe's picture lies in the folder of its template's slot and family, not in one
        // named after the template: Harpe, a Dirk recipe, is found under Weapon/Dagger.
        const EquipmentRow& tmpl = *findEquipment(row.subType);
        listed("Equipment/" + tmpl.itemType + "/" + tmpl.subType + "/" + row.name + ".png");
    }
    for (const auto& row : consumableData())
        listed("Items/" + row.name + ".png");
    for (const auto& row : scrollData())
        listed("Scrolls/Scroll_" + row.subType + ".png");
    for (const auto& row : crafterItemsData())
        listed("Equipment/IAP Items/" + row.name + ".png");
    // Written out in full, so these two paths are checked independently of the string building
    // above.
    listed("Equipment/Weapon/Dagger/Harpe.png");
    listed("Materials/Resource/Enhancing Crystal.png");
}

} // namespace
} // namespace game
