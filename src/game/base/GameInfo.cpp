#include "game/base/GameInfo.h"
