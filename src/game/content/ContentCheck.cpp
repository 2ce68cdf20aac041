/*
 * Checks the content tables and returns the problems as readable messages instead of stopping at
 * the first one. contentProblems runs the checks of the single tables, then passes the loaded
 * quest and reward tables to questTableProblems. That one compares both with the quest list in
 * both directions: rows the list does not know, and listed quests without a row. Enemies named by
 * quests go through enemyDropProblem, so a quest is also faulted for an enemy without drops.
 */
#include "game/content/ContentCheck.h"

#include "game/content/AbilityData.h"
#include "game/content/ContentReferences.h"
#include "game/content/DailyQuestData.h"
#include "game/content/EnemyData.h"
#include "game/content/HeroClassData.h"
#include "game/content/ItemPools.h"
#include "game/content/PassiveData.h"
#include "game/content/QuestData.h"
#include "game/content/QuestRewardData.h"
#include "game/content/ScrollPools.h"
#include "game/content/StatusData.h"
#include "game/content/TrainingData.h"
#include "game/content/TutorialData.h"

namespace game {

// Existence is tested first, so an unknown name is reported as missing and not as an enemy without
// drops. A missing reward row and one with no material types give the same message.
std::optional<std::string> enemyDropProblem(const std::string& enemy) {
    if (!findEnemy(enemy)) return "no enemy \"" + enemy + "\"";
    const EnemyRewardRow* drops = findEnemyReward(enemy);
    if (!drops || drops->materialTypes.empty()) return "\"" + enemy + "\" drops nothing";
    return std::nullopt;
}

std::vector<std::string> questTableProblems(const QuestTable& quests, const QuestRewardTable& rewards) {
    std::vector<std::string> problems;
    // std::to_string writes six decimals; the trailing zeros go first, then a bare point. 0.5
    // becomes "0.500000" and then "0.5", while 3 becomes "3.000000", "3." and then "3".
    auto text = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    auto checkEnemy = [&](const std::string& where, const std::string& enemy) {
        if (auto problem = enemyDropProblem(enemy)) problems.push_back(where + ": " + *problem);
    };
    // An empty list is reported once and the loop is then skipped. One entry can yield two
    // messages, for its enemy and for its weight.
    auto checkList = [&](const std::string& where, const std::vector<std::pair<std::string, double>>& list,
                         const std::string& column) {
        if (list.empty()) problems.push_back(where + ": no " + column);
        for (const auto& [enemy, weight] : list) {
            checkEnemy(where, enemy);
            // Written as a negated comparison so that NaN, which compares false with everything,
            // is reported as well as 0 and negative weights.
            if (!(weight > 0)) problems.push_back(where + ": " + column + " weight " + text(weight));
        }
    };

    for (const auto& [regionKey, rows] : quests)
        for (const auto& [key, row] : rows) {
            const std::string where = "quest \"" + key + "\"";
            // The map key and the name inside the row are stored separately, and so are the region
            // key and the row's region, so they can drift apart.
            if (row.name != key) problems.push_back(where + ": named \"" + row.name + "\"");
            if (row.region != regionKey) problems.push_back(where + ": region \"" + row.region + "\"");
            const QuestReference* ref = findQuestReference(regionKey, key);
            // The null test must come first, because the level comparison reads through ref.
            if (!ref)
                problems.push_back(where + ": not a quest of region \"" + regionKey + "\"");
            else if (ref->levelReq != row.levelReq)
                problems.push_back(where + ": levelReq " + std::to_string(row.levelReq) + " instead of " +
                                   std::to_string(ref->levelReq));
            if (row.stages < 1) problems.push_back(where + ": no stages");
            // Equal bounds are fine: {1, 1} passes, while {0, 2} and {3, 2} are reported.
            if (row.paths.first < 1 || row.paths.first > row.paths.second)
                problems.push_back(where + ": paths {" + std::to_string(row.paths.first) + ", " +
                                   std::to_string(row.paths.second) + "}");
            checkList(where, row.enemyData, "enemyData");
            checkList(where, row.eliteData, "eliteData");
            // Both bounds must lie within 1 to 3, in order: {2, 3} passes, {1, 4} and {3, 2} do
            // not.
            for (const auto& [low, high] : row.enemyAmount)
                if (low < 1 || high > 3 || low > high)
                    problems.push_back(where + ": enemyAmount {" + std::to_string(low) + ", " +
                                       std::to_string(high) + "}");
            // The first value must be above 0, but the second may be 0.
            if (!(row.levelData.first > 0) || row.levelData.second < 0)
                problems.push_back(where + ": levelData {" + text(row.levelData.first) + ", " +
                                   text(row.levelData.second) + "}");
            if (row.chestData) {
                const QuestChestData& chests = *row.chestData;
                // Stages count from 1, so with 5 stages a first chest stage of 5 passes and 6 is
                // reported.
                if (chests.firstStage < 1 || chests.firstStage > row.stages)
                    problems.push_back(where + ": first chest stage " + std::to_string(chests.firstStage) +
                                       " outside its " + std::to_string(row.stages) + " stages");
                if (chests.threshold < 0 || chests.threshold >= 100)
                    problems.push_back(where + ": chest threshold " + std::to_string(chests.threshold));
                // A negative weight is reported and still added, so weights 2 and -2 give a total
                // of 0 and a second message.
                double total = 0;
                for (double w : chests.chestWeights) {
                    if (w < 0) problems.push_back(where + ": a chest-count weight below 0");
                    total += w;
                }
                if (!(total > 0)) problems.push_back(where + ": no chest count can be drawn");
            }
            if (row.rareData) {
                checkEnemy(where, row.rareData->name);
                if (row.rareData->percent < 0 || row.rareData->percent > 100)
                    problems.push_back(where + ": rare chance " + std::to_string(row.rareData->percent));
            }
            if (row.bossData) {
                // A wrong count does not end the check; the enemies that are there are still
                // examined.
                if (row.bossData->size() != 3)
                    problems.push_back(where + ": the boss battle is not three enemies");
                for (const auto& [enemy, level] : *row.bossData) {
                    checkEnemy(where, enemy);
                    if (level < 1) problems.push_back(where + ": boss level " + std::to_string(level));
                }
            }
        }

    for (const auto& [key, row] : rewards) {
        const std::string where = "quest reward \"" + key + "\"";
        if (row.name != key) problems.push_back(where + ": named \"" + row.name + "\"");
        bool known = false;
        // Rewards are keyed by quest name alone, without a region, so this relies on quest names
        // being unique across regions.
        for (const auto& ref : questReferences())
            known = known || ref.name == key;
        if (!known) problems.push_back(where + ": no quest of that name");
        if (row.rewardAmnt < 0) problems.push_back(where + ": rewardAmnt " + std::to_string(row.rewardAmnt));
        // A map chest skips the first entry and the end chest the second, so their kinds are fixed.
        if (row.chestData.size() < 2 || row.chestData[0].kind != "Nil" || row.chestData[1].kind != "Material")
            problems.push_back(where + ": its chests do not begin with \"Nil\" and then \"Material\"");
        // Messages number entries from 1, so index 0 is "entry 1".
        for (std::size_t i = 0; i < row.chestData.size(); ++i) {
            const QuestChestEntry& entry = row.chestData[i];
            const std::string at = where + " entry " + std::to_string(i + 1);
            if (!(entry.weight >= 0)) problems.push_back(at + ": weight " + text(entry.weight));
            if (entry.kind == "Nil" || entry.kind == "Material") {
                // These kinds belong to the first two places, whose order is checked above; from
                // the third entry on they are reported as repeats.
                if (i > 1) problems.push_back(at + ": \"" + entry.kind + "\" again");
            } else if (entry.kind == "Gold") {
                if (entry.min < 0 || entry.min > entry.max)
                    problems.push_back(at + ": gold " + std::to_string(entry.min) + " to " +
                                       std::to_string(entry.max));
            } else if (entry.kind == "Scroll") {
                if (!findScrollRewardPool(entry.pool))
                    problems.push_back(at + ": no scroll pool \"" + entry.pool + "\"");
            } else if (entry.kind == "Item") {
                if (!findItemRewardPool(entry.pool))
                    problems.push_back(at + ": no item pool \"" + entry.pool + "\"");
            } else if (entry.kind == "Key") {
                // Negative key weights count as 0 here, so -1 and 2 total 2 and pass, while all
                // zeros are reported.
                double total = 0;
                for (double w : entry.keyWeights)
                    total += w < 0 ? 0 : w;
                if (!(total > 0)) problems.push_back(at + ": no key count can be drawn");
            } else {
                problems.push_back(at + ": unknown kind \"" + entry.kind + "\"");
            }
        }
    }

    // The reverse direction: the loops above see only rows that exist, so a listed quest missing
    // from either table shows up only here.
    for (const auto& ref : questReferences()) {
        auto region = quests.find(ref.region);
        if (region == quests.end() || !region->second.count(ref.name))
            problems.push_back("quest \"" + ref.name + "\" of region \"" + ref.region + "\": no quest row");
        if (!rewards.count(ref.name)) problems.push_back("quest \"" + ref.name + "\": no reward row");
    }
    return problems;
}

std::vector<std::string> contentProblems() {
    std::vector<std::string> all;
    // The braced list deduces a single function pointer type, so a check added here must take no
    // arguments and have the same return type as the others. questTableProblems takes its tables
    // as arguments and is therefore called separately below.
    for (auto check : {heroClassDataProblems, abilityDataProblems, passiveDataProblems, statusDataProblems,
                       enemyDataProblems, itemSkillProblems, trainingDataProblems, dailyQuestDataProblems,
                       tutorialDataProblems}) {
        // Kept in a variable because begin and end must come from the same vector; calling check
        // twice would give two.
        auto found = check();
        all.insert(all.end(), found.begin(), found.end());
    }
    auto quests = questTableProblems(questData(), questRewardData());
    all.insert(all.end(), quests.begin(), quests.end());
    return all;
}

} // namespace game
