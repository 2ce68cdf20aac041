#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/content/MaterialData.h"
#include "game/content/RecipeData.h"
#include "game/content/SuffixData.h"
#include "game/economy/EquipmentParams.h"
#include "game/economy/GenericRecipeRecord.h"
#include "game/economy/Item.h"

namespace game {

// A weapon, armour piece or off-hand item a hero wears in one of six slots.
class Equipment : public Item {
public:
    static constexpr int MAX_HQ_LEVEL = 5;
    // By quality level 0 to 5.
    static constexpr std::array<double, 6> HQ_MULTIPLIER{1, 1.05, 1.1, 1.15, 1.2, 1.25};
    static constexpr std::array<int, 6> HQ_FLAT_BONUS{0, 1, 1, 2, 2, 3};
    static constexpr std::array<double, 6> HQ_SELL_BONUS{0, 0.1, 0.25, 0.4, 0.6, 0.8};
    static constexpr int CRIT_CHANCE = 35; // in 100
    static constexpr const char* DEFAULT_SKILL = "Defend";

    // Builds the item in its fixed order; a freshly generated item (isNew) takes its suffix,
    // quality level and recipe bonus once, a rebuilt one never again.
    explicit Equipment(const EquipmentParams& params);
    // Rebuilds from an EquipmentSaveRecord (rows it names that the tables lack give empty values).
    explicit Equipment(const engine::Json& record);
    // The item of a save record, or null with a warning when the record's template or formula is
    // not in the tables (an old or damaged save), so a holder can skip it.
    static std::shared_ptr<Equipment> fromRecord(const engine::Json& record);

    int level = 1;
    std::string subType;   // the template
    std::string subParent; // the item family
    std::string itemType;  // the slot: "Weapon", "Head", "Body", "Offhand", "Arm", "Leg"
    std::string baseType;  // "Weapon", "Offhand" or "Armor"
    std::vector<std::string> equippable;
    int hqLv = 0;
    std::optional<SuffixRow> suffix;
    StatMap bonusStats;
    int atk = 0, matk = 0, spd = 0, def = 0, mdef = 0, deflect = 0, resist = 0;
    std::optional<int> crit;
    std::optional<ItemSkill> skill; // none stands for the saved false
    int64_t cost = 0;
    double time = 0;      // seconds
    int64_t baseCost = 0; // gold
    double baseTime = 0;  // minutes
    int64_t sellValue = 0;
    const RecipeRow* validRecipe = nullptr; // not saved
    std::optional<GenericRecipeRecord> genericRecipe;
    bool isNew = false;
    int amount = 1;
    int listID = 0;

    // The EquipmentSaveRecord, keys in their fixed order.
    engine::Json getSaveData() const override;

    // Base stats again for the current level and quality level; statSub and crit are read from
    // `params`. On a finished item the bonus stats are only rounded again, and a weapon's crit
    // becomes params.crit (none when absent).
    void getStats(const EquipmentParams& params);
    int64_t getSellValue() const;
    std::optional<std::string> getGenericPrefix() const;
    static std::optional<std::string> genericPrefixOf(const std::string& templateName);
    // hp mp atk matk spd def mdef crit: base plus bonus.
    std::map<std::string, double> getTotalStats() const;
    int getSlotID() const;
    static int slotIdOf(const std::string& itemType);
    bool checkEquipType(const std::string& heroClass) const;
    bool checkSlotType(const std::string& slotType) const { return slotType == itemType; }
    bool isRecipeItem() const { return validRecipe != nullptr; }

    struct HqBonus {
        int flat = 0;
        double multiplier = 1;
    };
    HqBonus getHqBns() const;

    int iconQualityLevel() const override { return hqLv; }

protected:
    // Construction steps, in the order the constructor runs them.
    static std::optional<ItemSkill> createItemSkill(const std::string& name, const EquipmentParams& params);
    void getCost(const EquipmentParams& params);
    void initDefaultItem(const std::string& templateName);
    void initRecipeItem(const std::string& recipeName);
    void addRecipe(const EquipmentParams& params);
    void addRecipeBonusStats(const WholeStatMap& stats);
    void getRarity();
    std::optional<int> getCrit(const EquipmentParams& params) const;
    void modifyBonusStats(int hqFlatBns, double hqPctBns);
    void addSuffixStats();
    void roundBonusStats();
    void getImage();
    void getGenericImage();
    void addDefaultSkill();

private:
    void build(const EquipmentParams& params);
    std::string pictureFolder() const;
};

using EquipmentPtr = std::shared_ptr<Equipment>;

} // namespace game
