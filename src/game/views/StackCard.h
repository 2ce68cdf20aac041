#pragma once
#include "engine/display/Group.h"
#include "game/economy/Item.h"

namespace game {

// The info card of a stack by its kind, as the shop's overlays show it: equipment's own card, and
// for the other kinds their card, with the units beside the picture in the buyer's form. It takes
// no touches.
engine::GroupPtr newStackCard(Item& item, float x, float y, engine::Group* group, bool isCustomer = false);

// The units of a material or consumable stack; 1 for anything else.
int stackAmount(const Item& item);

} // namespace game
