/*
 * Holds the training grounds, grouped by region, and checks them against the quests they are named
 * after. The table is built on first use and then stays fixed; lookups and checks share one search
 * that takes the table as a parameter, so the checks can also run over a table supplied by a
 * caller. Checking goes both ways: each ground must match a quest of its region, and each quest
 * must have or lack a ground according to its tier and name. Findings are gathered as text and do
 * not stop the pass, so one run reports all it finds.
 */
#include "game/content/TrainingData.h"

#include <set>

#include "game/content/ContentCheck.h"
#include "game/content/ContentReferences.h"

namespace game {

namespace {

// Builds one row from plain values in the order of the struct's fields. All eight arguments are
// required, so rows made here have their four optional columns filled; an absent column can only
// come from a table built another way. The enemy list is taken by value and moved into the row,
// which avoids a second copy.
TrainingRow ground(const char* region, const char* name, int levelReq, int gold, double exp, double time,
                   std::vector<std::pair<std::string, double>> enemies, int rewardAmnt) {
    return {region, name, levelReq, gold, exp, time, std::move(enemies), rewardAmnt};
}

// Finds a ground by region and name together, since a name alone is only looked for inside its
// region. An unknown region and an unknown ground both give nullptr. The result points into the
// table passed in, so it is valid only while that table lives and is not changed.
const TrainingRow* findIn(const std::vector<TrainingRegion>& table, const std::string& region,
                          const std::string& name) {
    for (const auto& r : table) {
        // Other regions are skipped, but the search does not end after the matching one: if a
        // region were listed twice, the grounds of the second entry would still be found.
        if (r.name != region) continue;
        for (const auto& row : r.grounds)
            if (row.name == name) return &row;
    }
    return nullptr;
}

} // namespace

// Each ground meets its zone's family with the other zone's (in a one-zone region, the region before's),
// and from tier 2 on one common of the next region; the Temple draws on the cave's spiders and bats.
const std::vector<TrainingRegion>& trainingData() {
    // Arguments after the names are level, gold, experience, minutes, weighted enemies and drops.
    // Each zone is a run of four rows, tiers 1 to 4, and a tier has the same gold, experience,
    // minutes and drops in all regions: 50, 200, 10 and 6 at tier 1, up to 800, 2500, 120 and 12
    // at tier 4. Levels rise by 8, 7 and 7 within a zone, as in 1, 9, 16, 23. Weights of a ground
    // add up to 100, so in "Serket's Cavern" the "Wood Widow" holds 40 of 100. Regions must stay
    // in the order of questRegions(), which the checks compare.
    static const std::vector<TrainingRegion> regions = {
        {"Kuftal Cave",
         {
             ground("Kuftal Cave", "Kuftal Cave", 1, 50, 200, 10, {{"Forest Spider", 70}, {"Cave Bat", 30}},
                    6),
             ground("Kuftal Cave", "Serket's Cavern", 9, 200, 600, 30,
                    {{"Wood Widow", 40},
                     {"Spectre Bat", 20},
                     {"Forest Spider", 20},
                     {"Cave Bat", 10},
                     {"Tuvale Viper", 10}},
                    8),
             ground("Kuftal Cave", "Noxian's Grotto", 16, 400, 1200, 60,
                    {{"Death Weaver", 40},
                     {"Elder Bat", 20},
                     {"Wood Widow", 20},
                     {"Spectre Bat", 10},
                     {"River Cobra", 10}},
                    10),
             ground("Kuftal Cave", "Arachne's Lair", 23, 800, 2500, 120,
                    {{"Nightmare Tarantula", 40},
                     {"Phantom Bat", 20},
                     {"Death Weaver", 20},
                     {"Elder Bat", 10},
                     {"Death Adder", 10}},
                    12),
             ground("Kuftal Cave", "Kuftal Mines", 2, 50, 200, 10, {{"Cave Bat", 70}, {"Forest Spider", 30}},
                    6),
             ground("Kuftal Cave", "Helinsk's Tunnel", 10, 200, 600, 30,
                    {{"Spectre Bat", 40},
                     {"Wood Widow", 20},
                     {"Cave Bat", 20},
                     {"Forest Spider", 10},
                     {"Tuvale Viper", 10}},
                    8),
             ground("Kuftal Cave", "Sanguir's Passage", 17, 400, 1200, 60,
                    {{"Elder Bat", 40},
                     {"Death Weaver", 20},
                     {"Spectre Bat", 20},
                     {"Wood Widow", 10},
                     {"River Cobra", 10}},
                    10),
             ground("Kuftal Cave", "Vampyr's Chamber", 24, 800, 2500, 120,
                    {{"Phantom Bat", 40},
                     {"Nightmare Tarantula", 20},
                     {"Elder Bat", 20},
                     {"Death Weaver", 10},
                     {"Death Adder", 10}},
                    12),
         }},
        {"Redoro Raredo",
         {
             ground("Redoro Raredo", "Redoro Raredo", 2, 50, 200, 10,
                    {{"Tuvale Viper", 70}, {"Forest Spider", 30}}, 6),
             ground("Redoro Raredo", "Basamus' Woodland", 10, 200, 600, 30,
                    {{"River Cobra", 40},
                     {"Wood Widow", 20},
                     {"Tuvale Viper", 20},
                     {"Forest Spider", 10},
                     {"Wild Boar", 10}},
                    8),
             ground("Redoro Raredo", "Hydrus' Thicket", 17, 400, 1200, 60,
                    {{"Death Adder", 40},
                     {"Death Weaver", 20},
                     {"River Cobra", 20},
                     {"Wood Widow", 10},
                     {"Marsh Hog", 10}},
                    10),
             ground("Redoro Raredo", "Naga's Grove", 24, 800, 2500, 120,
                    {{"Grove Python", 40},
                     {"Nightmare Tarantula", 20},
                     {"Death Adder", 20},
                     {"Death Weaver", 10},
                     {"Bristleback", 10}},
                    12),
         }},
        {"Dunmor Lowlands",
         {
             ground("Dunmor Lowlands", "Dunmor Lowlands", 3, 50, 200, 10,
                    {{"Wild Boar", 70}, {"Carrion Crow", 30}}, 6),
             ground("Dunmor Lowlands", "Hogger's Marsh", 11, 200, 600, 30,
                    {{"Marsh Hog", 40},
                     {"Bog Raven", 20},
                     {"Wild Boar", 20},
                     {"Carrion Crow", 10},
                     {"Timber Wolf", 10}},
                    8),
             ground("Dunmor Lowlands", "Barrus' Swamp", 18, 400, 1200, 60,
                    {{"Bristleback", 40},
                     {"Dread Raven", 20},
                     {"Marsh Hog", 20},
                     {"Bog Raven", 10},
                     {"Grey Wolf", 10}},
                    10),
             ground("Dunmor Lowlands", "Barroth's Bog", 25, 800, 2500, 120,
                    {{"Ironhide Boar", 40},
                     {"Storm Crow", 20},
                     {"Bristleback", 20},
                     {"Dread Raven", 10},
                     {"Dire Wolf", 10}},
                    12),
             ground("Dunmor Lowlands", "Dunmor Wetlands", 3, 50, 200, 10,
                    {{"Carrion Crow", 70}, {"Wild Boar", 30}}, 6),
             ground("Dunmor Lowlands", "Cornix's Mire", 11, 200, 600, 30,
                    {{"Bog Raven", 40},
                     {"Marsh Hog", 20},
                     {"Carrion Crow", 20},
                     {"Wild Boar", 10},
                     {"Timber Wolf", 10}},
                    8),
             ground("Dunmor Lowlands", "Kutkh's Morass", 18, 400, 1200, 60,
                    {{"Dread Raven", 40},
                     {"Bristleback", 20},
                     {"Bog Raven", 20},
                     {"Marsh Hog", 10},
                     {"Grey Wolf", 10}},
                    10),
             ground("Dunmor Lowlands", "Valravn's Fen", 25, 800, 2500, 120,
                    {{"Storm Crow", 40},
                     {"Ironhide Boar", 20},
                     {"Dread Raven", 20},
                     {"Bristleback", 10},
                     {"Dire Wolf", 10}},
                    12),
         }},
        {"Aldur Highlands",
         {
             ground("Aldur Highlands", "Aldur Highlands", 3, 50, 200, 10,
                    {{"Timber Wolf", 70}, {"Sparrow Hawk", 30}}, 6),
             ground("Aldur Highlands", "Amarok's Cliff", 11, 200, 600, 30,
                    {{"Grey Wolf", 40},
                     {"Cliff Hawk", 20},
                     {"Timber Wolf", 20},
                     {"Sparrow Hawk", 10},
                     {"Brown Bear", 10}},
                    8),
             ground("Aldur Highlands", "Skol's Mountain", 18, 400, 1200, 60,
                    {{"Dire Wolf", 40},
                     {"Sky Hawk", 20},
                     {"Grey Wolf", 20},
                     {"Cliff Hawk", 10},
                     {"Grizzly", 10}},
                    10),
             ground("Aldur Highlands", "Fenrir's Peak", 25, 800, 2500, 120,
                    {{"Alpha Wolf", 40},
                     {"Apex Hawk", 20},
                     {"Dire Wolf", 20},
                     {"Sky Hawk", 10},
                     {"Dusk Bear", 10}},
                    12),
             ground("Aldur Highlands", "Aldur Plateau", 4, 50, 200, 10,
                    {{"Sparrow Hawk", 70}, {"Timber Wolf", 30}}, 6),
             ground("Aldur Highlands", "Roc's Bluff", 12, 200, 600, 30,
                    {{"Cliff Hawk", 40},
                     {"Grey Wolf", 20},
                     {"Sparrow Hawk", 20},
                     {"Timber Wolf", 10},
                     {"Brown Bear", 10}},
                    8),
             ground("Aldur Highlands", "Garuda's Ridge", 19, 400, 1200, 60,
                    {{"Sky Hawk", 40},
                     {"Dire Wolf", 20},
                     {"Cliff Hawk", 20},
                     {"Grey Wolf", 10},
                     {"Grizzly", 10}},
                    10),
             ground("Aldur Highlands", "Coronis' Cradle", 26, 800, 2500, 120,
                    {{"Apex Hawk", 40},
                     {"Alpha Wolf", 20},
                     {"Sky Hawk", 20},
                     {"Dire Wolf", 10},
                     {"Dusk Bear", 10}},
                    12),
         }},
        {"Duskfell Den",
         {
             ground("Duskfell Den", "Duskfell Den", 5, 50, 200, 10, {{"Brown Bear", 70}, {"Timber Wolf", 30}},
                    6),
             ground("Duskfell Den", "Akura's Burrow", 13, 200, 600, 30,
                    {{"Grizzly", 40},
                     {"Grey Wolf", 20},
                     {"Brown Bear", 20},
                     {"Timber Wolf", 10},
                     {"Ursa Footman", 10}},
                    8),
             ground("Duskfell Den", "Kuma's Chasm", 20, 400, 1200, 60,
                    {{"Dusk Bear", 40},
                     {"Dire Wolf", 20},
                     {"Grizzly", 20},
                     {"Grey Wolf", 10},
                     {"Ursa Brute", 10}},
                    10),
             ground("Duskfell Den", "Umbra's Hollow", 27, 800, 2500, 120,
                    {{"Shadow Bear", 40},
                     {"Alpha Wolf", 20},
                     {"Dusk Bear", 20},
                     {"Dire Wolf", 10},
                     {"Ursa Warden", 10}},
                    12),
         }},
        {"Ironden Fortress",
         {
             ground("Ironden Fortress", "Ironden Fortress", 6, 50, 200, 10,
                    {{"Ursa Footman", 70}, {"Brown Bear", 30}}, 6),
             ground("Ironden Fortress", "Bardok's Barracks", 14, 200, 600, 30,
                    {{"Ursa Brute", 40},
                     {"Grizzly", 20},
                     {"Ursa Footman", 20},
                     {"Brown Bear", 10},
                     {"Corvik Priest", 10}},
                    8),
             ground("Ironden Fortress", "Ungur's Stronghold", 21, 400, 1200, 60,
                    {{"Ursa Warden", 40},
                     {"Dusk Bear", 20},
                     {"Ursa Brute", 20},
                     {"Grizzly", 10},
                     {"Corvik Zealot", 10}},
                    10),
             ground("Ironden Fortress", "Callisto's Keep", 28, 800, 2500, 120,
                    {{"Ursa Warlord", 40},
                     {"Shadow Bear", 20},
                     {"Ursa Warden", 20},
                     {"Dusk Bear", 10},
                     {"Corvik Acolyte", 10}},
                    12),
         }},
        {"Bohyada Temple",
         {
             ground("Bohyada Temple", "Bohyada Temple", 7, 50, 200, 10,
                    {{"Corvik Priest", 70}, {"Forest Spider", 15}, {"Cave Bat", 15}}, 6),
             ground("Bohyada Temple", "Ibis' Shrine", 15, 200, 600, 30,
                    {{"Corvik Zealot", 40},
                     {"Wood Widow", 10},
                     {"Spectre Bat", 10},
                     {"Corvik Priest", 20},
                     {"Forest Spider", 10},
                     {"Cave Bat", 10}},
                    8),
             ground("Bohyada Temple", "Zirix's Sanctum", 22, 400, 1200, 60,
                    {{"Corvik Acolyte", 40},
                     {"Death Weaver", 10},
                     {"Elder Bat", 10},
                     {"Corvik Zealot", 20},
                     {"Wood Widow", 10},
                     {"Spectre Bat", 10}},
                    10),
             ground("Bohyada Temple", "Anzu's Altar", 29, 800, 2500, 120,
                    {{"Corvik Seer", 40},
                     {"Nightmare Tarantula", 10},
                     {"Phantom Bat", 10},
                     {"Corvik Acolyte", 20},
                     {"Death Weaver", 10},
                     {"Elder Bat", 10}},
                    12),
         }},
    };
    return regions;
}

// Searches the static table, so the returned row stays valid for the rest of the program.
const TrainingRow* findTraining(const std::string& region, const std::string& name) {
    return findIn(trainingData(), region, name);
}

// Works in two passes. The first walks the table, tests each row by itself and against its quest,
// and notes the region names in order. The second walks the quests and looks each one up in the
// table, which is the only way to notice a ground that is absent.
std::vector<std::string> trainingTableProblems(const std::vector<TrainingRegion>& table) {
    std::vector<std::string> problems;
    std::vector<std::string> order;
    // Keyed by region and ground together, so the same ground name in two regions is not a
    // duplicate.
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& region : table) {
        order.push_back(region.name);
        for (const auto& row : region.grounds) {
            const std::string where = "ground \"" + row.name + "\" of \"" + region.name + "\"";
            // insert reports false in second when the pair was already there. The row is still
            // checked further, so a repeated ground can add more than this one line.
            if (!seen.insert({region.name, row.name}).second) problems.push_back(where + ": listed twice");
            if (row.region != region.name)
                problems.push_back(where + ": its row names \"" + row.region + "\"");
            // Looked up under the name of the enclosing region, not the row's own region field, so
            // a row with a wrong field gets its own message above and is still compared with the
            // right quest.
            const QuestReference* quest = findQuestReference(region.name, row.name);
            // The order of this chain matters: the quest must be known to exist before its tier is
            // read, and the level is compared only when the tier is 1 to 4. At most one of the
            // three messages is added, so a ground on a tier 5 quest is reported for its tier and
            // not for its level.
            if (!quest)
                problems.push_back(where + ": no quest of that name in the region");
            else if (quest->tier < 1 || quest->tier > 4)
                problems.push_back(where + ": a quest of tier " + std::to_string(quest->tier));
            else if (row.levelReq != quest->levelReq)
                problems.push_back(where + ": level " + std::to_string(row.levelReq) + ", the quest's is " +
                                   std::to_string(quest->levelReq));
            // An absent column is accepted here and in the next three tests, because training
            // falls back on defaults; each test looks at the value only when there is one. The
            // limits differ: a time of 0 is reported, while an experience of 0 passes.
            if (row.time && *row.time <= 0) problems.push_back(where + ": a time at or below 0");
            if (row.rewardAmnt && *row.rewardAmnt < 1) problems.push_back(where + ": fewer than 1 drop");
            if (row.exp && *row.exp < 0) problems.push_back(where + ": negative experience");
            // A missing list and an empty one are different: the first means defaults and passes,
            // the second is reported.
            if (row.enemyData && row.enemyData->empty()) problems.push_back(where + ": no enemies");
            // Stands in for a missing enemy list so that the loop below runs zero times. Being a
            // const vector like the one in the row, it lets the conditional yield a reference to
            // either without copying, and being static it is created once.
            static const std::vector<std::pair<std::string, double>> none;
            for (const auto& [enemy, weight] : row.enemyData ? *row.enemyData : none) {
                // Each weight only has to be above 0; the sum is not tested, so a list adding up
                // to 90 would pass. The drop check that follows is independent, and one enemy can
                // produce both messages.
                if (weight <= 0) problems.push_back(where + ": \"" + enemy + "\" has a weight at or below 0");
                if (auto problem = enemyDropProblem(enemy)) problems.push_back(where + ": " + *problem);
            }
        }
    }
    // Compares the whole lists, so a region that is absent, extra, repeated or out of place gives
    // this same single message. Swapping two regions is enough to trigger it even when all their
    // grounds are right.
    if (order != questRegions())
        problems.push_back("the training regions are not the quest regions in order");
    for (const auto& quest : questReferences()) {
        // Searches the table under check rather than trainingData(), so a caller's table is judged
        // by its own contents.
        const bool has = findIn(table, quest.region, quest.name) != nullptr;
        const std::string where = "quest \"" + quest.name + "\" of \"" + quest.region + "\"";
        // The emptiness test guards back(), which must not be called on an empty string.
        const bool plus = !quest.name.empty() && quest.name.back() == '+';
        // A quest of tiers 1 to 4 needs a ground unless its name ends in '+'. A '+' quest must
        // have none whatever its tier: at tier 3 with a ground it passes the tier test of the
        // first pass and is caught only by the next condition. Quests of other tiers without a '+'
        // are not required to have a ground.
        if (quest.tier >= 1 && quest.tier <= 4 && !plus && !has) problems.push_back(where + ": no ground");
        if ((quest.tier == 5 || plus) && has)
            problems.push_back(where + ": a fifth-tier quest with a ground");
    }
    return problems;
}

// Runs the full check over the built-in table. As its rows come from ground(), the optional
// columns are all present and their values are all tested.
std::vector<std::string> trainingDataProblems() {
    return trainingTableProblems(trainingData());
}

} // namespace game
