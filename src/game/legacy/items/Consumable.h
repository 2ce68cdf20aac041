#pragma once
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/economy/Item.h"
#include "game/legacy/LegacyModel.h"

namespace game::legacy {

// The earlier consumable, which counts its units by grade 1 to 5.
class Consumable : public game::Item {
public:
    static constexpr int GRADES = 5;

    // Parameters `id`, `amount` (1 when absent) and `grade`: a whole grade puts every unit there,
    // a list is taken as it is, and without one the model's itemGrade gives the list.
    Consumable(const LegacyModel& model, const engine::Json& params);

    int id = 0;
    std::string itemType = "consumable";
    std::string useFunction;
    bool isStackable = true;
    int amount = 1;
    std::vector<int> grade;

    // Never written.
    template <class Hero> void use(Hero&) {}
};

} // namespace game::legacy
