#pragma once
#include <memory>
#include <string>

#include "engine/system/Json.h"
#include "game/adventure/Hero.h"
#include "game/world/World.h"

namespace gametest {

// A quest team of the world: three level-30 Marauders with ids 1 to 3.
inline void hireMarauderTeam(game::World& world) {
    for (int id = 1; id <= 3; ++id)
        world.heroList.push_back(std::make_shared<game::Hero>(
            engine::Json{
                {"id", id}, {"name", "Hero" + std::to_string(id)}, {"class", "Marauder"}, {"level", 30}},
            &world));
}

} // namespace gametest
