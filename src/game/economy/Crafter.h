#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/content/RecipeData.h"
#include "game/content/SuffixData.h"
#include "game/economy/Character.h"
#include "game/economy/Equipment.h"
#include "game/economy/EquipmentParams.h"

namespace game {

class Scroll;

// The five crafter specialties, in the order the crafting menu numbers them (recipePage).
inline constexpr std::array<const char*, 5> CRAFTER_SPECIALTIES{
    "Blacksmithing", "Woodworking", "Armorsmithing", "Leatherworking", "Clothworking"};
// The experience from crafter level L to L + 1 is at position L.
inline constexpr std::array<int, 30> crafterSpecLevelReq{
    0,    100,  300,  400,  500,  700,  800,  900,   1000,  1200,  2500,  3000,  3500,  4000,  4500,
    5000, 5500, 6000, 6500, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000, 15000, 16000, 18000};
// The experience from skill level L to L + 1 is at position L.
inline constexpr std::array<int, 31> crafterSkillLevelReq{
    0,    100,  150,  200,  250,  300,  350,  400,  450,  500,  1000, 1200, 1400, 1600, 1800, 2000,
    2200, 2400, 2600, 2800, 3000, 3500, 4000, 4500, 5000, 5500, 6000, 6500, 7000, 7500, 9000};
// Gold to hire crafter n is at position n - 1: hiring is free.
inline constexpr std::array<int64_t, 5> newCrafterCost{0, 0, 0, 0, 0};

// The four item families of a specialty, in order; empty for any other name. Only these are saved.
const std::vector<std::string>& crafterSkills(const std::string& specialty);

struct CrafterSkillRecord {
    int level = 1;
    int64_t exp = 0;
    std::string name; // the family
};

// The craft request a craft screen hands to startCraft: the Equipment parameters of the finished
// item, with the slot and, for a recipe craft, the Enhancing Crystals spent. startCraft writes the
// rolled hqLv and suffix into it.
struct CraftSpec : EquipmentParams {
    std::string itemType;
    int crystalAmnt = 0;
};

// What the crafting experience rule gives one craft; addExperience applies it.
struct SkillExperience {
    std::string type; // the family; empty when the crafter lacks the template's family
    int level = 1;
    int64_t exp = 0;
};
struct SpecExperience {
    int level = 1;
    int64_t exp = 0;
};
struct CraftExperience {
    SkillExperience skillData;
    SpecExperience specData;
};

// One of the shop's craftsmen: a specialty, a crafter level, one skill per item family, the
// unlocked templates, learned recipes, crafter tools, and at most one craft.
class Crafter : public Character {
public:
    static constexpr const char* DEFAULT_NAME = "Bear";
    static constexpr const char* DEFAULT_IMAGE = "Crafters/Crafter.png";
    static constexpr int MAX_CRYSTALS = 5;
    // The quality roll, for +1 to +5: chances in 100, increments per unit of the factor, and the
    // least item level.
    static constexpr std::array<int, 5> HQ_CHANCE{20, 12, 8, 4, 1};
    static constexpr std::array<int, 5> HQ_INCREMENT{10, 6, 4, 2, 1};
    static constexpr std::array<int, 5> HQ_MIN_LEVEL{1, 1, 5, 15, 20};
    static constexpr int SUFFIX_CHANCE = 10; // in 100

    Crafter();
    // A new crafter {id, name, class, level} or a CrafterSaveRecord (its craft included).
    explicit Crafter(const engine::Json& params);
    ~Crafter() override;
    Crafter(const Crafter&) = delete;
    Crafter& operator=(const Crafter&) = delete;

    int level = 1;
    int64_t exp = 0;
    std::optional<std::string> mastery;
    std::map<std::string, CrafterSkillRecord> skills;
    // In unlock order, without duplicates.
    std::vector<std::string> templates;
    // Template to the recipes learned for it, in learning order.
    std::map<std::string, std::vector<std::string>> recipes;
    // Crafter tools owned, in purchase order.
    std::vector<std::string> iapItems;
    int recipePage = 1;
    // The craft in progress, or finished and not yet handled.
    EquipmentPtr craftItem;
    // True exactly while craftItem is held.
    bool hasCraft = false;
    // Device seconds; only counts while a craft is held.
    int64_t craftCompleteTime = 0;
    int64_t craftTime = 0;

    // Recipes: a row or a scroll is filed under its template; null, an unknown name or a known
    // recipe changes nothing.
    void addRecipe(const RecipeRow* recipe);
    void addRecipe(const Scroll& scroll);
    void addRecipe(const std::string& templateName, const std::string& recipeName);
    bool canLearnScroll(const Scroll& scroll) const;
    bool isRecipeKnown(const std::string& templateName, const std::string& recipeName) const;
    bool findRecipeScroll(const std::string& recipeName) const;
    bool hasRecipes(const std::string& templateName) const;
    bool isRecipeUnlocked(const std::string& templateName) const;

    // Skills and templates.
    const std::map<std::string, CrafterSkillRecord>& getSKills() const { return skills; }
    // 0 for a family the crafter lacks.
    int getSkillLevel(const std::string& family) const;
    void addSkill(const std::string& family, int skillLevel);
    void addTemplate(const std::string& templateName);
    // The unlock pass: further templates by skill level, then the late families by crafter level.
    void addExtraTemplates();

    // Experience: the rule for a craft of that cost and template (rounded half up), its
    // application, and the item level such a craft gets.
    CraftExperience getCraftExperience(double cost, const std::string& templateName) const;
    void addExperience(const SkillExperience& skillData, const SpecExperience& specData);
    int checkLevelUp(double cost, const std::string& templateName) const;

    // Rolls.
    double getCrafterItemMod() const;
    int getHqLevel(int itemLevel, int crystalAmnt) const;
    std::optional<SuffixRow> getSuffix(int itemLevel) const;
    static std::optional<SuffixRow> suffixRand(int tier);

    // The craft: rolls quality and suffix into the request, builds the item, records the end time.
    void startCraft(CraftSpec& request);
    bool isComplete() const;
    // Idle again; announced, so a status widget shown for this crafter starts idle.
    void craftComplete();
    // Gives the craft's item to the player's equipment.
    void storeItem();
    static std::string getResourceType(const std::string& specialty);
    bool addIapItem(const std::string& itemName);

    // CrafterSaveRecord.
    engine::Json getSaveData() const;

private:
    void readSkills(const engine::Json& params);
    void readRecipes(const engine::Json& params);
    void readCraft(const engine::Json& params);
    // The world's clock, else the system's.
    int64_t now() const;
};

using CrafterPtr = std::shared_ptr<Crafter>;

} // namespace game
