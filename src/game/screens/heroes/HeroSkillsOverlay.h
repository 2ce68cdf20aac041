/*
 * Declares an overlay that keeps its selection as plain ids and what it draws as layers and object
 * handles. The scene system enters through show and hide, the private methods draw or change one
 * part each, and the public getters read the state back.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/ScrollView.h"
#include "game/screens/KitScreen.h"
#include "game/screens/heroes/HeroEquipArgs.h"

namespace game {

// Only shared pointers to these two are held here, so their names are enough; code that uses their
// members needs the full types.
class RectButton;
class TutorialPanel;

// A hero's abilities or passives, the selected one described; the tier an active ability is used
// at; and, under "Manage", swapping an active ability with a reserve one.
class HeroSkillsOverlay : public KitScreen {
public:
    using Args = HeroOverlayArgs;
    static constexpr const char* LABEL = "Hero Skills Overlay";
    // Six icons at this step span 5 x 0.135 = 0.675 of the width from the first to the last.
    static constexpr float ICON_STEP = 0.135f; // of the width
    static constexpr std::size_t ROW_FIT = 6;  // reserves beyond this scroll

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    int skillID() const { return _skillID; }
    int manageID() const { return _manageID; }
    bool showingPassives() const { return _currentSort == 2; }
    bool managing() const { return _managing; }
    // The badge and the tier control count as shown while their handles are held, so whatever
    // removes either one must reset its handle too.
    bool badgeShown() const { return _badge != nullptr; }
    bool tierControlShown() const { return _tier != nullptr; }
    std::shared_ptr<engine::ScrollView> reserveStrip() const { return _reserveStrip; }

private:
    void drawIcons();
    void drawSkillDesc(const Skill& skill, bool tierControl);
    void describeSelected();
    void selectIcon(int entry);
    void toggle();
    void startManage();
    void drawReserves();
    void pickReserve(int entry);
    void swap();
    void cancelManage();
    void changeTier(int delta);
    void runTutorial(int row);

    HeroPtr _hero;
    int _skillID = 2;
    int _manageID = 0;
    int _currentSort = 1; // 1 abilities, 2 passives
    bool _managing = false;
    bool _hadReserves = false;
    std::optional<int> _tutorialID;
    engine::GroupPtr _panelLayer, _titleLayer, _iconLayer, _descLayer, _buttonLayer, _reserveLayer,
        _tutorialLayer;
    std::vector<engine::DisplayObjectPtr> _icons, _reserveIcons;
    engine::DisplayObjectPtr _selector, _reserveSelector, _badge;
    engine::GroupPtr _tier;
    std::shared_ptr<RectButton> _manage, _toggle, _swap, _cancel;
    std::shared_ptr<engine::ScrollView> _reserveStrip;
    std::shared_ptr<TutorialPanel> _panel;
};

} // namespace game
