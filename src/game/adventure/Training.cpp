#include "game/adventure/Training.h"

namespace game {

Training::Training(const engine::Json& params) {
    name = params.value("name", "");
    region = params.value("region", "");
}

void Training::startTraining() {}

engine::Json Training::getSaveData() const {
    return engine::Json::object();
}

} // namespace game
