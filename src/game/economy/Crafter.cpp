#include "game/economy/Crafter.h"

#include "game/frame/DeviceTime.h"

namespace game {

bool Crafter::isComplete() const { return hasCraft && craftCompleteTime - deviceTime() < 0; }

} // namespace game
