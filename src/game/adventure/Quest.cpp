/*
 * Carries one quest from its first node to its payout: it reads the table row, draws enemies and
 * chests stage by stage, starts battles and turns their outcome into rewards. A new quest runs
 * parseData(true) and initQuest; a saved one reads its record around parseData(false) and gets its
 * battle back through a separate restoreCombat call. deathList links battles to payout: endQuest
 * first reports it to the daily quests, then getRewards draws names out of it. The world holds the
 * run in currentQuest, so steps that can clear that pointer first take a shared pointer to the
 * run.
 */
#include "game/adventure/Quest.h"

#include <algorithm>
#include <cmath>

#include "engine/system/Console.h"
#include "engine/system/Random.h"
#include "game/adventure/Enemy.h"
#include "game/adventure/QuestMap.h"
#include "game/base/RecordFields.h"
#include "game/base/Utilities.h"
#include "game/content/EnemyData.h"
#include "game/content/QuestData.h"
#include "game/content/QuestRewardData.h"
#include "game/content/ScrollPools.h"
#include "game/economy/Consumable.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/economy/Scroll.h"
#include "game/world/World.h"

namespace game {

namespace {

// Percentage points that an elite node adds to the chance of a rare enemy.
constexpr int ELITE_RARE_BONUS = 4;
// Far above any map's rows and any roster's heroes.
constexpr int STAGE_LIMIT = 1000;
constexpr int HERO_ID_LIMIT = 1000;
// Levels a rare enemy gains over its place's level. The elite figure is smaller, but elite levels
// have already been raised by determineEnemyLevels.
constexpr int ELITE_RARE_LEVEL = 2;
constexpr int NORMAL_RARE_LEVEL = 3;
constexpr int MAP_CHEST_MIN = 2;
constexpr int MAP_CHEST_MAX = 4;

int whole(double value) {
    return static_cast<int>(value);
}

// One weighted pick among the enemy's drops; none when the pick falls outside its lists.
std::shared_ptr<Material> drawDrop(const EnemyRewardRow& drops, const std::vector<double>& weights) {
    // The position indexes materialTypes and materialAmounts alike, so the two lists must stay in
    // step.
    const auto picked = drawDropPosition(drops, weights);
    if (!picked) return nullptr;
    return std::make_shared<Material>(drops.materialTypes[*picked], drops.materialAmounts[*picked]);
}

} // namespace

Quest::Quest(const std::string& region, const std::string& name, const std::vector<int>& heroIDs,
             World* world)
    : name(name), region(region), heroIDs(heroIDs) {
    // Must be set before initQuest, whose findHeroes looks the team up in the world.
    _world = world;
    parseData(true);
    initQuest();
}

Quest::Quest(const engine::Json& record, World* world) {
    _world = world;
    // Name and region come first because parseData finds the table row by them.
    name = textAt(record, "name");
    region = textAt(record, "region");
    // The map checks the stage against its rows; here it is only held to a number of rows.
    currStage = wholeAt<int>(record, "currStage", 0, STAGE_LIMIT).value_or(0);
    questComplete = flagAt(record, "questComplete").value_or(false);
    rareFound = flagAt(record, "rareFound").value_or(false);
    // Concerns only the battle being drawn, whereas rareFound lasts for the whole run and is read
    // from the record.
    rareSpawn = false;
    parseData(false);
    if (record.contains("heroIDs") && record["heroIDs"].is_array()) {
        const engine::Json& ids = record["heroIDs"];
        const std::size_t count = entriesWithin(ids, MAX_TEAM, "Saved quest heroIDs");
        for (std::size_t i = 0; i < count; ++i)
            if (const auto id = wholeOf<int>(ids[i], 0, HERO_ID_LIMIT)) heroIDs.push_back(*id);
    }
    findHeroes();
    // Only the flag is set again; the reset of turn speed, focus and stats in initQuest belongs to
    // a new run.
    for (const auto& hero : questHeroes)
        hero->onQuest = true;
    if (record.contains("deathList") && record["deathList"].is_array()) {
        const engine::Json& deaths = record["deathList"];
        const std::size_t count = entriesWithin(deaths, REWARD_BOUND, "Saved quest deathList");
        for (std::size_t i = 0; i < count; ++i)
            if (deaths[i].is_string()) deathList.push_back(deaths[i].get<std::string>());
    }
    // Two lists are kept because addChestRewards merges copies of the chest finds into rewardList.
    // An entry that cannot be rebuilt is dropped and the rest are kept.
    for (const char* key : {"questChestRewards", "rewardList"}) {
        if (!record.contains(key) || !record[key].is_array()) continue;
        auto& list = std::string(key) == "rewardList" ? rewardList : questChestRewards;
        const engine::Json& saved = record[key];
        const std::size_t count = entriesWithin(saved, REWARD_BOUND, std::string("Saved quest ") + key);
        for (std::size_t i = 0; i < count; ++i)
            if (ItemPtr reward = makeRewardItem(saved[i])) list.push_back(reward);
    }
    elitesDefeated = wholeAt<int>(record, "elitesDefeated", 0, STAGE_LIMIT).value_or(0);
    // The bound leaves room for the elite factor: 1e9 times 1.1 still fits an int in
    // determineEnemyLevels.
    if (const auto level = numberAt(record, "totalEnemyLevel")) totalEnemyLevel = std::clamp(*level, -1e9, 1e9);
    // The share is worked out again rather than read, so it has to follow both parseData, which
    // sets _exp, and the reading of heroIDs.
    getExperience();
}

Quest::~Quest() = default;

// ---- Reading the quest ---------------------------------------------------------------------------

void Quest::parseData(bool isNew) {
    // Without a row the function returns early and the enemy lists stay empty, so the quest object
    // exists but has nothing to fight.
    const QuestRow* row = findQuest(region, name);
    if (!row) {
        engine::Console::warn("No quest \"" + name + "\" in region \"" + region + "\"");
        return;
    }
    _exp = row->exp;
    enemyAmount = row->enemyAmount;
    // Names and weights go into parallel lists, so a position picked from the weights also finds
    // the name. The elite lists below work the same way.
    for (const auto& [enemy, weight] : row->enemyData) {
        enemyTypes.push_back(enemy);
        enemyPercents.push_back(weight);
    }
    for (const auto& [enemy, weight] : row->eliteData) {
        eliteTypes.push_back(enemy);
        elitePercents.push_back(weight);
    }
    if (row->rareData) {
        rareEnemy = row->rareData->name;
        rarePercent = row->rareData->percent;
    }
    if (row->bossData)
        for (const auto& [enemy, level] : *row->bossData) {
            bossEnemies.push_back(enemy);
            bossLevels.push_back(level);
        }
    // The second number of levelData is the growth per stage; the first, used further down, is the
    // starting total.
    enemyLevelGrowth = row->levelData.second;
    if (const QuestRewardRow* rewards = findQuestReward(name)) {
        _rewardAmnt = rewards->rewardAmnt;
    }
    // A saved quest stops here, so its total enemy level is not set back to the starting value.
    if (!isNew) return;

    totalElites = 0;
    totalChests = 0;
    totalEnemyLevel = row->levelData.first;
    numberOfChests = 0;
    if (row->chestData) {
        chestMinStage = row->chestData->firstStage;
        // A draw equal to the threshold still gives no chests; only a higher one does.
        if (engine::Random::between(0, 100) > row->chestData->threshold) {
            // The position picked is the number of chests.
            if (const auto picked = weightedRandom(row->chestData->chestWeights))
                numberOfChests = whole(*picked) + 1;
        }
    }
}

// Clears the run's progress and readies the team. It relies on parseData having run, and leaves
// heroIDs and totalEnemyLevel as they are. findHeroes must come before the loop, which works on
// the list it fills.
void Quest::initQuest() {
    currStage = 0;
    deathList.clear();
    rewardList.clear();
    enemyRewardList.clear();
    questChestRewards.clear();
    elitesDefeated = 0;
    rewardExp = 0;
    rareFound = false;
    rareSpawn = false;
    questComplete = false;
    findHeroes();
    for (const auto& hero : questHeroes) {
        hero->turnSpd = 0;
        hero->focusAvailable = 1;
        hero->onQuest = true;
        hero->setOrigStats();
    }
}

// Rebuilds the team in the order of heroIDs. An id without a hero is skipped with a warning, so
// questHeroes can be shorter than heroIDs.
void Quest::findHeroes() {
    questHeroes.clear();
    World* world = _world;
    for (int id : heroIDs) {
        Hero* hero = world ? world->hero(id) : nullptr;
        if (!hero) {
            engine::Console::warn("Quest hero " + std::to_string(id) + " is not in the roster");
            continue;
        }
        // Ids count from 1 and the list from 0. The lookup above gave a plain pointer; this takes
        // the shared one, so the quest keeps its heroes alive.
        questHeroes.push_back(world->heroList[std::size_t(id) - 1]);
    }
}

// ---- Stages and battles --------------------------------------------------------------------------

void Quest::generateNewStage(const std::string& type) {
    ++currStage;
    rareSpawn = false;
    // The first stage uses the starting total unchanged: with 10 and a growth of 3, stages one to
    // three have 10, 13 and 16. Chest stages raise it too.
    if (currStage >= 2) totalEnemyLevel += enemyLevelGrowth;
    if (type == "Chest") {
        generateChest();
        return;
    }
    startCombat(type);
}

void Quest::startCombat(const std::string& type) {
    // A killing tick on the first actor can lose the quest inside Combat::create, which drops this
    // run from the game: hold it until the build has returned.
    const auto keepAlive = weak_from_this().lock();
    Combat::Params params;
    params.questHeroes.assign(questHeroes.begin(), questHeroes.end());
    for (const auto& enemy : generateEnemies())
        params.questEnemies.push_back(enemy);
    params.newCombat = true;
    params.quest = this;
    // An empty type or a chest node still needs a battle type, so both count as Normal.
    params.type = type.empty() || type == "Chest" ? "Normal" : type;
    params.autoBattle = autoBattle.value_or(false);

    std::shared_ptr<Combat> built = Combat::create(params);
    // A battle lost while it was built stays here for the defeat screen; the run is already gone
    // from the game, so nothing saves it. One that ended otherwise was closed by endStage.
    if (!built->isOver() || questLost) combat = built;
}

// Rebuilds a saved battle. The enemies are passed on as raw records instead of being drawn again,
// and newCombat is false to tell Combat that this one was already under way.
void Quest::createCombat(const engine::Json& record) {
    Combat::Params params;
    params.questHeroes.assign(questHeroes.begin(), questHeroes.end());
    if (record.contains("questEnemies") && record["questEnemies"].is_array())
        for (const auto& enemy : record["questEnemies"])
            params.questEnemyRecords.push_back(enemy);
    params.newCombat = false;
    params.quest = this;
    params.type = record.contains("type") ? textAt(record, "type") : std::string("Normal");
    // Turn and speed index are held to the largest possible number of fighters, with 1 as the
    // fallback.
    params.turn = wholeAt<int>(record, "turn", 1, MAX_TEAM + MAX_ENEMIES).value_or(1);
    params.spdIndex = wholeAt<int>(record, "spdIndex", 1, MAX_TEAM + MAX_ENEMIES).value_or(1);
    // Only an unknown enemy is handled here; any other exception goes on to the caller.
    try {
        combat = Combat::create(params);
    } catch (const UnknownEnemyError& error) {
        // The heroes go on from the node as if the battle had not begun.
        engine::Console::warn(std::string("Saved battle dropped: ") + error.what());
        combat.reset();
    }
}

// Kept out of the constructor, where weak_from_this gives nothing yet and endQuest could not hold
// the run alive. A record without a combat object leaves the quest between battles.
void Quest::restoreCombat(const engine::Json& record) {
    if (record.contains("combat") && record["combat"].is_object()) createCombat(record["combat"]);
}

// None means that no draw is made at all, which differs from a chance of 0. With a rarePercent of
// 5 and a team luck of 2, a normal node gives 7 and an elite node 11.
std::optional<double> Quest::rareChance(const std::string& nodeType) const {
    if (!rareEnemy || rareFound || nodeType == "Boss") return std::nullopt;
    double chance = rarePercent + getTotalHeroLuck();
    if (nodeType == "Elite") chance += ELITE_RARE_BONUS;
    return chance;
}

std::vector<std::shared_ptr<Enemy>> Quest::generateEnemies() {
    rareSpawn = false;
    const std::string node = nodeType();
    const bool isElite = node == "Elite";
    const bool isBoss = node == "Boss";

    // Drawn at every node, the Boss node included, whose battle is fixed: the draws stay in step.
    int number = MAX_ENEMIES;
    // enemyAmount is read by stage, counted from 1. A stage beyond its entries keeps the full
    // number of enemies.
    if (currStage >= 1 && currStage <= int(enemyAmount.size())) {
        const auto [low, high] = enemyAmount[std::size_t(currStage) - 1];
        number = whole(double(engine::Random::between(low, high)));
    }
    number = std::clamp(number, 1, MAX_ENEMIES);

    if (const auto chance = rareChance(node)) {
        // With a chance of 11, draws from 1 to 11 succeed. rareFound is set on appearance, not on
        // defeat, so the rare enemy comes at most once in a run.
        if (double(engine::Random::between(1, 100)) <= *chance) {
            rareSpawn = true;
            rareFound = true;
        }
    }

    const int heroCount = static_cast<int>(questHeroes.size());
    std::vector<std::shared_ptr<Enemy>> enemies;
    auto addEnemy = [&](const std::string& enemyName, int level) {
        // Enemy ids go on after the heroes: with four heroes the first enemy gets 5. Counting the
        // enemies already added keeps the ids without gaps when a place is skipped.
        const int id = static_cast<int>(enemies.size()) + 1 + heroCount;
        enemies.push_back(
            std::make_shared<Enemy>(engine::Json{{"name", enemyName}, {"level", level}, {"id", id}}));
    };

    if (isBoss) {
        // The boss battle takes its whole list and ignores the number drawn above; a boss without
        // a level of its own gets 1.
        for (std::size_t i = 0; i < bossEnemies.size(); ++i)
            addEnemy(bossEnemies[i], i < bossLevels.size() ? bossLevels[i] : 1);
        return enemies;
    }

    // Both lists must come from the same pair, since the position drawn from the weights indexes
    // the names.
    const auto& types = isElite ? eliteTypes : enemyTypes;
    const auto& percents = isElite ? elitePercents : enemyPercents;
    const std::vector<int> levels = determineEnemyLevels(isElite ? "Elite" : "Normal", number);
    // The rare enemy takes the second place, or the only one in a battle of one enemy. The place's
    // own pick is still drawn, so a rare spawn never shifts the draws that follow.
    const std::size_t rarePlace = number >= 2 ? 1 : 0;
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const auto picked = weightedRandom(percents);
        std::string enemyName = picked ? types[*picked] : std::string();
        int level = levels[n];
        if (rareSpawn && n == rarePlace) {
            enemyName = *rareEnemy;
            level += isElite ? ELITE_RARE_LEVEL : NORMAL_RARE_LEVEL;
        }
        // A place whose pick gave nothing is left out, so the battle can have fewer enemies than
        // were drawn.
        if (enemyName.empty()) continue;
        addEnemy(enemyName, level);
    }
    return enemies;
}

