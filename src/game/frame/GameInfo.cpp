#include "game/frame/GameInfo.h"
