#pragma once
#include <memory>

#include "game/economy/Item.h"
#include "game/screens/KitScreen.h"

namespace game::legacy {

// A mock-up of the craft confirmation: a sample item card and four empty material boxes.
class CraftConfirmOverlayORIG : public KitScreen {
public:
    static constexpr Spot CENTRE{0.5f, 0.5f};
    static constexpr Extent PANEL{0.8f, 0.75f};
    static constexpr Spot CARD_AT{0.33f, 0.4f};
    static constexpr float CARD_SCALE = 0.5f;
    static constexpr const char* SAMPLE = "Sword +1";
    static constexpr Spot NAME_AT{0.37f, 0.33f};
    static constexpr Spot STATS_AT{0.33f, 0.6f};
    static constexpr Spot FIRST_BOX{0.62f, 0.38f};
    static constexpr float BOX = 60;
    static constexpr float BOX_STEP = 72;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    std::shared_ptr<Item> _sample;
};

} // namespace game::legacy