// Shares one total level among one to three enemies. A normal total of 30 for three gives an
// average of 10 and a first draw from 9 to 11; after a 10, the second is drawn from 9 to 10, and
// after a 9 the third gets the remaining 11.
std::vector<int> Quest::determineEnemyLevels(const std::string& type, int number) const {
    number = std::clamp(number, 1, MAX_ENEMIES);
    const bool isElite = type == "Elite";
    const double factor = isElite ? 1.1 : 1;
    // The bonus added to one place is taken off the rest, so an elite group ends just one level
    // above its total, whatever its size: 30 becomes 33, and the levels add up to 34.
    const int bonus = isElite ? 1 : 0;

    const int total = whole(mathRound(totalEnemyLevel * factor));
    const int average = whole(mathRound(double(total) / number));
    const double low = std::floor(average * 0.9);
    const double high = std::ceil(average * 1.1);

    std::vector<int> levels;
    if (number == 1) {
        levels.push_back(total + bonus);
    } else if (number == 2) {
        const int first = whole(double(engine::Random::between(low, high))) + bonus;
        levels = {first, total - first + bonus};
    } else {
        const int first = whole(double(engine::Random::between(low, high))) + bonus;
        int rest = total - first;
        // Capping the second draw at half of the rest keeps the last enemy from ending up far
        // weaker than the second.
        const double high2 = mathRound(rest / 2.0);
        const int second = whole(double(engine::Random::between(low, high2))) + bonus;
        rest -= second;
        levels = {first, second, rest + bonus};
    }
    // A tiny total can leave a place at 0: a total of 1 for three enemies has an average of 0.
    // Raising it to 1 may push the sum above the total.
    for (int& level : levels)
        level = std::max(level, 1);
    return levels;
}

