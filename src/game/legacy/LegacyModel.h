#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/economy/Crafter.h"
#include "game/legacy/crafting/LegacyMaterial.h"

namespace game::legacy {

// A bare opening parameter travels under this key.
inline constexpr const char* BARE_PARAM = "value";

class Craft;

// A crafter as the earlier design kept it in its crafter array.
struct LegacyCrafter {
    int id = 0;
    int level = 1;
    int craftStatus = 0; // 0 idle, 1 crafting, 2 finished
    bool isCrafting = false;
};

// The player of the earlier design: crafting counters and the two calls the item classes make.
struct LegacyPlayer {
    int totalWeaponCrafted = 0;
    int totalArmorCrafted = 0;
    // Takes the units and answers their grade.
    std::function<int(const std::string& kind, int materialID, int amount)> removeItemForCrafting;
    std::function<void(Craft& item)> addItemToInventory;
};

// Everything the earlier code asked of a model the live game no longer has, in one place, so the
// legacy classes reach no global. Tests fill it with small stubs.
struct LegacyModel {
    // Device-clock seconds.
    std::function<std::int64_t()> now;

    // ---- What the earlier crafting screens ask of the player -----------------------------------
    // The materials offered for a slot value, in order.
    std::function<std::vector<LegacyMaterial>(const std::string& itemType)> getMaterialWithSlot;
    // The unique's recorded attempts, each four material ids in slot order; how many of an
    // attempt's materials are right, and right but in another slot; the player's own stack of a
    // material by id, if any.
    std::function<std::vector<std::vector<std::string>>(int uniqueID)> uniqueList;
    struct LegendaryTest {
        int correct = 0;
        int misplaced = 0;
    };
    std::function<LegendaryTest(const std::vector<std::string>& attempt, int uniqueID)> testLegendary;
    std::function<std::optional<LegacyMaterial>(const std::string& materialID)> getMaterial;
    // A crafter by its place in the crafter list (from 1): its name and unlocked templates.
    std::function<std::optional<std::string>(int crafterID)> crafterName;
    std::function<std::vector<std::string>(int crafterID)> unlockedCraft;
    // The material ids of a unique's recipe.
    std::function<std::vector<std::string>(int uniqueID)> getUniqueRecipe;
    // Whether the crafter exists and holds no craft, and the craft handed to it.
    std::function<bool(int crafterID)> canCraft;
    std::function<void(int crafterID, CraftSpec& request)> startCraft;
    // A crafter's level in a specialty, and the specialty taken as its mastery for good.
    std::function<int(const Crafter& crafter, const std::string& specialty)> specialtyLevel;
    std::function<void(Crafter& crafter, const std::string& specialty)> selectMastery;

    // ---- The earlier item model --------------------------------------------------------------
    // The row of the item table by kind and id (useFunc, crafterID, materialID, materialAmount,
    // materialType, runTime, experience); null when there is none.
    std::function<engine::Json(const std::string& kind, int id)> itemData;
    // The defaults module's grading rules.
    std::function<std::vector<int>(const std::string& kind, int id, int amount)> itemGrade;
    engine::Json materialAmount;
    std::function<int(int id)> equipmentItemSlot;
    std::function<double(int crafterLevel, int itemLevel)> itemStartGrade;
    std::function<double(int grade)> craftGradeSpeed; // grades 1 to 5
    // The crafter array by id; null for none.
    std::function<LegacyCrafter*(int crafterID)> crafterArray;
    std::shared_ptr<LegacyPlayer> currentPlayer;
    std::function<void(const std::string& event, const engine::Json& fields)> analytics;
    bool IS_DEBUG = false;
    bool DEBUG_INSTA_CRAFT = false;
    std::function<void(const std::string& text, std::int64_t afterSeconds)> setNotification;
    std::optional<std::int64_t> userID;
    std::function<void(LegacyCrafter& crafter, double amount)> addExperience;
    std::function<void(Craft& item, int crafterLevel)> determineStats;
    std::function<engine::Json(const Craft& item)> returnStatData;
    std::function<int(const Craft& item)> itemLevel;

    // Whether every piece a crafting job needs is filled in.
    bool hasOldModel() const;

    // The answers the running game has: the clock, the materials and the crafters. The earlier
    // item model is left empty.
    static LegacyModel live();
};

} // namespace game::legacy
