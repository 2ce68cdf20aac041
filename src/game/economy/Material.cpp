#include "game/economy/Material.h"

#include <algorithm>
#include <cmath>

#include "engine/system/Error.h"
#include "game/frame/Utilities.h"

namespace game {

namespace {

// Whole units; a value far outside any stack is held at a bound rather than overflowing.
int wholeAmount(const engine::Json& params, const char* key, int fallback) {
    if (!params.is_object()) return fallback;
    auto it = params.find(key);
    if (it == params.end() || !it->is_number()) return fallback;
    const double value = std::clamp(mathRound(it->get<double>()), -1e9, 1e9);
    return static_cast<int>(value);
}

std::string nameOf(const engine::Json& params) {
    if (!params.is_object()) return "";
    auto it = params.find("name");
    return it != params.end() && it->is_string() ? it->get<std::string>() : "";
}

} // namespace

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
    getImage();
}

engine::Json Material::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    record["amount"] = amount;
    record["type"] = "Material";
    return record;
}

} // namespace game
