#include "game/adventure/Hero.h"

#include "game/frame/DeviceTime.h"

namespace game {

bool Hero::isTrainingComplete() const { return isTraining && trainingCompleteTime - deviceTime() < 0; }

} // namespace game
