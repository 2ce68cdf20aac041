/*
 * Writes the generic item name into a save and reads it back; only the name is required on
 * reading, and an image flag that is absent or not a boolean counts as false.
 */
#include "game/economy/GenericRecipeRecord.h"

namespace game {

engine::Json GenericRecipeRecord::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    if (itemImage) record["itemImage"] = true;
    return record;
}

std::optional<GenericRecipeRecord> GenericRecipeRecord::fromRecord(const engine::Json& record) {
    if (!record.is_object()) return std::nullopt;
    auto name = record.find("name");
    if (name == record.end() || !name->is_string()) return std::nullopt;
    GenericRecipeRecord result;
    result.name = name->get<std::string>();
    auto image = record.find("itemImage");
    result.itemImage = image != record.end() && image->is_boolean() && image->get<bool>();
    return result;
}

} // namespace game
