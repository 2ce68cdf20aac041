#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ScrollView.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"
#include "game/economy/IAP.h"
#include "game/screens/KitScreen.h"

namespace game {

// The Silver shop, opened by the title bar's shop icon: crafter items for Silver, one tile each,
// with a purchase popup and its info popup.
class IAPOverlay : public KitScreen {
public:
    static constexpr const char* TITLE = "Special Offers";
    static constexpr const char* EQUIPPED = "Your Item has been Equipped";
    static constexpr double EQUIPPED_EXTRA_MS = 1000;
    static constexpr float TILE_STEP = 0.265f, FIRST_TILE = 0.155f; // of the width
    static constexpr float TILE_DRAG = 25;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    const std::vector<IAP>& offers() const { return _offers; }
    const engine::ScrollViewPtr& row() const { return _scroll; }
    bool isPurchaseOpen() const { return bool(_purchase); }
    bool isInfoOpen() const { return bool(_info); }

private:
    void showTab();
    bool tileTouch(engine::TouchEvent& e);
    void openPurchase(int id);
    void closePurchase();
    void openInfo(const IAP& offer);
    void closeInfo();

    std::vector<std::string> _tabs;
    std::vector<IAP> _offers;
    engine::GroupPtr _frame, _top, _tabRow, _purchase, _info;
    engine::ScrollViewPtr _scroll;
    engine::TextPtr _title, _silver;
    engine::RectPtr _titlePlate;
};

} // namespace game
