#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/ScrollView.h"
#include "game/legacy/data/LegacyTables.h"
#include "game/screens/KitScreen.h"

namespace game::legacy {

// The synergies of a recipe's template as cards on a sideways strip.
class SynergyInfoOverlay : public KitScreen {
public:
    struct Args {
        std::vector<SynergyRow> synergyList;
        std::string recipeID; // a recipe's name
    };
    static constexpr Spot TITLE{0.5f, 0.1f};
    static constexpr float STRIP_TOP = 0.2f;
    static constexpr float STRIP_H = 0.6f;
    static constexpr float CARD_W = 180;
    static constexpr float CARD_STEP = 200;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // The card of one synergy row: its name, what it asks for and what it gives.
    static engine::GroupPtr newSynergyCard(float x, float y, engine::Group* group, const SynergyRow& row,
                                           float height);
    // Picking a card does nothing.
    void selectSynergy() {}

private:
    std::shared_ptr<engine::ScrollView> _strip;
};

} // namespace game::legacy
