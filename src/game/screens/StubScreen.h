#pragma once
#include "game/screens/KitScreen.h"

namespace game {

// A screen not built yet: it shows its name, and a way back to the shop front (a full screen) or
// off the overlay.
class StubScreen : public KitScreen {
public:
    explicit StubScreen(bool overlay) : _overlay(overlay) {}
    void create(const engine::SceneEvent& e) override;

private:
    bool _overlay;
};

} // namespace game
