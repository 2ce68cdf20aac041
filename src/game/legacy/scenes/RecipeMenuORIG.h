#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// A mock-up recipe grid: fourteen slots, each asking for the ingredients panel by its bare name.
class RecipeMenuORIG : public KitScreen {
public:
    static constexpr Spot TITLE{0.5f, 0.1f};
    static constexpr Spot GOLD{0.85f, 0.1f};
    static constexpr int PER_ROW = 7;
    static constexpr float SLOT = 70;
    static constexpr float STEP = 0.125f; // of the width
    static constexpr Spot FIRST_SLOT{0.125f, 0.38f};
    static constexpr float ROW_STEP = 0.27f;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
    static Spot slotSpot(int slot); // from 1
};

} // namespace game::legacy