// ---- Chests ----------------------------------------------------------------------------------------

void Quest::generateChest(bool isFree) {
    // Holds the latest chest only; questChestRewards gathers the finds of the whole run.
    chestRewards.clear();
    const QuestRewardRow* row = findQuestReward(name);
    if (!row) return;
    // A map chest always holds something; the end chest never holds a material.
    std::vector<const QuestChestEntry*> entries;
    // The place in the row carries meaning: entry 0 is for the end chest only, entry 1 for map
    // chests only, and the others serve both. Reordering the table would change what each chest
    // can hold.
    for (std::size_t i = 0; i < row->chestData.size(); ++i) {
        if (!isFree && i == 0) continue;
        if (isFree && i == 1) continue;
        entries.push_back(&row->chestData[i]);
    }
    if (entries.empty()) return;
    // Built from the kept entries, so a picked position fits entries and not the full row.
    std::vector<double> weights;
    for (const QuestChestEntry* entry : entries)
        weights.push_back(entry->weight);

    const int count = isFree ? 1 : whole(double(engine::Random::between(MAP_CHEST_MIN, MAP_CHEST_MAX)));
    // Every pick comes before any amount is drawn.
    std::vector<const QuestChestEntry*> picked;
    // Picked entries stay in the draw, so one chest can hold the same kind twice.
    for (int i = 0; i < count; ++i)
        if (const auto position = weightedRandom(weights)) picked.push_back(entries[*position]);

    for (const QuestChestEntry* entry : picked) {
        ItemPtr reward;
        if (entry->kind == "Gold") {
            const auto amount = engine::Random::between(entry->min, entry->max);
            reward = std::make_shared<Item>(engine::Json{{"type", "Gold"}, {"goldAmount", amount}});
        } else if (entry->kind == "Key") {
            // Position 0 means one key, as with the number of chests in parseData.
            if (const auto keys = weightedRandom(entry->keyWeights))
                reward = std::make_shared<Item>(engine::Json{{"type", "Key"}, {"keyAmount", int(*keys) + 1}});
        } else if (entry->kind == "Item") {
            reward = getItemData(entry->pool);
        } else if (entry->kind == "Material") {
            reward = getMaterialData();
        } else if (entry->kind == "Scroll") {
            reward = determineScrollReward(entry->pool);
        }
        // A kind whose own draw gave nothing is left out, so a chest can hold less than was
        // picked, or nothing.
        if (reward) chestRewards.push_back(reward);
    }
    // The end chest is added here as well, which is how addChestRewards comes to pay it out.
    questChestRewards.insert(questChestRewards.end(), chestRewards.begin(), chestRewards.end());
}

