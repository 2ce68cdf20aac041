/*
 * Grows a random chain of rooms from the screen's centre and lets the player move a marker over
 * it. show() drops the old map and startMap() places room 1; attempt() then re-arms its own timer,
 * adding at most one room a tick, until ROOMS are placed and the marker appears. From then on
 * touchRoom() moves the marker. A dead end throws the chain away and starts again.
 */
#include "game/legacy/scenes/TravelMenu.h"

#include <array>
#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/system/Random.h"
#include "game/base/UIData.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/ui/Motion.h"

namespace game::legacy {

namespace {

// Up, down, left, right for the draws 1 to 4.
constexpr std::array<std::array<float, 2>, 4> DIRECTIONS{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

} // namespace

void TravelMenu::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // The old map goes; a new one is drawn.
    if (_map) _map->removeSelf();
    _map = engine::display::newGroup(view().get());
    _restarts = 0;
    startMap();
}

void TravelMenu::startMap() {
    _map->removeAll();
    _rooms.clear();
    _marker.reset();
    placeRoom(W_ / 2, H_ / 2);
    _timer = engine::Core::get().timers().performWithDelay(TICK_MS, [this] { attempt(); });
}

void TravelMenu::placeRoom(float x, float y) {
    // Ids count from 1 in placing order, which is why startMap() empties _rooms first.
    const Room room{x, y, static_cast<int>(_rooms.size()) + 1};
    _rooms.push_back(room);
    if (auto image = engine::display::newImageRect(_map.get(), "UI/Room.png", STEP, STEP)) {
        image->x = x, image->y = y;
        // The room is captured by value, since _rooms may move its elements as it grows.
        image->addTouchListener([this, room](engine::TouchEvent& t) {
            if (t.phase == "ended") touchRoom(room);
            return true;
        });
    }
}

// Exact comparison relies on positions being built by whole STEPs from the centre.
bool TravelMenu::taken(float x, float y) const {
    for (const auto& r : _rooms)
        if (r.x == x && r.y == y) return true;
    return false;
}

void TravelMenu::attempt() {
    auto& timers = engine::Core::get().timers();
    // No new timer is set on this path, which ends the generation.
    if (static_cast<int>(_rooms.size()) >= ROOMS) {
        _marker = engine::display::newImageRect(_map.get(), "UI/Player.png", STEP, STEP);
        if (_marker) _marker->x = _rooms.front().x, _marker->y = _rooms.front().y;
        return;
    }
    const Room& current = _rooms.back();
    // Walled in: every neighbour taken, no draw could place a room. Start over from room 1.
    bool walledIn = true;
    for (const auto& d : DIRECTIONS)
        walledIn = walledIn && taken(current.x + d[0] * STEP, current.y + d[1] * STEP);
    if (walledIn) {
        ++_restarts;
        startMap();
        return;
    }
    const auto& d = DIRECTIONS[static_cast<std::size_t>(engine::Random::between(1, 4) - 1)];
    // Worked out before placeRoom(), whose push_back may invalidate current. A draw of 3 means
    // left: x falls by 48 and y stays.
    const float x = current.x + d[0] * STEP, y = current.y + d[1] * STEP;
    // A taken spot costs a tick and the next one draws again; the check above guarantees that a
    // free neighbour exists.
    if (!taken(x, y)) placeRoom(x, y);
    _timer = timers.performWithDelay(TICK_MS, [this] { attempt(); });
}

void TravelMenu::touchRoom(const Room& room) {
    // Before the marker stands a touch does nothing; after, only a neighbour by position.
    if (!_marker) return;
    const float dx = std::fabs(room.x - _marker->x), dy = std::fabs(room.y - _marker->y);
    // Order in the chain does not matter: if rooms 1 to 4 form a square, room 4 can be reached
    // straight from room 1. During a slide the marker is between rooms, so touches fail this exact
    // test.
    if (!((dx == STEP && dy == 0) || (dx == 0 && dy == STEP))) return;
    engine::Core::get().transitions().to(_marker, Tween(MOVE_MS).x(room.x).y(room.y));
}

void TravelMenu::travelSceneUI() {
    namespace d = engine::display;
    label("Redoro Raredo", {0.25f, 0.08f}, titleFont, 60, 0, engine::TextAlign::Center);
    auto line = d::newRect(view().get(), 0.75f * W_, 0.04f * H_, 0.5f * W_, 5);
    line->setFillColor({1, 1, 1, 1});
    for (int i = 0; i < 3; ++i)
        frameBox(view().get(), (0.55f + 0.13f * static_cast<float>(i)) * W_, 0.15f * H_, 72);
    for (float x : {0.8f, 0.92f})
        d::newRect(view().get(), x * W_, 0.9f * H_, 117.25f, 61.25f)->setFillColor({0.3f, 0.3f, 0.3f, 1});
}

void TravelMenu::hide(const engine::SceneEvent& e) {
    // The map stays; the generation stops.
    if (e.phase == "will") _timer.cancel();
}

} // namespace game::legacy
