#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/economy/Item.h"
#include "game/legacy/LegacyModel.h"

namespace game::legacy {

// A crafting job of the earlier design that is itself an item and, once made, its product.
class Craft : public game::Item {
public:
    static constexpr int MIN_GRADE = 1;
    static constexpr int MAX_GRADE = 5;
    static constexpr double MATERIAL_GRADE_BONUS = 0.25;

    // From parameters or from a returnSaveData record. Throws engine::Error when the model lacks
    // any piece of the earlier item model, or the item's crafter cannot be found.
    Craft(const LegacyModel& model, const engine::Json& params);

    int itemID = 0;
    std::string itemType;
    int crafterID = 0;
    LegacyCrafter* crafter = nullptr;
    int crafterLevel = 1;
    engine::Json crafterType;
    engine::Json numberOfMaterials;
    engine::Json materialID;
    engine::Json materialAmount;
    std::int64_t startTime = 0;
    std::int64_t craftTime = 1;
    std::int64_t endTime = 0;
    int amount = 1;
    int grade = 1;
    std::vector<int> matGradeLevel;
    bool isRunning = false;
    std::optional<int> itemSlot; // equipment only: 1 a weapon, any other slot armour
    double expGain = 0;
    // The material grade of the last start; none when the recipe lists no material.
    std::optional<double> matGrade;

    bool isEquipment() const { return itemType == "equipment"; }
    void startCrafting();
    void removeMaterials();
    void generateItem();
    void endCraft();
    engine::Json returnSaveData() const;

    // (start + material grade) / 2 rounded half up, within 1..5; without materials the start alone.
    static int jobGrade(double startGrade, std::optional<double> materialGrade);
    // The mean grade plus 0.25; none for no material.
    static std::optional<double> materialGradeOf(const std::vector<int>& grades);

private:
    LegacyModel _model;
    engine::Json row() const;
};

// r: a chance in percent, a minimum and a maximum. One draw from 0 to 100; at most the chance
// gives a second draw from the minimum to the maximum, else 0.
int CreateRandomStat(const std::array<int, 3>& r);

} // namespace game::legacy
