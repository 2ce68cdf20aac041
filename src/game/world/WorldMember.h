#pragma once

namespace game {

struct World;

// A model object that reaches the rest of the game through the world it belongs to (its
// rosters, its game object and the ports). Without a world, as in a test of the object alone,
// every port is missing and the object keeps to itself.
class WorldMember {
public:
    void setWorld(World* world) { _world = world; }
    World* belongsTo() const { return _world; }

protected:
    ~WorldMember() = default;
    World* _world = nullptr;
};

} // namespace game
