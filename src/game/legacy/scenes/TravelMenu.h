#pragma once
#include <vector>

#include "engine/display/ImageObject.h"
#include "engine/time/Timers.h"
#include "game/screens/KitScreen.h"

namespace game::legacy {

// The room-map prototype: a random chain of ten rooms, one placed a timer tick, and a marker
// that steps from room to neighbouring room.
class TravelMenu : public KitScreen {
public:
    struct Room {
        float x = 0, y = 0;
        int id = 0;
    };
    static constexpr int ROOMS = 10;
    static constexpr float STEP = 48; // also the size of a room and of the marker
    static constexpr double TICK_MS = 0;
    static constexpr double MOVE_MS = 500;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    const std::vector<Room>& rooms() const { return _rooms; }
    const engine::ImagePtr& marker() const { return _marker; }
    int restarts() const { return _restarts; }
    // The header the screen never draws.
    void travelSceneUI();

private:
    void startMap();
    void placeRoom(float x, float y);
    void attempt();
    bool taken(float x, float y) const;
    void touchRoom(const Room& room);

    engine::GroupPtr _map;
    std::vector<Room> _rooms;
    engine::ImagePtr _marker;
    engine::TimerHandle _timer;
    int _restarts = 0;
};

} // namespace game::legacy
