#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// A mock-up of a guild page with placeholder texts; nothing on it reacts, so any tap closes it.
class GuildOverlay : public KitScreen {
public:
    static constexpr Spot CENTRE{0.5f, 0.5f};
    static constexpr Extent PANEL{0.77f, 0.9f};
    static constexpr float ICON = 72;
    static constexpr float TEXT_AREA_W = 480;
    static constexpr float TEXT_AREA_H = 180;
    static constexpr Spot ICON_AT{0.2f, 0.18f};
    static constexpr Spot NAME_AT{0.4f, 0.16f};
    static constexpr Spot RANK_AT{0.4f, 0.26f};
    static constexpr Spot COUNT_AT{0.78f, 0.2f};
    static constexpr Spot TEXT_AREA_AT{0.5f, 0.53f};
    static constexpr float BUTTON_Y = 0.85f;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
};

} // namespace game::legacy