std::shared_ptr<Consumable> Quest::getItemData(const std::string& pool) const {
    return Consumable::drawFromItemPool(pool);
}

std::shared_ptr<Material> Quest::getMaterialData() const {
    if (eliteTypes.empty()) return nullptr;
    // The elite kinds are drawn with equal chances; their pick weights are for battles.
    const auto kind = engine::Random::between(1, double(eliteTypes.size()));
    const EnemyRewardRow* drops = findEnemyReward(eliteTypes[std::size_t(kind) - 1]);
    // The plain weights are used here; hero luck counts only for the enemy rewards in getRewards.
    return drops ? drawDrop(*drops, drops->materialPercents) : nullptr;
}

std::shared_ptr<Scroll> Quest::determineScrollReward(const std::string& pool) const {
    // With a player in the world, the player's own draw decides.
    if (const Player* player = worldPlayer()) return player->drawScrollReward(pool);
    // Without a shop nothing is known yet: every recipe weighs the same.
    const ScrollRewardPool* scrolls = findScrollRewardPool(pool);
    if (!scrolls || scrolls->recipes.empty()) return nullptr;
    const auto picked =
        weightedRandom(std::vector<double>(scrolls->recipes.size(), Inventory::NEW_SCROLL_WEIGHT));
    return picked ? std::make_shared<Scroll>(scrolls->recipes[*picked]) : nullptr;
}

