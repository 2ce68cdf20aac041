#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/economy/Consumable.h"
#include "game/economy/Crafter.h"
#include "game/economy/Equipment.h"
#include "game/economy/Item.h"
#include "game/economy/Material.h"
#include "game/economy/Scroll.h"
#include "game/world/WorldMember.h"

namespace game {

// Gold price of inventory page n at position n - 1; pages 1 and 2 are owned from the start.
inline constexpr std::array<int64_t, 7> pagePrice{0, 0, 2000, 5000, 15000, 30000, 50000};

// The inventory half of the player: the item lists and their pages, the resources, the backpack,
// the reward intake, the parked quest rewards and the cache of recipes crafters know.
// Positions in the lists are 0-based. The add operations never refuse for a full inventory:
// capacity is the screens' check.
class Inventory : public WorldMember {
public:
    static constexpr int PAGE_SIZE = 14;
    static constexpr int START_PAGES = 2;
    static constexpr int DEFAULT_INVENTORY_SPACE = 7;
    // Bounds of a saved inventory: no page total the game shows comes near PAGE_BOUND, and no
    // list the game fills holds more stacks than those pages (rewards taken in while full included).
    static constexpr int PAGE_BOUND = 100;
    static constexpr std::size_t LIST_BOUND = std::size_t(PAGE_SIZE) * PAGE_BOUND;
    // The provisions fill the backpack with at most five units, so at most five stacks.
    static constexpr std::size_t BACKPACK_STACKS = 5;
    static constexpr int MATERIAL_CAP = 999;
    static constexpr int RESOURCE_CAP = 9999;
    static constexpr int START_RESOURCE_AMOUNT = 100;
    static constexpr int CRYSTAL_AMOUNT = 5;
    static constexpr const char* CRYSTAL = "Enhancing Crystal";
    static constexpr double KNOWN_SCROLL_WEIGHT = 25;
    static constexpr double NEW_SCROLL_WEIGHT = 100;

    // The inventory part of a PlayerSaveRecord; absent parts take their start values. Entries
    // naming something the tables do not hold are skipped with a warning.
    // The world, when given, is the one the inventory joins (its crafters' recipes are found).
    explicit Inventory(const engine::Json& record, World* world = nullptr);
    ~Inventory();
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    int pageSize = PAGE_SIZE;
    int invPages = START_PAGES;
    int invPageTotal = DEFAULT_INVENTORY_SPACE;
    int inventorySize = PAGE_SIZE * START_PAGES;
    std::vector<EquipmentPtr> equipmentList;
    // One stack per name.
    std::vector<MaterialPtr> materialList;
    // Consumable stacks (one per name) and scrolls (one entry each).
    std::vector<ItemPtr> itemList;
    std::map<std::string, MaterialPtr> resourceList;
    std::vector<ConsumablePtr> backpackList;
    // Reward pool key to the recipes of the pool some crafter knew when the player was built.
    std::map<std::string, std::vector<std::string>> scrollsFound;
    std::optional<std::vector<ItemPtr>> tempQuestRewards;
    std::optional<std::string> tempQuestRegion;

    // Entries of the material, equipment and item lists; resources and the backpack do not count.
    int getInventoryTotal() const;
    void addInvPage();

    // By kind: "Material", "Equipment", "Scroll" or "Consumable"; other kinds are ignored.
    void addItemToInventory(const ItemPtr& item);
    // Adds the units to the stack of that name (true), held at MATERIAL_CAP, or appends a new stack
    // of the full amount (false).
    bool addMaterial(const Material& material);
    void addEquipment(const EquipmentPtr& item);
    // A scroll is appended; a consumable joins the stack of its name (true) or is appended.
    bool addItem(const ItemPtr& item);
    void removeItem(std::size_t id);
    void removeEquipment(std::size_t itemID);
    // The stack loses the units and goes at 0 or below.
    void removeMaterial(std::size_t matID, int amount);
    // Takes from the list named "equipmentList", "materialList" or "itemList" at listID: a material
    // or consumable stack loses sellAmnt units (the whole stack when absent) and goes when none
    // remain; anything else goes whole. Refuses (false) an amount above the stack or below 1.
    bool destroyItem(const std::string& list, std::size_t listID, std::optional<int> sellAmnt = std::nullopt);
    // The same for an entry found by identity in the three lists.
    bool destroyItem(const ItemPtr& item, std::optional<int> sellAmnt = std::nullopt);
    // The resource of the item's name gains its amount, held at RESOURCE_CAP.
    void addResource(const Material& resource);
    void removeResource(const std::string& name, int amount);
    void addItemToBackpack(const std::string& name, int amount);
    void removeBackpackItem(std::size_t itemID);

    // A gathering reward after the first: materials to addMaterial, anything else to addItem.
    void addWorkReward(const ItemPtr& reward);
    // Parks a quest's rewards (the same objects, in order). Refuses (false) while rewards are
    // already parked, so a batch is never lost.
    bool addTempQuestRewards(const std::vector<ItemPtr>& rewards);

    // The units an entry stands for: a stack's amount, 1 for equipment and a scroll, 0 for a gold
    // or key reward.
    static int unitsOf(const Item& item);
    // Announces the units of each item as made, sold, destroyed or used (World::countItems).
    void countItems(const std::string& why, const std::vector<ItemPtr>& items) const;
    void countItems(const std::string& why, const Item& item, int units) const;

    // Position of the first entry of that name, or none after printing "COULDN'T FIND".
    std::optional<std::size_t> findMaterialID(const std::string& name) const;
    std::optional<std::size_t> findItemID(const std::string& name) const;
    // Units of the first material stack of that name; 0 when none.
    int getAmount(const std::string& name) const;
    int getResourceAmount(const std::string& name) const;
    bool doesMaterialExist(const std::string& name) const;
    bool doesItemExist(const std::string& name) const;
    // New entries a batch would take: a material or consumable whose name is not held, and every
    // scroll; with isWork the first reward (the job's resource) is skipped.
    int getNumOfNewRewards(const std::vector<ItemPtr>& rewards, bool isWork = false) const;
    int getBackpackTotal() const;
    bool canAnyoneEquip(const Equipment& item) const;
    // None for an item that is not a scroll.
    std::optional<bool> canAnyoneLearn(const Item& item) const;

    // None when scrollsFound has no list for the pool.
    std::optional<bool> isRecipeKnown(const std::string& poolKey, const std::string& name) const;
    bool searchForRecipe(const std::string& name) const;
    bool isRecipeInInventory(const std::string& name) const;
    // The drop weight of each recipe of a scroll pool, in pool order: 25 when known under the pool
    // or already held as a scroll, else 100. Empty for an unknown pool.
    std::vector<double> scrollDropWeights(const std::string& poolKey) const;
    // One scroll drawn from the pool with those weights; null for an unknown pool.
    ScrollPtr drawScrollReward(const std::string& poolKey) const;

    // Rebuilds scrollsFound from these crafters (the constructor uses those of the running game).
    void buildScrollsFound(const std::vector<CrafterPtr>& crafters);

protected:
    // The record keys in their order: equipmentList, materialList, itemList, backpackList, resourceList.
    void writeLists(engine::Json& record) const;
    // tempQuestRegion and tempQuestRewards, only while rewards are parked.
    void writeParkedRewards(engine::Json& record) const;

private:
    void readParkedRewards(const engine::Json& record);
    void readLists(const engine::Json& record);
    void addResourceStack(const std::string& name, int units);
    void renumberEquipment();
};

} // namespace game
