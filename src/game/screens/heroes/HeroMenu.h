#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/time/Timers.h"
#include "game/screens/KitScreen.h"
#include "game/ui/HeroStatus.h"
#include "game/ui/TapTracker.h"
#include "game/ui/TutorialHand.h"

namespace game {

class TitleBar;

class TutorialPanel;

// The hero hall, the rightmost hub: one slot per hero the player may employ now, a hired hero's
// portrait with its status widget, or a Hire slot priced for the next hero.
class HeroMenu : public KitScreen {
public:
    static constexpr const char* LABEL = "Hero Menu";
    static constexpr const char* BACKGROUND = "Backgrounds/hero bg copy_2.png";
    static constexpr const char* HIRE_FRAME = "UI/Framed_New_Hero.png";
    static constexpr double ZOOM_TIME = 150;

    HeroMenu();
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // Slots shown for hero 1's level (none: one slot).
    static int slotCount(std::optional<int> heroOneLevel);
    int getHeroNum() const { return _heroNum; }
    // Keeps every drawn hero's status widget in step with its hero, then the side tabs.
    void updateWorkers();
    std::optional<int> tutorialID() const { return _tutorialID; }

private:
    void drawSlots();
    void drawHireSlot(int slot);
    void zoomTo(int slot, std::function<void()> then);
    void onSwipe(const std::string& direction);
    void loadTutorial();
    void tutorialSequence();
    void guidedHire(int slot);
    void guidedPortrait();
    void endTutorialStep();
    void clearLayers();

    engine::GroupPtr _slots, _buttons, _swipe, _tutorial;
    std::vector<HeroStatusPtr> _widgets; // by hero index, only the drawn ones
    std::vector<std::shared_ptr<TapTracker>> _taps;
    int _heroNum = 1;
    bool _zooming = false;
    std::optional<int> _tutorialID;
    engine::TimerHandle _updateTimer;
    std::shared_ptr<TutorialPanel> _panel;
    std::shared_ptr<TitleBar> _tutorialTitle;
    std::unique_ptr<TutorialHand> _hand;
};

} // namespace game
