#include "game/economy/Sale.h"

#include "game/frame/DeviceTime.h"

namespace game {

bool Sale::isItemSold() const { return sellCompleteTime - deviceTime() < 0; }

} // namespace game