// ---- What the battle reports ----------------------------------------------------------------------

void Quest::addToDeathList(const std::vector<Combatant*>& enemies) {
    // Names repeat, one for each fallen enemy, which gives a kind beaten often more chances in the
    // reward draw.
    for (const Combatant* enemy : enemies)
        if (enemy) deathList.push_back(enemy->name);
}

void Quest::endStage(bool heroesLost) {
    // The node's own type counts, so an elite battle restored from a save still counts when won.
    if (!heroesLost && nodeType() == "Elite") ++elitesDefeated;
    // When the battle ends while still being built, this clears nothing new; startCombat then sees
    // that it is over and does not store it.
    combat.reset();
    markDirty();
}

void Quest::endQuest(bool heroesLost) {
    // The world may hold the last reference, and markDirty still reads _world after currentQuest
    // is cleared.
    const auto keepAlive = weak_from_this().lock();
    if (heroesLost) {
        // Set before anything is released, because startCombat checks it once the build returns. A
        // lost quest pays neither items nor experience.
        questLost = true;
        combat.reset();
        if (_world && _world->currentQuest.get() == this) _world->currentQuest.reset();
        markDirty();
        return;
    }
    // Bounty progress reads the death list before the reward draws take names out of it.
    updateDailyQuestProgress();
    getRewards();
    getExperience();
    questComplete = true;
    markDirty();
}

