#pragma once
#include <memory>
#include <string>

#include "engine/system/Json.h"
#include "game/adventure/Hero.h"
#include "game/assembly/GameApp.h"

namespace gametest {

// A quest team: three level-30 Marauders with ids 1 to 3.
inline void hireMarauderTeam() {
    for (int id = 1; id <= 3; ++id)
        game::world().heroList.push_back(std::make_shared<game::Hero>(engine::Json{
            {"id", id}, {"name", "Hero" + std::to_string(id)}, {"class", "Marauder"}, {"level", 30}}));
}

} // namespace gametest
