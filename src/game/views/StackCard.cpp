/*
 * Chooses an item's card and unit count by its runtime type. Equipment has its own card; other
 * items go through newCard at scale 1.
 */
#include "game/views/StackCard.h"

#include "game/economy/Consumable.h"
#include "game/economy/Equipment.h"
#include "game/economy/Material.h"
#include "game/views/EquipmentCard.h"
#include "game/views/ItemDraw.h"

namespace game {

engine::GroupPtr newStackCard(Item& item, float x, float y, engine::Group* group, bool isCustomer) {
    // isCustomer has no effect on equipment.
    if (auto* equipment = dynamic_cast<Equipment*>(&item))
        return EquipmentCard::newGraphic(*equipment, x, y, group);
    return newCard(item, x, y, group, 1, isCustomer);
}

// Items that are neither materials nor consumables count as one unit.
int stackAmount(const Item& item) {
    if (auto* m = dynamic_cast<const Material*>(&item)) return m->amount;
    if (auto* c = dynamic_cast<const Consumable*>(&item)) return c->amount;
    return 1;
}

} // namespace game
