/*
 * Supplies an empty tick(), so back ends that need no clock can ignore it.
 */
#include "engine/net/Notifications.h"

namespace engine {

Notifications::~Notifications() = default;

void Notifications::tick(double) {}

} // namespace engine