void Quest::updateDailyQuestProgress() {
    Player* player = worldPlayer();
    if (!player) return;
    // Each fallen enemy is reported on its own, so three of one kind count three times.
    for (const auto& enemyName : deathList)
        player->updateDailyQuestProgress("Slay", enemyName);
}

void Quest::adbandonQuest() {
    // As in endQuest, the run must outlive the clearing of currentQuest. The heroes are rested and
    // nothing is paid out.
    const auto keepAlive = weak_from_this().lock();
    resetHeroes();
    if (_world && _world->currentQuest.get() == this) _world->currentQuest.reset();
    markDirty();
}

namespace {
// A hero back in its state outside quests: full, unbuffed, without statuses.
void putToRest(Hero& hero) {
    hero.hp = hero.maxHP;
    hero.mp = hero.maxMP;
    hero.resetStats();
    hero.buffList.clear();
    hero.statusList.clear();
    hero.onQuest = false;
}
} // namespace

void Quest::resetHeroes() {
    for (const auto& hero : questHeroes)
        putToRest(*hero);
    markDirty();
}

// Frees each hero in the roster still marked as on a quest, without asking whether a run is going
// on. Call it only when there is none, or the active team would be healed and released mid-run.
void Quest::resetStrandedHeroes(World& world) {
    bool changed = false;
    for (const auto& hero : world.heroList) {
        if (!hero || !hero->onQuest) continue;
        putToRest(*hero);
        // A fallen hero must not start the next run fallen.
        hero->dead = false;
        changed = true;
    }
    if (changed) world.markDirty();
}

// ---- The victory --------------------------------------------------------------------------------

double Quest::getTotalHeroLuck() const {
    double luck = 0;
    for (const auto& hero : questHeroes)
        luck += hero->luck;
    return luck;
}

std::vector<double> Quest::getLuckPercents(const std::vector<double>& weights) const {
    std::vector<double> percents = weights;
    // Luck goes to the first entry alone: weights of 20, 50 and 30 with a luck of 5 become 25, 50
    // and 30.
    if (!percents.empty()) percents[0] += getTotalHeroLuck();
    return percents;
}

void Quest::removeFirst(const std::string& enemyName) {
    // Takes out a single occurrence; further enemies of that name stay in the draw.
    const auto found = std::find(deathList.begin(), deathList.end(), enemyName);
    if (found != deathList.end()) deathList.erase(found);
}

void Quest::getEnemyRewardList() {
    if (deathList.empty()) return;
    // The draw counts from 1 and includes the size, so 1 is taken off to get a position.
    const auto position = std::size_t(engine::Random::between(1, double(deathList.size()))) - 1;
    enemyRewardList.push_back(deathList[position]);
    // The last name left can be drawn again and again.
    if (deathList.size() > 1) deathList.erase(deathList.begin() + std::ptrdiff_t(position));
}

