#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// A mock-up of the material picker with placeholder content; only the backdrop does anything.
class AddMaterialOverlayORIG : public KitScreen {
public:
    static constexpr Spot CENTRE{0.5f, 0.5f};
    static constexpr Extent PANEL{0.82f, 0.8f};
    static constexpr Spot CURRENT{0.2f, 0.4f};
    static constexpr float CURRENT_BOX = 110;
    static constexpr Spot FIRST_BOX{0.4f, 0.33f};
    static constexpr float BOX = 60;
    static constexpr float BOX_STEP = 72;
    static constexpr Spot ADD{0.2f, 0.75f};
    static constexpr float ADD_RADIUS = 32;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
};

} // namespace game::legacy
