#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// A mock-up of the collection pages: three boxes and "Coming Soon!".
class AppendixMenu : public KitScreen {
public:
    static constexpr float BOX = 150;
    static constexpr float BORDER = 5;
    static constexpr Spot COMING_SOON{0.5f, 0.85f};
    static constexpr float BOX_Y = 0.45f;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
};

} // namespace game::legacy
