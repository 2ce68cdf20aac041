#pragma once
#include "engine/display/Group.h"
#include "game/economy/Character.h"
#include "game/economy/Customer.h"
#include "game/views/TouchHandler.h"

namespace game {

// How a person is drawn. The portrait is inserted into `group` when there is one and returned; the
// caller keeps it (a status widget is then drawn into it, see StatusViews and HeroView).

// The framed full-height portrait of a crafter, worker or hero; a customer's is its own.
engine::GroupPtr newGraphic(const Character& character, float x, float y, engine::Group* group,
                            TouchHandler characterEvent, TouchHandler statusEvent = nullptr, float scale = 1);
// The x of slot k of a row of n portraits. The portrait stands 0.07 W left of its slot, which puts
// the first of five half off a 667-wide window: such a row moves right just enough to show it whole.
float portraitX(int n, int k);
// The y given to the portraits of a hub's row (of the height): with the level number at the top of
// the frame, it shows below the title bar's Silver, keys and resource counters.
constexpr float HUB_ROW_Y = 0.63f;
// The 300 by 300 portrait "Customers/<name>_1024.png" of the customer screen, a picture only.
engine::GroupPtr newGraphic(const Customer& customer, float x, float y, engine::Group* group);

} // namespace game
