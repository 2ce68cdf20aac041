#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// An overlay of the earlier crafter design that was never filled in: it draws nothing.
class CrafterSelectOverlay : public KitScreen {};

} // namespace game::legacy
