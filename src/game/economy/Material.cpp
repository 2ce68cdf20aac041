/*
 * Builds a stack of one material from its table row and turns it back into a save record. Both
 * constructors go through initialize, which looks up the row, copies its values and then chooses
 * the picture. The record holds no table values, so a loaded stack takes its level, cost and stats
 * from the current table.
 */
#include "game/economy/Material.h"

#include <algorithm>
#include <cmath>

#include "engine/system/Error.h"
#include "game/base/Utilities.h"
#include "game/content/AssetCatalogue.h"

namespace game {

Material::Material(const engine::Json& params) : Item("Material", params) {
    initialize(nameOf(params), wholeAmount(params, "amount", 1));
}

Material::Material(const std::string& materialName, int units) : Item("Material", engine::Json::object()) {
    initialize(materialName, units);
}

bool Material::exists(const std::string& materialName) {
    return findMaterial(materialName) != nullptr;
}

void Material::initialize(const std::string& materialName, int units) {
    const MaterialRow* row = findMaterial(materialName);
    // Thrown before any field is filled, so no half-built material reaches the caller.
    if (!row) throw engine::Error("Unknown material \"" + materialName + "\"");
    name = row->name;
    amount = units;
    tempAmnt = amount;
    level = row->level;
    rarity = row->rarity;
    time = row->time;
    cost = row->cost;
    value = 1;
    sellValue = row->sell;
    itemType = row->itemType;
    subType = row->subType;
    bonusStats = row->bonusStats;
    find = row->find.value_or(FindRecord{});
    bossItem = row->boss;
    // Comes last because the picture's path is made from itemType and name.
    getImage();
}

engine::Json Material::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    record["amount"] = amount;
    record["type"] = "Material";
    return record;
}

void Material::getImage() {
    const std::string path = "Materials/" + itemType + "/" + name + ".png";
    // The catalogue lists every picture the build makes, so it answers without touching the disk.
    image = findAsset(path) ? path : std::string(DEFAULT_IMAGE);
}

} // namespace game
