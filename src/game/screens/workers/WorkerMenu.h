#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/time/Timers.h"
#include "engine/time/Transitions.h"
#include "game/screens/KitScreen.h"
#include "game/ui/TapTracker.h"

namespace game {

class TutorialHand;
class TutorialPanel;
class WorkerStatus;
struct World;

// The worker hub, the leftmost hub: a slot per worker the player may employ, a hired worker's
// portrait with its status widget, or a hire slot at the next worker's price.
class WorkerMenu : public KitScreen {
public:
    static constexpr const char* LABEL = "Worker Menu";
    static constexpr const char* CAPTION = "Workers";
    static constexpr const char* BACKGROUND = "Backgrounds/hero bg copy_2.png";
    static constexpr const char* HIRE_FRAME = "UI/Framed_New_Crafter.png";
    static constexpr const char* COIN = "UI/Gold_Coin.png";
    static constexpr double ZOOM_TIME = 150;
    static constexpr double FADE_TIME = 150;

    // The slots shown: by hero 1's level alone, 1 to 5.
    static int getWorkerNum(const World& world);

    WorkerMenu();
    ~WorkerMenu() override;
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    std::optional<int> tutorialID() const { return _tutorialID; }
    int workerNum() const { return _workerNum; }

private:
    void drawSlots();
    void drawHireSlot(int slot, int64_t price, bool affordable);
    void updateWorkers();
    void zoomTo(int id);
    void startTutorial(int row);
    void tutorialSequence(int row);
    void endTutorial(int row);
    void clear();

    int _workerNum = 1;
    std::optional<int> _tutorialID;
    engine::GroupPtr _slots;
    engine::RectPtr _catcher;
    engine::GroupPtr _tutorialLayer;
    std::shared_ptr<TutorialPanel> _panel;
    std::unique_ptr<TutorialHand> _hand;
    std::vector<std::shared_ptr<WorkerStatus>> _widgets; // by worker, in id order
    std::vector<std::shared_ptr<TapTracker>> _taps;
    engine::TimerHandle _updateTimer;
    engine::TransitionHandle _zoom;
};

} // namespace game