void Quest::getRewards() {
    // Each elite node won adds one reward to the quest's base amount.
    int number = _rewardAmnt + elitesDefeated;
    enemyRewardList.clear();
    // The second boss entry is a guaranteed reward, and so is a rare enemy that appeared. One
    // occurrence of each leaves the list first, so it is not drawn on top of that. With 6 rewards
    // and a rare enemy, 4 names are drawn and the two fixed ones follow.
    if (bossEnemies.size() >= 2) {
        const std::string boss = bossEnemies[1];
        removeFirst(boss);
        if (rareFound && rareEnemy) {
            removeFirst(*rareEnemy);
            for (int i = 0; i < number - 2; ++i)
                getEnemyRewardList();
            enemyRewardList.push_back(*rareEnemy);
        } else {
            for (int i = 0; i < number - 1; ++i)
                getEnemyRewardList();
        }
        enemyRewardList.push_back(boss);
    } else {
        for (int i = 0; i < number; ++i)
            getEnemyRewardList();
    }

    // Each name gives at most one material; a name without a reward row gives none.
    for (const auto& enemyName : enemyRewardList) {
        const EnemyRewardRow* drops = findEnemyReward(enemyName);
        if (!drops) continue;
        if (auto material = drawDrop(*drops, getLuckPercents(drops->materialPercents)))
            addMaterialReward(material);
    }

    // The end chest has to be filled before the merge, which takes in all chests of the run at
    // once.
    generateChest(true);
    addChestRewards();
}

void Quest::addMaterialReward(const std::shared_ptr<Material>& reward) {
    for (const auto& item : rewardList) {
        if (item->name != reward->name) continue;
        // The cast keeps an item of another type that shares the name from being treated as a
        // material.
        if (auto* material = dynamic_cast<Material*>(item.get())) {
            material->amount += reward->amount;
            return;
        }
    }
    rewardList.push_back(reward);
}

void Quest::addChestRewards() {
    for (const auto& reward : questChestRewards) {
        // Scrolls are never merged: each one found stays a separate entry, even beside another of
        // the same name.
        const bool isScroll = dynamic_cast<const Scroll*>(reward.get()) != nullptr;
        Item* same = nullptr;
        if (!isScroll)
            for (const auto& item : rewardList)
                if (item->name == reward->name && !dynamic_cast<const Scroll*>(item.get())) {
                    same = item.get();
                    break;
                }
        if (!same) {
            // A copy, so later merges leave the chest's own record as it was found.
            if (ItemPtr copy = copyItem(*reward)) rewardList.push_back(copy);
            continue;
        }
        // Each kind keeps its amount in a different field, so each has its own way of adding up.
        if (reward->type == "Gold") {
            same->goldAmount = same->goldAmount.value_or(0) + reward->goldAmount.value_or(0);
        } else if (reward->type == "Key") {
            same->keyAmount = same->keyAmount.value_or(0) + reward->keyAmount.value_or(0);
        } else if (auto* material = dynamic_cast<Material*>(same)) {
            if (const auto* from = dynamic_cast<const Material*>(reward.get()))
                material->amount += from->amount;
        } else if (auto* consumable = dynamic_cast<Consumable*>(same)) {
            if (const auto* from = dynamic_cast<const Consumable*>(reward.get()))
                consumable->amount += from->amount;
        }
    }
}

void Quest::getExperience() {
    // Divides by the ids, not by the heroes found, so a missing hero's share is not spread over
    // the others. 100 experience for three ids gives 33 each, and an empty team gives 0 instead of
    // a division by zero.
    const std::size_t team = heroIDs.size();
    rewardExp = team == 0 ? 0 : whole(mathRound(double(_exp) / double(team)));
}

// ---- Helpers ----------------------------------------------------------------------------------------

ItemPtr Quest::makeRewardItem(const engine::Json& record) {
    if (!record.is_object()) return nullptr;
    const std::string type = textAt(record, "type");
    // A constructor that throws costs only its own entry. Gold, keys and any other type are built
    // as a plain Item.
    try {
        if (type == "Material") return std::make_shared<Material>(record);
        if (type == "Consumable") return std::make_shared<Consumable>(record);
        if (type == "Scroll") return std::make_shared<Scroll>(record);
        return std::make_shared<Item>(record);
    } catch (const std::exception& error) {
        engine::Console::warn(std::string("Quest reward dropped: ") + error.what());
        return nullptr;
    }
}

ItemPtr Quest::copyItem(const Item& item) {
    // Copying goes through the save record, so the copy has just what the record carries, and is
    // null when it cannot be rebuilt.
    return makeRewardItem(item.getSaveData());
}

void Quest::markDirty() const {
    if (_world) _world->markDirty();
}

Player* Quest::worldPlayer() const {
    // The world keeps ownership; the result is null without a world or a player.
    return _world && _world->player ? _world->player.get() : nullptr;
}

Inventory* Quest::questBackpack() const {
    // The player is itself an Inventory, so the backpack is the same object and is null in the
    // same cases.
    return worldPlayer();
}

} // namespace game
