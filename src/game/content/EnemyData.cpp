/*
 * Generates the enemy table and its drop table from two sources: constants per role, and family
 * records that name and scale them. makeEnemy turns one family and one role into a stat row,
 * buildRewards does the same for drops, and the role number is the shared index that ties names,
 * materials, quests and stats together. Both tables are built on first use, and the find functions
 * look rows up by name through indexes over them. drawDropPosition picks one drop of a row, and
 * enemyDataProblems checks the two tables against each other and against the abilities and
 * materials.
 */
#include "game/content/EnemyData.h"

#include <cmath>
#include <set>
#include <tuple>

#include "game/content/AbilityData.h"
#include "game/content/RowIndex.h"
#include "game/base/Utilities.h"

namespace game {

namespace {

// Each family has ten enemies, by role: the commons of quest tiers 1 to 4, the bosses of tiers 2 to 5
// and the rare enemies of tiers 3 and 4.
enum Role { COMMON1, COMMON2, BOSS2, COMMON3, BOSS3, RARE3, COMMON4, BOSS4, RARE4, PRIME };
// Must equal the number of Role values, which count from COMMON1 = 0 to PRIME = 9. A role is used
// directly as an index into the ROLE_ arrays and into the names, drops and quests of a Family, so
// adding or moving a role means changing all of these together.
constexpr int ROLES = 10;

// The enemy's own tier, which can run ahead of its quest: BOSS2 is met in the zone's second quest
// but has tier 3, while COMMON4 in the fourth quest has tier 4.
const int ROLE_TIER[ROLES] = {1, 2, 3, 3, 4, 4, 4, 5, 5, 5};
// Size before makeEnemy adds the family's sizeStep.
const int ROLE_SIZE[ROLES] = {150, 160, 180, 175, 190, 185, 180, 200, 195, 210};
const int ROLE_EXP[ROLES] = {25, 50, 100, 100, 200, 200, 500, 1000, 1000, 3000};

// Stats of a role at level 0 and per level, as the spiders have them: the family decides which
// attack is the primary one and which defence the high one.
struct RoleStats {
    double hp, mp, secondary, primary, spd, lowDef, highDef;
    // Growth per level, in the same order as the base values above. ROLE_STATS fills these fields
    // by position, so a field added or moved here must be added or moved in each of its rows.
    double hpPlv, mpPlv, secondaryPlv, primaryPlv, spdPlv, lowDefPlv, highDefPlv;
};
// The first row reads: hp 28, mp 22, secondary attack 13, primary attack 15, speed 18, low defence
// 14, high defence 21, then the growth 6, 3, 2, 2, 3.5, 2.5 and 4.
const RoleStats ROLE_STATS[ROLES] = {
    {28, 22, 13, 15, 18, 14, 21, 6, 3, 2, 2, 3.5, 2.5, 4},
    {48, 22, 17, 23, 18, 19, 32, 8, 3, 2.25, 2.25, 3.5, 3, 4.5},
    {80, 30, 24, 34, 22, 30, 48, 11, 3, 2.5, 2.5, 3.5, 3.25, 4.75},
    {55, 22, 19, 24, 22, 23, 33, 9, 3, 2.5, 2.5, 3.5, 3.25, 4.75},
    {100, 30, 24, 34, 22, 30, 48, 11, 3, 2.5, 2.5, 3.5, 3.25, 4.75},
    {90, 30, 26, 36, 24, 32, 50, 11, 3, 2.6, 2.6, 3.5, 3.3, 4.8},
    {62, 24, 21, 27, 24, 26, 36, 10, 3, 2.75, 2.75, 3.5, 3.5, 5},
    {120, 34, 27, 38, 24, 33, 52, 12, 3, 2.75, 2.75, 3.5, 3.5, 5},
    {110, 34, 28, 40, 26, 34, 54, 12, 3, 2.8, 2.8, 3.5, 3.5, 5},
    {140, 40, 30, 42, 26, 36, 56, 13, 3.5, 3, 3, 3.5, 3.75, 5.25},
};

// What sets one family apart from another in the same roles. The three lists by role must each
// hold ROLES entries in Role order, because makeEnemy and buildRewards index them by role.
struct Family {
    std::string type;
    std::vector<std::string> names; // by role
    std::vector<std::string> drops; // each enemy's own material, by role
    std::string region;
    std::vector<std::string> quests; // where each role is first met
    int zone;
    bool magical;  // matk is its primary attack and mdef its high defence
    bool armoured; // def is its high defence even when it is magical
    // Multiply hp and speed, both the base and the growth. Mp, attacks and defences take no
    // factor.
    double hpFactor, spdFactor;
    // Chances from 0 to 100, copied unchanged to all roles of the family.
    double resist, evade, deflect;
    std::string attackAnim;
    // Added to the role's size; a negative step makes the family smaller, so the Cave Bat gets 150
    // - 10 = 140.
    int sizeStep;
    double yPad;
    // The main strike, the utility skill (tier II from the third role on), and three further skills.
    std::string strike, utility, skill3, skill4, skill5;
    // Exp of the family's PRIME enemy, used by buildRewards instead of the value shared between
    // families.
    int primeExp;
};

// Quests by role, from the zone's five quest names (tier 1 to tier 5).
std::vector<std::string> questsByRole(const std::vector<std::string>& zone) {
    // Spreads five quests over ten roles. For the spiders the second name, "Serket's Cavern",
    // serves COMMON2 and BOSS2, the third and fourth serve a common, a boss and a rare enemy each,
    // and the fifth belongs to PRIME alone. The order of this list must follow the Role enum, and
    // the argument needs all five names.
    return {zone[0], zone[1], zone[1], zone[2], zone[2], zone[2], zone[3], zone[3], zone[3], zone[4]};
}

const std::vector<Family>& families() {
    // Filled by position: after the quests come zone, magical, armoured, the hp and speed factors,
    // resist, evade, deflect, the attack picture, size step, yPad, five skill names and the Prime
    // exp. Neighbours of the same type, such as resist, evade and deflect, can be swapped without
    // a compile error. The order of the families sets the row order of both tables.
    static const std::vector<Family> list = {
        {"Spider",
         {"Forest Spider", "Wood Widow", "Serket", "Death Weaver", "Noxian", "Arakas", "Nightmare Tarantula",
          "Arachne", "Maexna", "Arachne Prime"},
         {"Spider Fang", "Widow Fang", "Serket's Web", "Weaver Fang", "Noxian's Web", "Arakas' Fang",
          "Tarantula Fang", "Arachne's Web", "Maexna's Fang", "Arachne's Web+"},
         "Kuftal Cave",
         questsByRole(
             {"Kuftal Cave", "Serket's Cavern", "Noxian's Grotto", "Arachne's Lair", "Arachne's Lair+"}),
         1,
         true,
         false,
         1,
         1,
         10,
         0,
         0,
         "Fangs",
         0,
         -0.02,
         "Noxious Touch",
         "Spider Web",
         "Web Spray",
         "Poison Bite",
         "Creeping Death",
         3000},
        {"Bat",
         {"Cave Bat", "Spectre Bat", "Helinsk", "Elder Bat", "Sanguir", "Desmo", "Phantom Bat", "Vampyr",
          "Nightmyr", "Vampyr Prime"},
         {"Bat Fang", "Spectre Wing", "Helinsk's Wing", "Elder Fang", "Sanguir's Wing", "Desmo's Fang",
          "Phantom Wing", "Vampyr's Claw", "Nightmyr's Fang", "Vampyr's Claw+"},
         "Kuftal Cave",
         questsByRole({"Kuftal Mines", "Helinsk's Tunnel", "Sanguir's Passage", "Vampyr's Chamber",
                       "Vampyr's Chamber+"}),
         2,
         false,
         false,
         0.9,
         1.2,
         0,
         10,
         0,
         "Fangs",
         -10,
         -0.06,
         "Blood Bite",
         "Screech",
         "Sonic Wave",
         "Drain Life",
         "Swarm",
         3000},
        {"Viper",
         {"Tuvale Viper", "River Cobra", "Basamus", "Death Adder", "Hydrus", "Jormun", "Grove Python", "Naga",
          "Apophis", "Naga Prime"},
         {"Viper Fang", "Cobra Fang", "Basamus' Scale", "Adder Fang", "Hydrus' Scale", "Jormun's Fang",
          "Python Scale", "Naga's Fang", "Apophis' Scale", "Naga's Fang+"},
         "Redoro Raredo",
         questsByRole(
             {"Redoro Raredo", "Basamus' Woodland", "Hydrus' Thicket", "Naga's Grove", "Naga's Grove+"}),
         1,
         false,
         true,
         1,
         1.05,
         0,
         0,
         10,
         "Fangs",
         0,
         0,
         "Venom Fang",
         "Constrict",
         "Coil",
         "Acid Spit",
         "Toxic Cloud",
         3500},
        {"Boar",
         {"Wild Boar", "Marsh Hog", "Hogger", "Bristleback", "Barrus", "Gullin", "Ironhide Boar", "Barroth",
          "Grulg", "Barroth Prime"},
         {"Boar Tusk", "Hog Tusk", "Hogger's Hide", "Bristle Tusk", "Barrus' Hide", "Gullin's Tusk",
          "Ironhide Tusk", "Barroth's Hide", "Grulg's Tusk", "Barroth's Hide+"},
         "Dunmor Lowlands",
         questsByRole(
             {"Dunmor Lowlands", "Hogger's Marsh", "Barrus' Swamp", "Barroth's Bog", "Barroth's Bog+"}),
         1,
         false,
         true,
         1.2,
         0.9,
         0,
         0,
         10,
         "Tusks",
         10,
         0,
         "Gore",
         "Thick Hide",
         "Trample",
         "Charge",
         "Rampage",
         4000},
        {"Crow",
         {"Carrion Crow", "Bog Raven", "Cornix", "Dread Raven", "Kutkh", "Huginn", "Storm Crow", "Valravn",
          "Muninn", "Valravn Prime"},
         {"Crow Feather", "Raven Feather", "Cornix's Plume", "Dread Feather", "Kutkh's Plume", "Huginn's Eye",
          "Storm Feather", "Valravn's Plume", "Muninn's Eye", "Valravn's Plume+"},
         "Dunmor Lowlands",
         questsByRole(
             {"Dunmor Wetlands", "Cornix's Mire", "Kutkh's Morass", "Valravn's Fen", "Valravn's Fen+"}),
         2,
         true,
         false,
         0.9,
         1.15,
         5,
         5,
         0,
         "Peck",
         -10,
         -0.06,
         "Shadow Peck",
         "Omen",
         "Caw",
         "Dark Talon",
         "Murder Storm",
         4000},
        {"Wolf",
         {"Timber Wolf", "Grey Wolf", "Amarok", "Dire Wolf", "Skol", "Hati", "Alpha Wolf", "Fenrir", "Raksha",
          "Fenrir Prime"},
         {"Wolf Fang", "Timber Fang", "Amarok's Fur", "Dire Fang", "Skol's Fur", "Hati's Fang", "Alpha Fang",
          "Fenrir's Fur", "Raksha's Fang", "Fenrir's Fur+"},
         "Aldur Highlands",
         questsByRole(
             {"Aldur Highlands", "Amarok's Cliff", "Skol's Mountain", "Fenrir's Peak", "Fenrir's Peak+"}),
         1,
         false,
         true,
         1,
         1.15,
         0,
         5,
         0,
         "Fangs",
         5,
         0,
         "Savage Bite",
         "Howl",
         "Pack Hunt",
         "Pounce",
         "Feral Rage",
         4500},
        {"Hawk",
         {"Sparrow Hawk", "Cliff Hawk", "Roc", "Sky Hawk", "Garuda", "Simurgh", "Apex Hawk", "Coronis",
          "Horus", "Coronis Prime"},
         {"Hawk Talon", "Cliff Talon", "Roc's Feather", "Sky Talon", "Garuda's Feather", "Simurgh's Talon",
          "Apex Talon", "Coronis' Feather", "Horus' Talon", "Coronis' Feather+"},
         "Aldur Highlands",
         questsByRole(
             {"Aldur Plateau", "Roc's Bluff", "Garuda's Ridge", "Coronis' Cradle", "Coronis' Cradle+"}),
         2,
         false,
         false,
         0.9,
         1.25,
         0,
         15,
         0,
         "Claws",
         -5,
         -0.08,
         "Talon Rake",
         "Tailwind",
         "Gale",
         "Dive",
         "Tempest",
         4500},
        {"Bear",
         {"Brown Bear", "Grizzly", "Akura", "Dusk Bear", "Kuma", "Arktos", "Shadow Bear", "Umbra", "Mishka",
          "Umbra Prime"},
         {"Bear Claw", "Grizzly Claw", "Akura's Pelt", "Dusk Claw", "Kuma's Pelt", "Arktos' Claw",
          "Shadow Claw", "Umbra's Pelt", "Mishka's Claw", "Umbra's Pelt+"},
         "Duskfell Den",
         questsByRole(
             {"Duskfell Den", "Akura's Burrow", "Kuma's Chasm", "Umbra's Hollow", "Umbra's Hollow+"}),
         1,
         false,
         true,
         1.3,
         0.85,
         0,
         0,
         10,
         "Claws",
         20,
         0,
         "Maul",
         "Roar",
         "Hibernate",
         "Crushing Blow",
         "Earthshaker",
         5000},
        {"Ursa",
         {"Ursa Footman", "Ursa Brute", "Bardok", "Ursa Warden", "Chief Ungur", "Orsin", "Ursa Warlord",
          "Warlord Callisto", "Artio", "Callisto Prime"},
         {"Ursa Hide", "Brute Claw", "Bardok's Crest", "Warden Claw", "Ungur's Crest", "Orsin's Claw",
          "Warlord Claw", "Callisto's Crest", "Artio's Claw", "Callisto's Crest+"},
         "Ironden Fortress",
         questsByRole({"Ironden Fortress", "Bardok's Barracks", "Ungur's Stronghold", "Callisto's Keep",
                       "Callisto's Keep+"}),
         1,
         false,
         true,
         1.2,
         0.9,
         5,
         0,
         15,
         "Bash",
         15,
         0,
         "Shield Bash",
         "Shield Wall",
         "War Cry",
         "Crippling Strike",
         "Whirlwind",
         5500},
        {"Corvik",
         {"Corvik Priest", "Corvik Zealot", "Herald Ibis", "Corvik Acolyte", "Prophet Zirix", "Thoth",
          "Corvik Seer", "Highpriest Anzu", "Rah", "Anzu Prime"},
         {"Initiate Talon", "Zealot Talon", "Ibis' Feather", "Acolyte Talon", "Zirix's Feather",
          "Thoth's Eye", "Seer Talon", "Anzu's Feather", "Rah's Eye", "Anzu's Feather+"},
         "Bohyada Temple",
         questsByRole({"Bohyada Temple", "Ibis' Shrine", "Zirix's Sanctum", "Anzu's Altar", "Anzu's Altar+"}),
         1,
         true,
         false,
         1,
         1,
         15,
         0,
         0,
         "Stab",
         5,
         0,
         "Dark Bolt",
         "Dark Mending",
         "Meditate",
         "Searing Light",
         "Wrath of the Sky",
         6000},
    };
    return list;
}

// The abilities of each role, after "Attack": stronger roles hold higher tiers and more skills.
std::vector<std::string> roleAbilities(const Family& f, int role) {
    // Higher tiers are named by suffix, so "Noxious Touch" yields "Noxious Touch II" and "Noxious
    // Touch III". Each name built this way and handed to an enemy must exist in the ability table;
    // enemyDataProblems reports those that do not.
    const std::string s1 = f.strike, s2 = f.strike + " II", s3 = f.strike + " III";
    const std::string u1 = f.utility, u2 = f.utility + " II";
    switch (role) {
    case COMMON1:
        return {s1};
    case COMMON2:
        return {s1, u1};
    case BOSS2:
        // A boss of this tier trades the utility skill for two further skills, while the commons
        // around it keep the utility.
        return {s2, f.skill3, f.skill4};
    case COMMON3:
        return {s2, u2, f.skill4};
    case BOSS3:
        return {f.skill3, f.skill5, s3};
    case RARE3:
        return {s3, u2, f.skill4};
    case COMMON4:
        return {s3, u2, f.skill4};
    case BOSS4:
        return {s3, f.skill3, f.skill5, f.skill4};
    case RARE4:
        return {s3, u2, f.skill5, f.skill4};
    // Reached by PRIME, the one role without a case; it holds the most abilities. A new role would
    // also land here until it gets its own case.
    default:
        return {s3, u2, f.skill3, f.skill5, f.skill4};
    }
}

// Drops: the enemy's own material first, then the materials of the commons before it.
std::vector<std::tuple<int, int, double>> roleDrops(int role) {
    switch (role) {
    case COMMON1:
        return {{COMMON1, 1, 100}};
    case COMMON2:
        return {{COMMON2, 1, 40}, {COMMON1, 2, 60}};
    case BOSS2:
        // Materials of weaker enemies come in larger amounts. For Serket this means 1 Serket's
        // Web, 2 Widow Fang or 3 Spider Fang.
        return {{BOSS2, 1, 35}, {COMMON2, 2, 30}, {COMMON1, 3, 30}};
    case COMMON3:
        return {{COMMON3, 1, 30}, {COMMON2, 2, 30}, {COMMON1, 3, 40}};
    case BOSS3:
        // From here on the COMMON1 material is gone: the lists reach back two commons at most.
        return {{BOSS3, 1, 35}, {COMMON3, 2, 30}, {COMMON2, 3, 30}};
    case RARE3:
        return {{RARE3, 1, 40}, {COMMON3, 2, 30}, {COMMON2, 3, 30}};
    case COMMON4:
        return {{COMMON4, 1, 30}, {COMMON3, 2, 30}, {COMMON2, 3, 40}};
    case BOSS4:
        return {{BOSS4, 1, 35}, {COMMON4, 2, 30}, {COMMON3, 3, 30}};
    case RARE4:
        return {{RARE4, 1, 40}, {COMMON4, 2, 30}, {COMMON3, 3, 30}};
    default:
        // PRIME also drops the material of BOSS4, so Arachne Prime can give 1 Arachne's Web+, 1
        // Arachne's Web or 3 Tarantula Fang.
        return {{PRIME, 1, 35}, {BOSS4, 1, 30}, {COMMON4, 3, 30}};
    }
}

// Used for base hp and speed, which stay whole after scaling: a boar's 28 * 1.2 = 33.6 becomes 34.
// Halves round away from zero.
double whole(double x) {
    return std::round(x);
}
// Used for growth, where whole numbers would be too coarse: a hawk's speed growth of 3.5 * 1.25 =
// 4.375 becomes 4.38.
double hundredths(double x) {
    return std::round(x * 100) / 100;
}

EnemyRow makeEnemy(const Family& f, int role) {
    const RoleStats& s = ROLE_STATS[role];
    EnemyRow r;
    r.name = f.names[role];
    r.tier = ROLE_TIER[role];
    r.abilities = roleAbilities(f, role);
    r.hp = whole(s.hp * f.hpFactor);
    r.hpPlv = hundredths(s.hpPlv * f.hpFactor);
    r.mp = s.mp;
    r.mpPlv = s.mpPlv;
    r.spd = whole(s.spd * f.spdFactor);
    r.spdPlv = hundredths(s.spdPlv * f.spdFactor);
    // The base value and the growth must switch on the same flag, or an enemy would start strong
    // in one attack and grow in the other. A Forest Spider, being magical, has atk 13 and matk 15.
    r.atk = f.magical ? s.secondary : s.primary;
    r.atkPlv = f.magical ? s.secondaryPlv : s.primaryPlv;
    r.matk = f.magical ? s.primary : s.secondary;
    r.matkPlv = f.magical ? s.primaryPlv : s.secondaryPlv;
    // The armoured flag alone splits the defences; magical has no say here. Bats are neither, so a
    // Cave Bat has def 14 and mdef 21, while a Tuvale Viper has def 21 and mdef 14.
    const bool highDef = f.armoured;
    r.def = highDef ? s.highDef : s.lowDef;
    r.defPlv = highDef ? s.highDefPlv : s.lowDefPlv;
    r.mdef = highDef ? s.lowDef : s.highDef;
    r.mdefPlv = highDef ? s.lowDefPlv : s.highDefPlv;
    r.resist = f.resist;
    r.evade = f.evade;
    r.deflect = f.deflect;
    r.attackAnim = f.attackAnim;
    // Follows from the role, so no family record has to mark its rare enemies.
    r.rare = role == RARE3 || role == RARE4;
    r.type = f.type;
    r.size = ROLE_SIZE[role] + f.sizeStep;
    r.yPad = f.yPad;
    r.xPad = 0;
    // The quest comes from the role, region and zone from the family. The type must be "Quest" and
    // both names filled, as enemyDataProblems and the bounty checks demand.
    r.find = FindRecord{"Quest", f.region, f.quests[role], f.zone};
    return r;
}

// Rows run family by family and in role order within each, with the "Average" row last.
std::vector<EnemyRow> buildEnemies() {
    std::vector<EnemyRow> rows;
    for (const auto& f : families())
        for (int role = 0; role < ROLES; ++role)
            rows.push_back(makeEnemy(f, role));
    // The battle AI's reference line, no enemy of any quest.
    EnemyRow average;
    // This row is built by hand and gets no abilities. The checks know it by this name: it needs
    // no drop row, and no bounty may target it.
    average.name = "Average";
    average.tier = 1;
    average.hp = 50, average.mp = 30, average.atk = 20, average.matk = 20, average.spd = 20, average.def = 20,
    average.mdef = 20;
    average.hpPlv = 10, average.mpPlv = 3, average.atkPlv = 2.5, average.matkPlv = 2.5, average.spdPlv = 3.5,
    average.defPlv = 3.5, average.mdefPlv = 3.5;
    average.attackAnim = "Stab";
    average.type = "Average";
    average.size = 160;
    // Gives the row the filled find record that enemyDataProblems asks of every enemy, this one
    // included.
    average.find = FindRecord{"Quest", "Bohyada Temple", "Anzu's Altar+", 1};
    rows.push_back(average);
    return rows;
}

// Walks families and roles in the same order as buildEnemies, so each generated enemy gets one
// drop row under the same name. "Average" gets none.
std::vector<EnemyRewardRow> buildRewards() {
    std::vector<EnemyRewardRow> rows;
    for (const auto& f : families())
        for (int role = 0; role < ROLES; ++role) {
            EnemyRewardRow r;
            r.name = f.names[role];
            // The first value is a role, not a position in the drop list: it selects the material
            // from the family's drops. The three lists grow together, so one position means the
            // same drop in each of them.
            for (const auto& [from, amount, weight] : roleDrops(role)) {
                r.materialTypes.push_back(f.drops[from]);
                r.materialAmounts.push_back(amount);
                r.materialPercents.push_back(weight);
            }
            // The Prime exp differs by family, from 3000 for the spiders to 6000 for the Corvik;
            // the other roles earn the same in each family.
            r.exp = role == PRIME ? f.primeExp : ROLE_EXP[role];
            rows.push_back(std::move(r));
        }
    return rows;
}

} // namespace

const std::vector<EnemyRow>& enemyData() {
    // Built on the first call and not changed afterwards, which lets the index in findEnemy be
    // built just once.
    static const std::vector<EnemyRow> rows = buildEnemies();
    return rows;
}

const EnemyRow* findEnemy(const std::string& name) {
    // Lookup goes by name alone, so names must be unique across all families; enemyDataProblems
    // reports repeats.
    static const RowIndex<EnemyRow> index(enemyData());
    return index.find(name);
}

const std::vector<EnemyRewardRow>& enemyRewardData() {
    static const std::vector<EnemyRewardRow> rows = buildRewards();
    return rows;
}

const EnemyRewardRow* findEnemyReward(const std::string& name) {
    // Shares its keys with findEnemy: the same name leads to the stats there and to the drops
    // here.
    static const RowIndex<EnemyRewardRow> index(enemyRewardData());
    return index.find(name);
}

// The weights are a separate argument, so a caller may pass adjusted ones, but they must keep the
// order of the row's materials. The result is a position for both materials and amounts: for
// Serket, position 1 means 2 Widow Fang.
std::optional<std::size_t> drawDropPosition(const EnemyRewardRow& drops, const std::vector<double>& weights) {
    const auto picked = weightedRandom(weights);
    // No pick, or a pick beyond either list, as when more weights than materials were passed,
    // gives no drop instead of a position that cannot be read.
    if (!picked || *picked >= drops.materialTypes.size() || *picked >= drops.materialAmounts.size())
        return std::nullopt;
    return picked;
}

// Checks the links in both directions, enemy to drop row and drop row to enemy, and returns all
// problems found; an empty list means none.
std::vector<std::string> enemyDataProblems() {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const auto& row : enemyData()) {
        const std::string where = "enemy \"" + row.name + "\"";
        if (!seen.insert(row.name).second) problems.push_back(where + ": listed twice");
        if (row.tier < 1 || row.tier > 5) problems.push_back(where + ": tier " + std::to_string(row.tier));
        for (const auto& name : row.abilities) {
            const AbilityRow* a = findAbility(name);
            if (!a)
                problems.push_back(where + ": no ability \"" + name + "\"");
            else if (a->parent == "None" || a->parent == "Attack")
                problems.push_back(where + ": \"" + name + "\" is no ability of its own");
        }
        // Zero counts as a problem here, unlike for the chances below, where 0 simply means the
        // family lacks that trait.
        for (double v : {row.hp, row.mp, row.atk, row.matk, row.spd, row.def, row.mdef})
            if (v <= 0) problems.push_back(where + ": a stat at or below 0");
        for (double v : {row.resist, row.evade, row.deflect})
            if (v < 0 || v > 100) problems.push_back(where + ": a chance outside 0 to 100");
        if (row.attackAnim.empty()) problems.push_back(where + ": no attack picture");
        if (row.type.empty()) problems.push_back(where + ": no family");
        if (row.size <= 0) problems.push_back(where + ": no size");
        if (row.find.type != "Quest" || row.find.region.empty() || row.find.name.empty())
            problems.push_back(where + ": its find record names no quest");
        // "Average" is let off because buildRewards makes rows for the families only.
        if (row.name != "Average" && !findEnemyReward(row.name)) problems.push_back(where + ": no drop row");
    }
    // A set of its own is needed: enemies and drop rows share their names, so reusing the first
    // set would report each drop row as listed twice.
    std::set<std::string> dropSeen;
    for (const auto& row : enemyRewardData()) {
        const std::string where = "drop row \"" + row.name + "\"";
        if (!dropSeen.insert(row.name).second) problems.push_back(where + ": listed twice");
        if (!findEnemy(row.name)) problems.push_back(where + ": no enemy of that name");
        if (row.materialTypes.empty()) problems.push_back(where + ": drops nothing");
        // The lists are read by one shared position, so a difference in length would leave a
        // material without its amount or weight.
        if (row.materialAmounts.size() != row.materialTypes.size() ||
            row.materialPercents.size() != row.materialTypes.size())
            problems.push_back(where + ": materials, amounts and weights differ in number");
        // Material names are typed by hand in the family records, so a slip in one shows up here.
        for (const auto& m : row.materialTypes)
            if (!findMaterial(m)) problems.push_back(where + ": no material \"" + m + "\"");
        for (int a : row.materialAmounts)
            if (a < 1) problems.push_back(where + ": an amount below 1");
        for (double w : row.materialPercents)
            if (w <= 0) problems.push_back(where + ": a weight at or below 0");
    }
    return problems;
}

} // namespace game
