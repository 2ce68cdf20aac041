#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/system/Json.h"
#include "game/economy/Equipment.h"
#include "game/legacy/LegacyModel.h"

namespace game::legacy {

// A unique piece of the earlier design; never finished.
class Legendary : public game::Equipment {
public:
    // Absent parameters stand for an empty record.
    Legendary(const LegacyModel& model, const engine::Json& params = engine::Json::object());

    int id = 0;
    // The parameter, else the model's userID plus id; none when neither is known.
    std::optional<std::int64_t> genID;

    void getRecipe() {}
    void newGraphic(float, float, engine::Group*, const std::function<void(const engine::TouchEvent&)>&) {}

private:
    static engine::Json withItemType(const engine::Json& params);
};

} // namespace game::legacy
