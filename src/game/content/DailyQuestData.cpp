/*
 * Defines the bounties of the daily board, converts their rewards to and from the saved pair form,
 * and checks the table for mistakes. Two small builders, tutorial and slay, fill the rows so that
 * each type gets its matching reward and kill count. The table is built once and looked up by name
 * through an index. A slay row has no link to its enemy but the name, so the checks look each one
 * up in the enemy table.
 */
#include "game/content/DailyQuestData.h"

#include <set>

#include "game/content/EnemyData.h"
#include "game/content/RowIndex.h"

namespace game {

namespace {

// The amount stays unset, so toJson writes the text and the saved form is ["Special", "Free
// Hero"].
DailyQuestRow tutorial(const char* name) {
    return {name, 1, "Tutorial", {"Special", std::nullopt, "Free Hero"}, 0};
}

// Here the amount is set and the text empty: 200 gold is saved as ["Gold", 200].
DailyQuestRow slay(const char* name, int level, int64_t gold, int kills) {
    return {name, level, "Slay", {"Gold", gold, ""}, kills};
}

} // namespace

engine::Json DailyQuestReward::toJson() const {
    engine::Json pair = engine::Json::array();
    pair.push_back(kind);
    // The amount wins when both are set. With neither, the array holds the kind alone, which
    // fromJson reads back as a reward without amount or text.
    if (amount)
        pair.push_back(*amount);
    else if (!text.empty())
        pair.push_back(text);
    return pair;
}

std::optional<DailyQuestReward> DailyQuestReward::fromJson(const engine::Json& r) {
    // The kind is the one required part. The size is tested before the first element is read, so
    // an empty array gives no reward.
    if (!r.is_array() || r.empty() || !r[0].is_string()) return std::nullopt;
    DailyQuestReward reward;
    reward.kind = r[0].get<std::string>();
    if (r.size() > 1) {
        // The type of the second element decides which field it fills. A value that is neither
        // number nor string is passed over and the kind is still returned; elements after the
        // second are not read.
        if (r[1].is_number())
            reward.amount = r[1].get<int64_t>();
        else if (r[1].is_string())
            reward.text = r[1].get<std::string>();
    }
    return reward;
}

// Each enemy family follows one pattern from its base level (the level of its first quest): the first
// common at the base for 200 gold, then at base + 8, + 15 and + 22 a common (8 kills) and the boss of
// that quest tier (2 kills).
const std::vector<DailyQuestRow>& dailyQuestData() {
    // Worked example, the Corvik with base level 7: commons at 7, 15, 22 and 29 for 200, 400, 500
    // and 700 gold, bosses at 15, 22 and 29 for 600, 800 and 1000. The rare and Prime enemies have
    // no bounty.
    static const std::vector<DailyQuestRow> rows = {
        tutorial("Reach Lv 3"),
        tutorial("Reach Lv 5"),
        // Spiders, from level 1.
        slay("Forest Spider", 1, 200, 8),
        slay("Wood Widow", 9, 400, 8),
        slay("Serket", 9, 600, 2),
        slay("Death Weaver", 16, 500, 8),
        slay("Noxian", 16, 800, 2),
        slay("Nightmare Tarantula", 23, 700, 8),
        slay("Arachne", 23, 1000, 2),
        // Bats, from level 2.
        slay("Cave Bat", 2, 200, 8),
        slay("Spectre Bat", 10, 400, 8),
        slay("Helinsk", 10, 600, 2),
        slay("Elder Bat", 17, 500, 8),
        slay("Sanguir", 17, 800, 2),
        slay("Phantom Bat", 24, 700, 8),
        slay("Vampyr", 24, 1000, 2),
        // Vipers, from level 2.
        slay("Tuvale Viper", 2, 200, 8),
        slay("River Cobra", 10, 400, 8),
        slay("Basamus", 10, 600, 2),
        slay("Death Adder", 17, 500, 8),
        slay("Hydrus", 17, 800, 2),
        slay("Grove Python", 24, 700, 8),
        slay("Naga", 24, 1000, 2),
        // Boars, from level 3.
        slay("Wild Boar", 3, 200, 8),
        slay("Marsh Hog", 11, 400, 8),
        slay("Hogger", 11, 600, 2),
        slay("Bristleback", 18, 500, 8),
        slay("Barrus", 18, 800, 2),
        slay("Ironhide Boar", 25, 700, 8),
        slay("Barroth", 25, 1000, 2),
        // Crows, from level 3.
        slay("Carrion Crow", 3, 200, 8),
        slay("Bog Raven", 11, 400, 8),
        slay("Cornix", 11, 600, 2),
        slay("Dread Raven", 18, 500, 8),
        slay("Kutkh", 18, 800, 2),
        slay("Storm Crow", 25, 700, 8),
        slay("Valravn", 25, 1000, 2),
        // Wolves, from level 3.
        slay("Timber Wolf", 3, 200, 8),
        slay("Grey Wolf", 11, 400, 8),
        slay("Amarok", 11, 600, 2),
        slay("Dire Wolf", 18, 500, 8),
        slay("Skol", 18, 800, 2),
        slay("Alpha Wolf", 25, 700, 8),
        slay("Fenrir", 25, 1000, 2),
        // Hawks, from level 4.
        slay("Sparrow Hawk", 4, 200, 8),
        slay("Cliff Hawk", 12, 400, 8),
        slay("Roc", 12, 600, 2),
        slay("Sky Hawk", 19, 500, 8),
        slay("Garuda", 19, 800, 2),
        slay("Apex Hawk", 26, 700, 8),
        slay("Coronis", 26, 1000, 2),
        // Bears, from level 5.
        slay("Brown Bear", 5, 200, 8),
        slay("Grizzly", 13, 400, 8),
        slay("Akura", 13, 600, 2),
        slay("Dusk Bear", 20, 500, 8),
        slay("Kuma", 20, 800, 2),
        slay("Shadow Bear", 27, 700, 8),
        slay("Umbra", 27, 1000, 2),
        // The Ursa, from level 6.
        slay("Ursa Footman", 6, 200, 8),
        slay("Ursa Brute", 14, 400, 8),
        slay("Bardok", 14, 600, 2),
        slay("Ursa Warden", 21, 500, 8),
        slay("Chief Ungur", 21, 800, 2),
        slay("Ursa Warlord", 28, 700, 8),
        slay("Warlord Callisto", 28, 1000, 2),
        // The Corvik, from level 7.
        slay("Corvik Priest", 7, 200, 8),
        slay("Corvik Zealot", 15, 400, 8),
        slay("Herald Ibis", 15, 600, 2),
        slay("Corvik Acolyte", 22, 500, 8),
        slay("Prophet Zirix", 22, 800, 2),
        slay("Corvik Seer", 29, 700, 8),
        slay("Highpriest Anzu", 29, 1000, 2),
    };
    return rows;
}

const DailyQuestRow* findDailyQuest(const std::string& name) {
    // Built on the first call over the static table, so later lookups reuse it.
    static const RowIndex<DailyQuestRow> index(dailyQuestData());
    return index.find(name);
}

// Collects every problem instead of stopping at the first, so one row can add several lines.
std::vector<std::string> dailyQuestTableProblems(const std::vector<DailyQuestRow>& table) {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const auto& row : table) {
        const std::string where = "bounty \"" + row.name + "\"";
        // "Empty" marks a free slot, so no bounty may carry that name.
        if (row.name.empty() || row.name == "Empty") problems.push_back(where + ": not a bounty name");
        // insert reports false in second when the name is already in the set, so the repeat is
        // flagged, not the first row.
        if (!seen.insert(row.name).second) problems.push_back(where + ": listed twice");
        if (row.level < 1) problems.push_back(where + ": level below 1");
        if (row.type == "Slay") {
            // The test for a missing amount comes before the dereference, and the order must stay
            // so.
            if (row.reward.kind != "Gold" || !row.reward.amount || *row.reward.amount <= 0)
                problems.push_back(where + ": a slay bounty pays no gold");
            if (row.requirements < 1) problems.push_back(where + ": needs no kills");
            // "Average" is a real row of the enemy table but only a reference line, so finding it
            // does not count as a valid target.
            const EnemyRow* enemy = findEnemy(row.name);
            if (!enemy || row.name == "Average")
                problems.push_back(where + ": no enemy of that name");
            else if (enemy->find.type != "Quest" || enemy->find.region.empty() || enemy->find.name.empty())
                problems.push_back(where + ": its enemy has no find record");
        } else if (row.type == "Tutorial") {
            if (row.reward.kind != "Special") problems.push_back(where + ": a tutorial bounty pays no hero");
            if (row.requirements != 0) problems.push_back(where + ": a tutorial bounty counts kills");
        } else {
            // A row of an unknown type gets this one line, and its reward and kill count are not
            // judged, as their rules depend on the type.
            problems.push_back(where + ": type \"" + row.type + "\"");
        }
    }
    return problems;
}

std::vector<std::string> dailyQuestDataProblems() {
    return dailyQuestTableProblems(dailyQuestData());
}

} // namespace game
