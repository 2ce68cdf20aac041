/*
 * Forces the record's itemType to "Equipment" before the base class is built from it, then settles
 * id and genID from the parameters as they were passed.
 */
#include "game/legacy/items/Legendary.h"

#include "game/base/RecordFields.h"

namespace game::legacy {

engine::Json Legendary::withItemType(const engine::Json& params) {
    // Parameters that are no object, such as null, become an empty record.
    engine::Json record = params.is_object() ? params : engine::Json::object();
    record["itemType"] = "Equipment";
    return record;
}

Legendary::Legendary(const LegacyModel& model, const engine::Json& params)
    : game::Equipment(withItemType(params)) {
    id = wholeAt(params, "id", 0);
    if (auto given = wholeAt<std::int64_t>(params, "genID", INT64_MIN / 2, INT64_MAX / 2))
        genID = *given;
    else if (model.userID)
        genID = *model.userID + id;
}

} // namespace game::legacy
