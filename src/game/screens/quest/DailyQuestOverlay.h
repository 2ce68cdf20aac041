/*
 * Declares the daily bounty screen. Showing it sets _live and _tutorialID, which decide what is
 * drawn and how the bus event and the tutorial callbacks act; the layers hold the drawn objects,
 * while other fields keep handles to those that change or go later.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "engine/time/Timers.h"
#include "game/base/EventBus.h"
#include "game/screens/KitScreen.h"

namespace game {

class TutorialHand;
class TutorialPanel;

// The board of the three daily bounties over the shop front: the live board once tutorial row 30
// is seen, else the first-run board of slot 1's tutorial bounty. The mode is chosen at each opening.
class DailyQuestOverlay : public KitScreen, public EventBus::Listener {
public:
    static constexpr const char* DAILY_ADDED_EVENT = EventBus::PLAYER_DAILY_ADDED;
    static constexpr const char* TIME_UNKNOWN_TEXT = "...";
    static constexpr const char* LABEL = "Daily Quest Overlay";
    static constexpr double COUNTDOWN_MS = 1000;
    static constexpr int RETRY_SECONDS = 60;

    DailyQuestOverlay();
    ~DailyQuestOverlay() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
    void onEvent(const BusEvent& event) override;

    bool isLive() const { return _live; }
    const std::vector<engine::TextPtr>& dailyTimers() const { return _dailyTimers; }
    std::optional<int> tutorialID() const { return _tutorialID; }

private:
    void makeLayers();
    void loadGraphics();
    void loadTutorialGraphics();
    void drawNoQuestAvailable();
    void drawEmptyCard(int slot);
    // The slot counts from 1 here and in the other methods that take one; the list index is one
    // less.
    void cardAction(int slot);
    void showGoldonComplete(int slot);
    void loadTransitions();
    void loadTutorial();
    void tutorialSequence();
    void removeTutorialGraphics();
    void refreshDailyTime();
    void cleanModal();
    void board(bool withCaption);

    bool _live = false;
    // Empty when no tutorial row is pending; finishing row 25 or 27 clears it too.
    std::optional<int> _tutorialID;
    // The countdown texts now on the board. They share one string, and the list must be emptied
    // whenever the cards are removed.
    std::vector<engine::TextPtr> _dailyTimers;
    engine::TimerHandle _dailyTimer;
    engine::GroupPtr _backdropLayer, _panelLayer, _captionLayer, _cardLayer, _floatLayer, _pictureLayer,
        _tutorialLayer;
    engine::DisplayObjectPtr _panel;
    std::shared_ptr<TutorialPanel> _tutorialPanel;
    std::unique_ptr<TutorialHand> _hand;
    engine::DisplayObjectPtr _tutorialBackdrop;
};

} // namespace game
