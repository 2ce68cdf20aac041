#pragma once
#include <memory>
#include <vector>

#include "engine/display/ScrollView.h"
#include "engine/time/Timers.h"
#include "game/economy/Consumable.h"
#include "game/screens/quests/QuestPanelOverlay.h"
#include "game/ui/TutorialHand.h"
#include "game/views/ItemIconGroup.h"
#include "game/views/TouchHandler.h"

namespace game {

class TutorialPanel;

// Packs consumables from the inventory into the backpack and back, a unit per tap.
class QuestProvisionOverlay : public QuestPanelOverlay {
public:
    using Args = std::vector<int>; // the heroes who would go
    static constexpr const char* LABEL = "Provision Overlay";
    static constexpr float STRIP_W = 675, STRIP_H = 86, STRIP_TOP = 210;
    static constexpr double HOLD_MS = 250;
    static constexpr float DRAG_DISTANCE = 25;

    // 5 units from level 15, 4 from level 10, else 3.
    static int capacityFor(int bestLevel);

    ~QuestProvisionOverlay() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    struct Entry {
        ConsumablePtr item;
        ItemIconGroupPtr icon;
    };
    void drawBackpack();
    void drawStrip();
    void addUnit(const ConsumablePtr& item, const ItemIconGroupPtr& icon);
    void removeUnit(const ConsumablePtr& item);
    void updateCounter();
    void showCard(const ConsumablePtr& item, float y);
    // The touch of an icon: a hold shows the card, a drag scrolls the strip, a tap runs the action.
    TouchHandler iconTouch(std::function<void()> tap, std::shared_ptr<ConsumablePtr> item, bool inStrip);
    void tutorialStep(int row);
    void endTutorial();

    int _capacity = 3;
    bool _tutorial = false;
    std::vector<Entry> _strip;
    engine::ScrollViewPtr _stripView;
    engine::GroupPtr _backpackRow;
    engine::TextPtr _counter;
    engine::RectPtr _blocker;
    engine::GroupPtr _tutorialLayer;
    std::shared_ptr<TutorialPanel> _panel;
    std::unique_ptr<TutorialHand> _hand;
    engine::TimerHandle _hold;
};

} // namespace game
