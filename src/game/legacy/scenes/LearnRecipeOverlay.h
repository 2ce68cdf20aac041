#pragma once
#include <memory>
#include <vector>

#include "game/economy/Crafter.h"
#include "game/economy/Equipment.h"
#include "game/screens/KitScreen.h"
#include "game/views/EquipmentCard.h"

namespace game::legacy {

// The earlier way a crafter learns recipes: one card per recipe the inventory's scrolls can teach
// it; a confirmed "Learn" uses that scroll up.
class LearnRecipeOverlay : public KitScreen {
public:
    struct Args {
        std::shared_ptr<Crafter> crafter;
    };
    // An offered recipe, and where the scroll offering it stands in the item list (from 0).
    struct Offer {
        std::shared_ptr<Equipment> item;
        std::string recipe;
        std::size_t invID = 0;
    };
    static constexpr Spot TITLE{0.5f, 0.16f};
    static constexpr Spot CENTRE{0.5f, 0.5f};
    static constexpr Extent PANEL{0.95f, 0.8f};
    static constexpr float FIRST_CARD = 0.2f;
    static constexpr float CARD_STEP = 0.3f;
    static constexpr float CARDS_Y = 0.55f;
    static constexpr Spot LEARN{0.38f, 0.62f};
    static constexpr Spot CANCEL{0.62f, 0.62f};

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    const std::vector<Offer>& offers() const { return _offers; }
    const engine::GroupPtr& box() const { return _box; }
    static Spot cardSpot(int k) { return {FIRST_CARD + CARD_STEP * static_cast<float>(k), CARDS_Y}; }

private:
    void buildOffers();
    void ask(std::size_t offer);

    std::shared_ptr<Crafter> _crafter;
    std::vector<Offer> _offers;
    std::vector<std::shared_ptr<EquipmentCard>> _cards;
    engine::GroupPtr _cardLayer;
    engine::GroupPtr _box;
};

} // namespace game::legacy
