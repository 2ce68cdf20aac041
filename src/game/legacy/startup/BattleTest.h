#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// A test page of the portrait mask: five masked copies of one class portrait under "Heroes".
class BattleTest : public KitScreen {
public:
    static constexpr const char* PORTRAIT = "Heroes/dark knight_512.png";
    static constexpr const char* MASK = "UI/mask_2.png";
    static constexpr float SIZE = 360;
    static constexpr int COUNT = 5;
    static constexpr Spot MASK_OFFSET{-0.02f, -0.09f};

    // Draws over what an earlier show drew: nothing is taken down.
    void show(const engine::SceneEvent& e) override;
    static float portraitX(int n) { return (0.2f * static_cast<float>(n) - 0.09f) * W_; }
};

} // namespace game::legacy
