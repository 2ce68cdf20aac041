/*
 * Builds a consumable from its parameters and settles its units per grade from the first source
 * that fits: a grade number, a grade list, then the model's itemGrade. It throws when none is
 * there.
 */
#include "game/legacy/items/Consumable.h"

#include "engine/system/Error.h"
#include "game/base/RecordFields.h"

namespace game::legacy {

Consumable::Consumable(const LegacyModel& model, const engine::Json& params)
    : game::Item("consumable", params) {
    id = wholeAt(params, "id", 0);
    amount = wholeAt(params, "amount", 1);
    if (model.itemData) useFunction = textAt(model.itemData(itemType, id), "useFunc");
    const engine::Json* given = params.is_object() && params.contains("grade") ? &params["grade"] : nullptr;
    if (given && given->is_number()) {
        grade.assign(GRADES, 0);
        const int at = wholeAt(params, "grade", 0);
        // Five units of grade 3 become 0, 0, 5, 0, 0.
        if (at >= 1 && at <= GRADES) grade[at - 1] = amount;
    } else if (given && given->is_array()) {
        for (const auto& count : *given)
            grade.push_back(wholeOf<int>(count, 0, std::numeric_limits<int>::max()).value_or(0));
    } else if (model.itemGrade) {
        // A grade that is neither number nor list, null included, also ends up here.
        grade = model.itemGrade(itemType, id, amount);
    } else {
        throw engine::Error("A legacy consumable without a grade needs the model's itemGrade");
    }
}

} // namespace game::legacy
