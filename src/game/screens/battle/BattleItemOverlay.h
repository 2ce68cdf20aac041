#pragma once
#include <memory>
#include <vector>

#include "engine/time/Timers.h"
#include "game/screens/KitScreen.h"
#include "game/screens/battle/BattleViews.h"
#include "game/views/ActionPreview.h"
#include "game/views/ItemIconGroup.h"

namespace game {

class BattleButton;
class BattleMenu;

// The backpack during a hero's turn: a row of item icons, previews over every hero, an item's card
// on a long press, and "Skills" back to the command overlay. A hero is picked as on the battle screen.
class BattleItemOverlay : public KitScreen {
public:
    struct Args {
        BattleViews views;
    };
    BattleItemOverlay();
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
    void destroy(const engine::SceneEvent& e) override;

    int selectedItem() const { return _selected; }
    const std::vector<ActionPreviewPtr>& results() const { return _results; }
    const std::vector<ItemIconGroupPtr>& itemImages() const { return _icons; }

private:
    BattleViews _views;
    BattleMenu* _menu = nullptr;
    int _selected = 1;
    bool _firstLoad = true;
    std::vector<ItemIconGroupPtr> _icons;
    std::vector<ActionPreviewPtr> _results;
    std::vector<std::shared_ptr<BattleButton>> _buttons;
    engine::ImagePtr _highlight;
    engine::TimerHandle _infoTimer;
    engine::GroupPtr _bandLayer, _itemLayer, _resultLayer, _cardLayer;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    void selectItem(int index);
    bool iconTouched(engine::TouchEvent& e);
    void showCard(int index);
};

} // namespace game
