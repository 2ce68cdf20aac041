#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/display/ScrollView.h"
#include "game/legacy/LegacyModel.h"
#include "game/screens/KitScreen.h"

namespace game::legacy {

// The player's attempts at a unique item, with how many materials each got right; picking one
// refills the slots of the scene beneath with the player's own stacks of those materials when the
// overlay closes. Opened with the unique's row (from 1) as its bare parameter.
class UniqueInfoOverlay : public KitScreen {
public:
    static constexpr Spot TITLE{0.5f, 0.09f};
    static constexpr float STRIP_TOP = 0.17f;
    static constexpr float STRIP_H = 0.66f;
    static constexpr float CARD_W = 180;
    static constexpr float CARD_STEP = 200;
    static constexpr float ICON = 50 * 0.9f;
    static constexpr float DOT = 6;
    static constexpr float PRESSED_SCALE = 0.95f;

    explicit UniqueInfoOverlay(LegacyModel model) : _model(std::move(model)) {}
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // The centre of the n-th card (from 0) on the content area, for the tests.
    static Spot cardSpot(int n);

private:
    void drawCard(int n, const std::vector<std::string>& attempt);
    bool onCardTouch(engine::TouchEvent& e, const engine::GroupPtr& card,
                     const std::vector<std::string>& attempt);

    LegacyModel _model;
    int _uniqueID = 0;
    std::shared_ptr<engine::ScrollView> _strip;
    std::array<std::optional<LegacyMaterial>, 4> _prefill;
    bool _handedToStrip = false;
};

} // namespace game::legacy
