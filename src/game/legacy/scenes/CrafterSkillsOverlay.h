#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// A mock-up of a crafter's skill grid: four title boxes beside sixteen empty skill boxes.
class CrafterSkillsOverlay : public KitScreen {
public:
    static constexpr float BOX = 50;
    static constexpr float STEP = 60;
    static constexpr Spot FIRST_TITLE{0.25f, 0.2f};
    static constexpr Spot FIRST_SKILL{0.42f, 0.2f};

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
};

} // namespace game::legacy
