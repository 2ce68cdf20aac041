#pragma once
#include <memory>
#include <vector>

#include "game/economy/Equipment.h"
#include "game/screens/KitScreen.h"
#include "game/ui/SlideCarousel.h"

namespace game::legacy {

// A mock-up of a blacksmith's crafting screen: four template cards under fixed placeholder texts.
// A second layout, with a carousel of item panels and four material slots, is drawn by no show.
class CraftingMenuOrig : public KitScreen {
public:
    static constexpr Spot TITLE{0.5f, 0.08f};
    static constexpr Spot LEVEL{0.5f, 0.18f};
    static constexpr Spot GOLD{0.85f, 0.08f};
    static constexpr float CARDS_Y = 0.52f;
    static constexpr float CARD_STEP = 0.2f;
    static constexpr float FIRST_CARD = 0.2f;
    static constexpr Extent CARD{0.18f, 0.5f};
    static constexpr float PICTURE = 80;
    static constexpr std::array<const char*, 4> TEMPLATES{"Dagger", "Sword", "Axe", "Platemail"};
    static constexpr int PANELS = 5;
    static constexpr Spot FIRST_SLOT{0.66f, 0.4f};
    static constexpr float SLOT = 60;
    static constexpr float SLOT_STEP = 72;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // The second layout, and what its carousel tells it.
    void drawCarouselLayout();
    void craftingSwipeListener(const CarouselEvent& event);
    const std::shared_ptr<SlideCarousel>& carousel() const { return _carousel; }
    int cleanUps() const { return _cleanUps; }

private:
    void titleLines();
    engine::GroupPtr _carouselGroup;
    std::shared_ptr<SlideCarousel> _carousel;
    std::vector<std::shared_ptr<Equipment>> _panels;
    int _cleanUps = 0;
};

} // namespace game::legacy
