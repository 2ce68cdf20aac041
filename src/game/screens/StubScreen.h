#pragma once
#include <string>

#include "game/navigation/GameScene.h"

namespace game {

// A screen not built yet: it shows its name, and a way back to the shop front.
class StubScreen : public GameScene {
public:
    explicit StubScreen(bool overlay) : _overlay(overlay) {}
    void create(const engine::SceneEvent& e) override;

private:
    bool _overlay;
};

} // namespace game
