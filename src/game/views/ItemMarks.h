#pragma once

#include "game/economy/Item.h"

namespace game {

// The marks an item's icon and card carry that depend on the running game: a scroll gets the
// green outline while some crafter can learn it and the star while no crafter knows its recipe
// (asked of the running game's player; none without one). Other items answer for themselves.
bool showsLearnableOutline(const Item& item);
bool showsUnfoundStar(const Item& item);

} // namespace game
