#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/time/Timers.h"
#include "engine/time/Transitions.h"
#include "game/screens/KitScreen.h"
#include "game/views/ItemIconGroup.h"

namespace game {

class TitleBar;
class TutorialHand;
class TutorialPanel;

// The shop front, the middle hub: the shopkeeper (the inventory), the quest board, the five sale
// slots and the swipes to the hero and crafter hubs. Its back action asks whether to quit.
class MainMenu : public KitScreen {
public:
    // A screen that returns here with the inventory wanted sets openInventory: the overlay opens
    // once the shop front is shown, since a request during the change of screen would be dropped.
    struct Args {
        bool openInventory = false;
    };

    static constexpr const char* EXIT_QUESTION = "Do you really want to exit?";
    static constexpr const char* LABEL = "Main Menu";
    static constexpr int SLOTS = 5;
    static constexpr float SLOT_Y = 0.86f; // of the height
    static constexpr float SLOT_SCALE = 1.1f;
    static constexpr float EMPTY_FRAME = 86;
    static constexpr float KEEPER_SIZE = 315;
    static constexpr float KEEPER_TOUCH = 157.5f;
    static constexpr float BOARD_SIZE = 180;
    static constexpr float BOARD_DRAG = 25; // |dx| + |dy| before the swipe takes the touch

    MainMenu();
    ~MainMenu() override;
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // The shop front when it is the full screen on show, else null (the overlays' parent).
    static MainMenu* onShow();

    void drawSellSlots();
    void unloadSellSlots();
    void checkDailyQuests();
    // One refresh step: the slots' times and "Sold", then the side tabs.
    void updateSell();

    std::optional<int> tutorialID() const { return _tutorialID; }
    const engine::GroupPtr& mainLayer() const { return _main; }
    const engine::GroupPtr& saleLayer() const { return _sale; }
    const engine::GroupPtr& swipeLayer() const { return _swipe; }
    const engine::GroupPtr& tutorialLayer() const { return _tutorial; }
    const engine::GroupPtr& backgroundLayer() const { return _background; }
    // Slot n's icon at the last draw (null for a slot that was free).
    ItemIconGroupPtr sellSlot(int n) const;
    const engine::ImagePtr& dailyQuestNotification() const { return _exclaim; }

private:
    void loadGraphics();
    void loadSwipeModal();
    void lightTransition();
    void pulseSecondLight();
    void loadTutorial();
    void tutorialSequence(int row);
    void removeTutorialGraphics();
    void onSwipe(const std::string& direction);
    // The shopkeeper with its touch square and caption; a tap runs onTap.
    void drawShopkeeper(engine::Group* into, bool posterized, std::function<void()> onTap);
    // The quest board with its caption; returns the exclaim mark's place holder.
    engine::ImagePtr drawBoard(engine::Group* into, std::function<void()> onTap);
    void captionBox(engine::Group* into, const std::string& text, float x, float y);
    void blockingBackdrop();
    void captionOnlyBar();

    engine::GroupPtr _background, _main, _sale, _swipe, _tutorial;
    engine::ImagePtr _light1, _light2, _exclaim;
    engine::TransitionHandle _light1Fade, _light2Fade;
    engine::TimerHandle _update;
    std::array<ItemIconGroupPtr, SLOTS> _slots;
    std::optional<int> _tutorialID;
    std::shared_ptr<TutorialPanel> _panel;
    std::unique_ptr<TutorialHand> _hand;
    std::shared_ptr<TitleBar> _tutorialBar;
    bool _openInventory = false;
};

} // namespace game
