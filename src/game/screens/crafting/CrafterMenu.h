#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Group.h"
#include "engine/time/Timers.h"
#include "game/economy/Crafter.h"
#include "game/economy/Equipment.h"
#include "game/screens/KitScreen.h"
#include "game/ui/CrafterStatus.h"
#include "game/views/CharacterDraw.h"

namespace game {

class TitleBar;
class TutorialHand;
class TutorialPanel;

// The crafter hub: one slot per crafter the player may have, a portrait with its status widget or
// a Hire slot. It scripts tutorial rows 10, 11, 14, 15, 28 and 30.
class CrafterMenu : public KitScreen {
public:
    struct Args {
        // Set when the player backed out of equipping a finished craft: its result reopens.
        bool easyEquipReturn = false;
        EquipmentPtr item{};
        int crafterID = 0;
    };

    static constexpr const char* LABEL = "Crafter Menu";
    static constexpr const char* BACKGROUND = "Backgrounds/crafter bg copy_2.png";
    static constexpr const char* HIRE_FRAME = "UI/Framed_New_Crafter.png";
    static constexpr float PORTRAIT_Y = HUB_ROW_Y; // of the height
    static constexpr int WORKER_ROW = 21;

    CrafterMenu();
    void create(const engine::SceneEvent& e) override;
    ~CrafterMenu() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // The slot count: 1, 2 at hero 2 level 2, 5 at hero 3 level 2.
    static int getCrafterNum();
    int crafterNum() const { return _crafterNum; }
    std::optional<int> tutorialID() const { return _tutorialID; }
    // The status widget of crafter `id` on this showing, null for a Hire slot.
    CrafterStatusPtr statusOf(int id) const;
    void removeTutorialGraphics();

private:
    void loadGraphics();
    void drawHireSlot(int slot, float x);
    void drawCrafter(const CrafterPtr& crafter, int slot, float x);
    void updateCrafters();
    void loadTutorial();
    void tutorialSequence(int row);
    void guideButton(int slot, const char* text, std::function<void()> action);
    void startSwipeHand();
    void openStats(int id);

    engine::GroupPtr _titleLayer, _crafterLayer, _buttonLayer, _swipeLayer, _tutorialLayer;
    int _crafterNum = 1;
    std::optional<int> _tutorialID;
    Args _args;
    engine::TimerHandle _updateTimer;
    std::vector<CrafterStatusPtr> _statuses; // by crafter id - 1
    std::shared_ptr<TitleBar> _tutorialTitle;
    std::shared_ptr<TutorialPanel> _panel;
    std::unique_ptr<TutorialHand> _guideHand;
    std::unique_ptr<TutorialHand> _tutorialHand; // row 15's
};

} // namespace game
