/*
 * Sets out the layout of a fixed stats screen: positions are fractions of the screen, while the
 * portrait and slot sizes are in display units.
 */
#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// A mock-up of a crafter's stats sheet with fixed placeholder values.
class CrafterStatsMenuDos : public KitScreen {
public:
    static constexpr Spot NAME{0.22f, 0.12f};
    static constexpr Spot LEVEL{0.22f, 0.24f};
    // Names run rightward from LINES_X and values end at VALUES_X, so a name and its value share
    // 0.36 - 0.08 = 0.28 of the width.
    static constexpr float LINES_X = 0.08f;
    static constexpr float VALUES_X = 0.36f;
    static constexpr float FIRST_LINE = 0.34f;
    static constexpr float LINE_STEP = 0.08f;
    static constexpr Spot PORTRAIT{0.62f, 0.45f};
    static constexpr float PORTRAIT_SIZE = 256;
    static constexpr float SLOT = 64;
    static constexpr Spot FIRST_SLOT{0.88f, 0.3f};
    static constexpr Spot MASTERY{0.5f, 0.9f};
    static constexpr Spot LEARN{0.75f, 0.9f};

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
};

} // namespace game::legacy
