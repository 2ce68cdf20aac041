/*
 * Declares a battle screen driven by the four scene events create, show, hide and destroy, with
 * one selected slot that starts at 1. The public getters expose that slot, the running row, the
 * predictions and the icons to other code without letting it change them. Drawing, targeting and
 * tutorial steps stay private and share the layer groups held as members.
 */
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/display/ImageObject.h"
#include "engine/time/Timers.h"
#include "game/screens/KitScreen.h"
#include "game/screens/battle/BattleViews.h"
#include "game/views/ActionPreview.h"
#include "game/views/SkillIconGroup.h"

namespace game {

// Names alone are enough here, because the members are raw or shared pointers; a shared_ptr,
// unlike a unique_ptr, can be destroyed where its type is incomplete.
class AutoButton;
class BattleButton;
class BattleMenu;
class TutorialHand;
class TutorialPanel;

// The command overlay of a hero's turn: Attack, Focus, Items, the hero's abilities, the predicted
// results over the targets, and the battle tutorial rows 6 to 9.
class SkillOverlay : public KitScreen {
public:
    struct Args {
        BattleViews views;
        int tutorialID = 0; // 0: none
    };
    static constexpr int FIRST_ROW = 6;
    static constexpr int LAST_ROW = 9;

    SkillOverlay();
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
    void destroy(const engine::SceneEvent& e) override;

    int selected() const { return _selected; }
    int runningRow() const { return _row; }
    // This and icons() return references into the overlay, so a caller must not keep them past its
    // lifetime.
    const std::vector<ActionPreviewPtr>& predictions() const { return _predictions; }
    const std::map<int, SkillIconGroupPtr>& icons() const { return _icons; }
    BattleButton* commandButton(int id) const;

private:
    BattleViews _views;
    // _menu and _actor are raw pointers: the overlay does not own them, and they must outlive
    // their use here.
    BattleMenu* _menu = nullptr;
    Combatant* _actor = nullptr;
    int _selected = 1;
    bool _firstPrediction = true;
    int _row = 0;
    std::vector<ActionPreviewPtr> _predictions;
    std::vector<std::shared_ptr<BattleButton>> _buttons;
    std::map<int, SkillIconGroupPtr> _icons;
    engine::ImagePtr _ring;
    std::shared_ptr<AutoButton> _auto;
    engine::DisplayObjectPtr _focusBackground;
    engine::RectPtr _outerBeam, _innerBeam;
    engine::GroupPtr _band, _iconLayer, _buttonLayer, _effectLayer, _predictionLayer, _autoLayer,
        _tutorialLayer, _infoLayer;
    std::shared_ptr<TutorialPanel> _panel;
    std::shared_ptr<TutorialHand> _hand;
    engine::RectPtr _tutorialBackdrop;
    engine::TimerHandle _infoTimer, _autoTimer;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    void drawFocusBackground();
    void drawIcons();
    void drawButtons();
    void selectSkill(int slot);
    std::string targetOf(int slot) const;
    void light(int id);
    void hideTargets();
    void lightEnemies();
    void lightHeroes();
    void showAllTargets();
    void showActionResult(const std::string& kind);
    void clearPredictions();
    void onFocus();
    void onItems();
    void onAuto();
    bool iconTouched(engine::TouchEvent& e);
    void showInfo(int slot, float fingerY);

    void startRow();
    void startSequence();
    void endRow();
};

} // namespace game
