#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "game/economy/Crafter.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/KitScreen.h"
#include "game/views/EquipmentCard.h"

namespace game {

class ExpBar;
class RectButton;

// The craft result: the item, the crafter's skill and specialty bars filling with the craft's
// experience, and "Equip", "Collect" or "Sell", which hand the craft over. Args:
// CraftFinishOverlayArgs.
class CraftFinishOverlay : public KitScreen {
public:
    static constexpr const char* PANEL_IMAGE = "UI/UI Overlay 2.png";
    static constexpr const char* FLASH_IMAGE = "UI/Fill_Anim_Flash.png";
    static constexpr double BAR_DELAY = 200, BAR_TIME = 500;

    // What the hand-over applies, computed as the overlay begins to show.
    struct Result {
        int crafterID = 0;
        SkillExperience skill;
        SpecExperience spec;
        std::string recipeName; // empty unless made from a named recipe
    };
    // The hand-over, once: the status widget's mark, the recipe found, the crafter free, the
    // experience. A copy of it stays safe to call after the overlay is gone.
    static std::function<void()> handOver(const Result& result, std::weak_ptr<CrafterStatus> status);

    CraftFinishOverlay();
    ~CraftFinishOverlay() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    const Result& result() const { return _result; }
    ExpBar* skillBar() const { return _skillBar.get(); }
    ExpBar* specBar() const { return _specBar.get(); }

private:
    struct BarState;
    void drawBar(BarState& bar, float y);
    void startBars(bool animate);
    void levelUpStep();
    void levelUp(BarState& bar);
    void collect();
    void sell();
    void equip();
    void done();

    std::shared_ptr<Crafter> _crafter;
    EquipmentPtr _item;
    std::weak_ptr<CrafterStatus> _status;
    Result _result;
    std::function<void()> _handOver;
    bool _firstPass = true;
    std::unique_ptr<ExpBar> _skillBar, _specBar;
    std::shared_ptr<BarState> _skillState, _specState;
    engine::GroupPtr _group;
    // False once hiding began: the level-up's timers then touch nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
