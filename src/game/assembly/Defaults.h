#pragma once
// Moved: the switches and the tables the rules read are in base/Switches.h, the making of a new
// game in assembly/NewGame.h. This forward goes once nothing includes it.
#include "game/base/Switches.h"
