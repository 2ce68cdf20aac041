#include "game/adventure/AI.h"

namespace game {

AI::AI(const engine::Json& params) : Character(params) {}

} // namespace game
