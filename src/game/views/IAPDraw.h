#pragma once
#include <optional>
#include <utility>

#include "engine/display/Group.h"
#include "game/economy/IAP.h"
#include "game/views/TouchHandler.h"

namespace game {

// The Silver shop's 150 by 150 tile of an offer at (x, y): frame, picture, name and price, or
// "Purchased" at 0.7 opacity once bought. Its touch area carries `id` and `isPurchased` and hands
// every phase to onEvent.
engine::GroupPtr newGraphic(const IAP& offer, float x, float y, engine::Group* group, TouchHandler onEvent);

// The natural size of the offer's picture; none when it is missing.
std::optional<std::pair<int, int>> getImageSize(const IAP& offer);

} // namespace game
