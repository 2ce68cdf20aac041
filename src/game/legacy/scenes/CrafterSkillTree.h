#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// A mock-up of a crafter's skill tree: three empty skills and a points box.
class CrafterSkillTree : public KitScreen {
public:
    static constexpr float RADIUS = 40;
    static constexpr Spot POINTS{0.85f, 0.2f};

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
};

} // namespace game::legacy
