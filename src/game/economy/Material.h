#pragma once
#include <memory>
#include <string>

#include "engine/system/Json.h"
#include "game/content/MaterialData.h"
#include "game/economy/Item.h"

namespace game {

// A stack of one crafting material or resource, described by its row of the materials table.
class Material : public Item {
public:
    // {name, amount}: a materials-table key and the units (1 when absent), or a MaterialSaveRecord.
    // Throws engine::Error for a name the table does not hold.
    explicit Material(const engine::Json& params);
    Material(const std::string& name, int amount);

    // Whether the materials table holds a row of that name.
    static bool exists(const std::string& name);

    int amount = 1;
    // Counted down by the crafting screens while a recipe is composed.
    int tempAmnt = 1;
    int level = 1;
    int time = 0;
    int cost = 10;
    // Units of a recipe's value cap that one unit uses.
    int value = 1;
    int sellValue = 0;
    std::string itemType;
    std::string subType;
    StatTable bonusStats;
    // Where it drops or is gathered; an empty record (type "") for the resources.
    FindRecord find;
    bool bossItem = false;

    // "Materials/<itemType>/<name>.png" when the build makes that picture, otherwise the default one.
    void getImage();
    void resetTempAmnt() { tempAmnt = amount; }

    // MaterialSaveRecord: name, amount, type.
    engine::Json getSaveData() const override;

private:
    void initialize(const std::string& name, int amount);
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace game
