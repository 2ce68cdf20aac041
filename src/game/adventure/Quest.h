#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Json.h"
#include "game/adventure/Combat.h"
#include "game/adventure/Hero.h"
#include "game/economy/Item.h"
#include "game/world/WorldMember.h"

namespace game {

class Consumable;
class Enemy;
class Material;
class Player;
class Scroll;
struct World;

// One run of a quest by a hero team: its stages and their battles, the enemies defeated, the chest
// rewards found, and the victory, defeat or abandonment. Always built as its map (QuestMap), which
// the running game holds in currentQuest.
class Quest : public CombatQuest, public WorldMember, public std::enable_shared_from_this<Quest> {
public:
    // A battle holds at most three enemies against a team of at most three heroes.
    static constexpr int MAX_ENEMIES = 3;
    static constexpr int MAX_TEAM = 3;
    // No run earns more rewards than this, nor loses more heroes than a team holds.
    static constexpr std::size_t REWARD_BOUND = 1000;
    ~Quest() override;
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    std::string name;
    std::string region;
    // 0 at the start node, then the row of the node the heroes stand on.
    int currStage = 0;
    // {min, max} enemies per battle by stage (position 0 is stage 1); stages past it have 3.
    std::vector<std::pair<int, int>> enemyAmount;
    std::vector<std::string> enemyTypes;
    std::vector<double> enemyPercents;
    std::vector<std::string> eliteTypes;
    std::vector<double> elitePercents;
    std::optional<std::string> rareEnemy;
    int rarePercent = 0;
    // The boss battle; the second is the boss. Empty for a quest without one.
    std::vector<std::string> bossEnemies;
    std::vector<int> bossLevels;
    double totalEnemyLevel = 0;
    double enemyLevelGrowth = 0;
    int numberOfChests = 0;
    int chestMinStage = 1;
    int totalElites = 0;
    int totalChests = 0;
    std::vector<int> heroIDs;
    std::vector<HeroPtr> questHeroes;
    // The battle of the current node while it runs. After a defeat while a battle was being built
    // it keeps that finished battle, so the defeat can still be shown from it.
    std::shared_ptr<Combat> combat;
    std::optional<bool> autoBattle;
    std::vector<std::string> deathList;
    int elitesDefeated = 0;
    std::vector<ItemPtr> chestRewards;
    std::vector<ItemPtr> questChestRewards;
    std::vector<std::string> enemyRewardList;
    std::vector<ItemPtr> rewardList;
    int rewardExp = 0;
    bool questComplete = false;
    bool rareFound = false;
    bool rareSpawn = false;
    // Set by a defeat; the run is no longer the current quest then.
    bool questLost = false;

    // Enters the next node ("Normal", "Elite", "Boss" or "Chest") and starts its stage.
    void generateNewStage(const std::string& type);
    // Builds the stage's battle into combat; empty or "Chest" gives a battle of normal enemies.
    void startCombat(const std::string& type = "");
    // Rebuilds a saved battle (a CombatSaveRecord) into combat.
    void createCombat(const engine::Json& record);

    // What the battle asks and reports.
    int currentStage() const override { return currStage; }
    int stageCount() const override = 0;
    void setAutoBattle(bool on) override { autoBattle = on; }
    void addToDeathList(const std::vector<Combatant*>& enemies) override;
    void endStage(bool heroesLost = false) override;
    void endQuest(bool heroesLost = false) override;
    // The world's player.
    Inventory* questBackpack() const override;

    void adbandonQuest();
    void resetHeroes();
    // The heroes a save left marked as on a quest that no longer exists (a defeat saved before its
    // "Return") are put back to rest as resetHeroes would; the world is marked dirty then.
    static void resetStrandedHeroes(World& world);

    // ---- The steps of a stage and of the victory ----
    // The enemies of the current node's battle, ids after the heroes'.
    std::vector<std::shared_ptr<Enemy>> generateEnemies();
    // Levels of 1 to 3 enemies from the stage's level pool.
    std::vector<int> determineEnemyLevels(const std::string& type, int number) const;
    // The rare chance in percent at a node of that type; none when no roll is made there.
    std::optional<double> rareChance(const std::string& nodeType) const;
    // A map chest (2 to 4 rewards), or the end chest of a victory (1 reward, possibly none).
    void generateChest(bool isFree = false);
    std::shared_ptr<Consumable> getItemData(const std::string& pool) const;
    // Null when the drawn elite kind drops nothing.
    std::shared_ptr<Material> getMaterialData() const;
    std::shared_ptr<Scroll> determineScrollReward(const std::string& pool) const;
    void getRewards();
    void getExperience();
    double getTotalHeroLuck() const;
    std::vector<double> getLuckPercents(const std::vector<double>& weights) const;

    // Rebuilds an item record by its type: Material, Consumable, Scroll, else a reward item.
    static ItemPtr makeRewardItem(const engine::Json& record);

protected:
    // A new run: the quest's region and name, the hero team.
    // The heroes are taken by id from the world's roster (none without a world).
    Quest(const std::string& region, const std::string& name, const std::vector<int>& heroIDs, World* world);
    // A restored run from its QuestSaveRecord (createCombat is left to the map, once it exists).
    Quest(const engine::Json& record, World* world);

    // The type of the node the heroes stand on: "Start", "Normal", "Elite", "Chest" or "Boss".
    virtual std::string nodeType() const = 0;
    // The battle part of the QuestSaveRecord, when one runs.
    void restoreCombat(const engine::Json& record);

private:
    int _rewardAmnt = 0;
    int _exp = 0;

    void parseData(bool isNew);
    void initQuest();
    void findHeroes();
    void getEnemyRewardList();
    void removeFirst(const std::string& enemyName);
    void addMaterialReward(const std::shared_ptr<Material>& reward);
    void addChestRewards();
    static ItemPtr copyItem(const Item& item);
    void updateDailyQuestProgress();
    void markDirty() const;
    // The world's player; none without one.
    Player* worldPlayer() const;
};

} // namespace game
