#pragma once
#include "engine/display/DisplayObject.h"

// The earliest navigation: touch handlers that open a screen when the touch ends, without
// arguments. Only a legacy layout hands one to a button.
namespace game::legacy {

bool gotoMainScene(const engine::TouchEvent& e);
bool gotoCraftingScene(const engine::TouchEvent& e);
bool gotoBattleScene(const engine::TouchEvent& e);
// Names a picker no screen of that bare name answers to: the request warns and opens nothing.
bool gotoAddMaterialOverlay(const engine::TouchEvent& e);
bool gotoCraftConfirmOverlay(const engine::TouchEvent& e);
// A tap rather than a drag: the touch stayed strictly within 25 units of its start on both axes.
bool moveCheck(const engine::TouchEvent& e);

} // namespace game::legacy
