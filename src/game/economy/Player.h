#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/system/Json.h"
#include "game/adventure/DailyQuest.h"
#include "game/economy/Inventory.h"
#include "game/economy/Sale.h"

namespace game {

// The quest last chosen; the quest screens open at it.
struct LastQuestRecord {
    int region = 1; // quest region 1 to 7
    int tier = 1;   // 1 to 5
    int zone = 1;   // 1 or 2
    bool operator==(const LastQuestRecord&) const = default;
};

// Everything the shop owns apart from its staff: the purse, the keys, the inventory (its own
// class, for size), the sale slots and hero teams, and the daily bounty slots.
class Player : public Inventory {
public:
    static constexpr int DEFAULT_KEY_TOTAL = 20;
    static constexpr int SELL_SLOTS = 5;
    static constexpr int TEAM_COUNT = 3;
    static constexpr int MAX_TEAM_SIZE = 3;
    // The game caps neither purse: these bounds lie far above any amount play reaches and far
    // inside int64, so a saved amount past them is damage, held at the bound, and sums stay exact.
    static constexpr int64_t GOLD_CAP = 1'000'000'000'000'000; // 1e15
    static constexpr int64_t SILVER_CAP = 1'000'000'000'000'000;
    // Nothing raises totalKeys past 20 today; a saved total past this bound is damage.
    static constexpr int KEY_TOTAL_CAP = 1000;

    // From a save record, or the new-game parameters; absent fields take their start values. The
    // world, when given, is the one the player joins: its heroes make up team 1 of a record without
    // teams, its customers take the restored sales.
    explicit Player(const engine::Json& record, World* world = nullptr);

    int64_t gold = 2000;
    int64_t silver = 100;
    int key = DEFAULT_KEY_TOTAL;
    int totalKeys = DEFAULT_KEY_TOTAL;
    int keyTime = 600;
    int64_t timeTillNextKey = 0;
    // The hero team the quest screens use (1 to 3).
    int currentTeam = 1;
    // Teams 1 to 3 at positions 0 to 2, each a list of hero ids (positions in heroList).
    std::array<std::vector<int>, TEAM_COUNT> heroTeams;
    LastQuestRecord lastQuest;
    // Slots 1 to 5 at positions 0 to 4: null is a free slot ("Empty" in the record), else its sale.
    std::array<SalePtr, SELL_SLOTS> sellList;

    void addGold(int64_t value);
    void removeGold(int64_t value);
    void addSilver(int64_t value);
    void removeSilver(int64_t value);
    void addKey(int value);
    void removeKey(int value);
    bool timeForKey() const;
    void updateKeyAmount();

    // A quest's rewards by kind: gold and keys to the purse, materials to addMaterial, the rest
    // to addItem.
    void addQuestRewards(const std::vector<ItemPtr>& rewards);

    // ---- Sale slots (numbered 1 to 5) ----
    // Puts sellAmnt units (1 when absent) of the item on sale in the lowest free slot and, unless
    // isCraftFinish, takes them out of the inventory. Returns the sale, or null with nothing changed
    // when no slot is free, the item cannot be sold, or the inventory does not hold those units.
    SalePtr startSale(const ItemPtr& item, std::optional<int> sellAmnt = std::nullopt,
                      bool isCraftFinish = false);
    // Frees the slot.
    void endSale(int slotID);
    // The sale in the slot; null for a free slot or a number outside 1 to 5.
    SalePtr sale(int slotID) const;
    // Fewer than five slots hold a sale.
    bool canSell() const;
    // Some slot is free.
    bool canSellItem() const;
    // The lowest free slot; none when all five are busy.
    std::optional<int> detemineSellSlot() const;
    // Some slot holds a sale whose time is up.
    bool isItemSold() const;
    // The slot holds a sale whose time is up.
    bool isItemSold(int slotID) const;
    // The game object's name for isItemSold().
    bool isAnySaleComplete() const { return isItemSold(); }

    // ---- Hero teams (numbered 1 to 3) ----
    // Appends the hero; refused (false) for a team outside 1 to 3, a full team or a hero already in it.
    bool addHeroToTeam(int teamID, int heroID);
    // Removes the member at that position (from 1); later members move up. False when there is none.
    bool removeHeroFromTeam(int teamID, int position);
    // The highest level among the heroes, at least 1.
    int highestHeroLevel() const;

    // ---- Daily bounties (slots numbered 1 to 3) ----
    static constexpr int DAILY_SLOTS = 3;
    static constexpr int MIN_SILVER = 5;
    static constexpr int MID_SILVER = 7;
    static constexpr int MAX_SILVER = 10;
    static constexpr int SILVER_DELTA = 4;

    // Slots 1 to 3 at positions 0 to 2; a free slot is a bounty named "Empty".
    std::array<DailyQuest, DAILY_SLOTS> dailyQuestList;
    // The UTC day number (year * 1000 + day of the year) of the last draw; 0 before the first.
    int lastDailyQuest = 0;
    // The running balance of the Silver bounties around MID_SILVER.
    int dailySilverValue = 0;

    // The draw rule for a server date record {year, yday, hour, ...}: new bounties at the daily hour of
    // the day after the last draw, or at once when that day is further back.
    void checkDailyQuestAvailable(const engine::Json& date);
    // Fills the free slots from the bounties the best hero can take; one new gold bounty may pay Silver.
    void generateQuests();
    // A Silver amount from the balance, which it moves.
    int generateSilverReward();
    // The lowest free slot gets a new bounty of that name; nothing when no slot is free.
    void addDailyQuest(const std::string& name);
    // The slot becomes free.
    void removeDailyQuest(int id);
    // Pays the slot's reward and frees it; nothing for a free slot or a number outside 1 to 3.
    void completeDailyQuest(int id);
    // Progress of every occupied slot, e.g. ("Slay", enemy name) for each enemy a won quest killed.
    void updateDailyQuestProgress(const std::string& type, const engine::Json& data);
    // The tutorial checks of every occupied slot.
    void checkDailyQuestProgress();
    // Some slot is occupied.
    bool isQuestAvailable() const;
    // Seconds of network time to the next draw (zero or less while one is due); none without a server time.
    std::optional<int64_t> getRemainingDailyTime() const;
    // The slot; null for a number outside 1 to 3.
    DailyQuest* dailyQuest(int id);
    // ---- end of daily bounties ----

    engine::Json getSaveData() const;

private:
    // The world's clock, dirty mark and immediate save; the system clock and nothing without a world.
    int64_t now() const;
    void markDirty() const;
    void saveNow() const;
    void readHeroTeams(const engine::Json& record);
    void readSellList(const engine::Json& record);
    void readDailyQuests(const engine::Json& record);
    void writeDailyQuests(engine::Json& record) const;
};

// The start-up repair of the loaded player's totals.
void resetDefaults(Player& player);

} // namespace game
