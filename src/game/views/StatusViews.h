#pragma once
#include <memory>

#include "engine/display/Group.h"
#include "game/economy/Crafter.h"
#include "game/economy/Worker.h"
#include "game/ui/CrafterStatus.h"
#include "game/ui/WorkerStatus.h"

namespace game {

// The status widget under a crafter's or a worker's portrait, built into `portrait` (the group
// the portrait view returned) and returned; the caller keeps it. One widget per portrait: one
// already there is removed. Null when the portrait is not on screen.
CrafterStatusPtr drawStatusImage(const CrafterPtr& crafter, const engine::GroupPtr& portrait);
WorkerStatusPtr drawStatusImage(const WorkerPtr& worker, const engine::GroupPtr& portrait);

} // namespace game
