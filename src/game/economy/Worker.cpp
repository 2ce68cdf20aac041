#include "game/economy/Worker.h"

#include "game/frame/DeviceTime.h"

namespace game {

bool Worker::isComplete() const { return hasWork && workCompleteTime - deviceTime() < 0; }

} // namespace game
