/*
 * Draws the board of daily bounties in stacked layers and answers taps on its cards. The will
 * phase of show builds the layers, draws either the live cards or the single tutorial card, plays
 * the entrance and opens a pending tutorial row. On the live board, an added quest or a finished
 * card leads to cleanModal and then loadGraphics, in that order, because drawing only adds to the
 * layers. A one-second timer writes the time left into the texts gathered in _dailyTimers. On hide
 * the timer, the bus registration and the running tweens are dropped.
 */
#include "game/screens/quest/DailyQuestOverlay.h"

#include <chrono>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/time/Transitions.h"
#include "game/adventure/DailyQuest.h"
#include "game/base/Switches.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/economy/Player.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/online/NetworkDateService.h"
#include "game/screens/shop/MainMenu.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/ModalEntrance.h"
#include "game/ui/Motion.h"
#include "game/ui/RectButton.h"
#include "game/ui/TitleBar.h"
#include "game/ui/Toast.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/views/DailyQuestView.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

namespace d = engine::display;

constexpr const char* PANEL_PICTURE = "UI/UI Overlay.png";
constexpr Spot CENTRE{0.5f, 0.5f};
constexpr Extent PANEL{0.93f, 0.97f}; // down to below the names under the cards
constexpr Spot CAPTION{0.5f, 0.12f};
constexpr float CAPTION_SIZE = 45;
constexpr Spot NO_QUESTS{0.5f, 0.45f};
constexpr Spot NO_QUESTS_TIMER{0.5f, 0.58f};
constexpr float MESSAGE_SIZE = 35;
constexpr Spot HAND{0.45f, 0.83f};
// The cards' centres: the middle card's button (25 left of and 40 below its centre) lies under the
// row 27 hand, a little above its point, so the names under the cards stay on the panel.
constexpr float BUTTON_DX = -25, BUTTON_DY = 40;
constexpr float CARDS_RAISED = 8;
constexpr float CARD_STEP = 190;
constexpr float CARD_FRAME_W = 150, CARD_FRAME_H = 149;
// The band the pictures show through.
constexpr float BAND_W = 675, BAND_H = 90;
constexpr float PICTURE_SIZE = 128;
constexpr float EMPTY_TIMER_DY = 30;
constexpr float TIMER_SIZE = 26;
// The floating reward.
constexpr float FLOAT_BOX_W = 70, FLOAT_BOX_H = 34, FLOAT_COIN = 22;
constexpr double FLOAT_MS = 1000;
// The opening animation.
constexpr double SCENE_MS = 150;
constexpr const char* REWARDS_PARKED = "Collect Quest Rewards";
constexpr float TUTORIAL_BACKDROP_ALPHA = 0.5f;

// Slots count from 1 and slot 2 is the middle card. Taking BUTTON_DX, -25, off the hand's x puts
// that card 25 to its right, so the card's button falls back on the hand; slots 1 and 3 stand 190
// to either side.
float cardX(int slot) {
    return HAND.px() - BUTTON_DX + CARD_STEP * float(slot - 2);
}
// The centre lies 40 + 8 = 48 above the hand, so a button 40 below the centre ends 8 above the
// hand's point.
float cardY() {
    return HAND.py() - BUTTON_DY - CARDS_RAISED;
}
// Where the views put a card's picture.
float pictureY() {
    return cardY() - 0.2f * H_ - PICTURE_SIZE / 2;
}

Shell* shell() {
    return Shell::currentPtr();
}

NetworkDateService* dates() {
    auto* app = shell();
    return app ? app->services.networkDates : nullptr;
}

engine::Transitions& transitions() {
    return engine::Core::get().transitions();
}

} // namespace

DailyQuestOverlay::DailyQuestOverlay() = default;
DailyQuestOverlay::~DailyQuestOverlay() = default;

// Each new group goes above the one before, so the order here is the stacking order, with the
// floating reward above the cards and below the pictures. The clip keeps the upper 90 of a
// picture's 128 and cuts the lower 38.
void DailyQuestOverlay::makeLayers() {
    auto* v = view().get();
    _backdropLayer = d::newGroup(v);
    _panelLayer = d::newGroup(v);
    _captionLayer = d::newGroup(v);
    _cardLayer = d::newGroup(v);
    _floatLayer = d::newGroup(v);
    _pictureLayer = d::newGroup(v);
    // The band shows the top of each picture with its progress box.
    _pictureLayer->setClip((W_ - BAND_W) / 2, pictureY() - PICTURE_SIZE / 2, BAND_W, BAND_H);
}

// makeLayers comes before any drawing because the drawing methods parent into its groups. The
// entrance follows the graphics, since it animates the _panel that board sets.
void DailyQuestOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (auto* app = shell(); app && app->globalGroup) app->globalGroup->toBack();
    makeLayers();
    _tutorialID = Game().getTutorialID(LABEL);
    // Both conditions are needed: with the feature switched off, even a player who has seen row 30
    // gets the tutorial board.
    _live = Game().tutorialSeen(30) && DEFAULT::FEATURES.DAILY_QUEST_ENABLED;
    if (_live) {
        loadGraphics();
        if (auto* app = shell()) app->eventBus.registerHandler(DAILY_ADDED_EVENT, *this);
    } else {
        loadTutorialGraphics();
    }
    loadTransitions();
    disableBackBtn = bool(_tutorialID);
    if (_tutorialID) loadTutorial();
}

void DailyQuestOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    auto* app = shell();
    if (app) app->eventBus.unregisterHandler(DAILY_ADDED_EVENT, *this);
    cleanModal();
    if (app && app->globalGroup) {
        app->globalGroup->isVisible = true;
        app->globalGroup->toFront();
    }
    if (auto* parent = dynamic_cast<MainMenu*>(engine::Core::get().scenes().current()))
        parent->checkDailyQuests();
    transitions().cancelAll();
    if (app && app->errorMessage) app->errorMessage->hideMessage();
}

// Rebuilds the live board from the player's list. Without the clean first, new cards would be
// drawn over the old ones. In tutorial mode the event is ignored, so live cards do not replace the
// tutorial card.
void DailyQuestOverlay::onEvent(const BusEvent& event) {
    if (event.name != DAILY_ADDED_EVENT || !_live) return;
    cleanModal();
    loadGraphics();
    loadTransitions();
}

// Lays the ground both modes share. A release on the backdrop closes the overlay; the panel
// swallows touches so that a tap between the cards does not fall through and close it. If the
// picture fails, a drawn panel stands in.
void DailyQuestOverlay::board(bool withCaption) {
    ModalBackdrop::create(_backdropLayer.get(), [](engine::TouchEvent& ev) {
        if (ev.phase == "ended") closeOverlay();
        return true;
    });
    if (auto p = d::newImageRect(_panelLayer.get(), PANEL_PICTURE, PANEL.px(), PANEL.py())) {
        p->x = CENTRE.px(), p->y = CENTRE.py();
        _panel = p;
    } else {
        _panel = panel(CENTRE, PANEL, {0.12f, 0.1f, 0.09f, 0.95f}, 10, _panelLayer.get());
    }
    _panel->addTouchListener(blockTouch);
    if (withCaption)
        label("Quests", CAPTION, titleFont, CAPTION_SIZE, 0, engine::TextAlign::Center, _captionLayer.get());
}

// Draws a card for each entry of dailyQuestList, or a message when no quest is available.
// _dailyTimers gets one text per empty slot, or the one under the message, and stays empty when
// the slots are all filled.
void DailyQuestOverlay::loadGraphics() {
    board(true);
    _dailyTimers.clear();
    Player& p = player();
    if (p.isQuestAvailable()) {
        for (int n = 1; n <= int(p.dailyQuestList.size()); ++n) {
            const DailyQuest& q = p.dailyQuestList[size_t(n - 1)];
            if (q.isEmpty()) {
                drawEmptyCard(n);
                continue;
            }
            DailyQuestView::GraphicParams gp;
            gp.x = cardX(n), gp.y = cardY();
            gp.displayGroup = _cardLayer.get();
            gp.imageGroup = _pictureLayer.get();
            gp.id = n;
            // The handler keeps the slot number and not the quest, so a tap looks up what the slot
            // holds at that moment.
            gp.func = [this, n](engine::TouchEvent& ev) {
                if (ev.phase == "ended") cardAction(n);
                return true;
            };
            DailyQuestView::newQuestGraphic(q, gp);
            if constexpr (DEBUG_MODE) {
                button(
                    Spot{cardX(n) / W_, 0.95f}, "Empty",
                    [n] {
                        player().dailyQuestList[size_t(n - 1)].name = DailyQuest::EMPTY;
                        if (auto* app = shell()) app->eventBus.trigger(DAILY_ADDED_EVENT);
                    },
                    "Cancel", 30, _cardLayer.get());
            }
        }
    } else {
        drawNoQuestAvailable();
        auto t = label(TIME_UNKNOWN_TEXT, NO_QUESTS_TIMER, numberFont, MESSAGE_SIZE, 0,
                       engine::TextAlign::Center, _captionLayer.get());
        _dailyTimers.push_back(t);
    }
    if constexpr (DEBUG_MODE) {
        button(
            Spot{0.85f, 0.1f}, "Refresh",
            [] {
                player().generateQuests();
                if (auto* app = shell()) app->eventBus.trigger(DAILY_ADDED_EVENT);
            },
            "Cancel", 30, _cardLayer.get());
    }
    // The texts are filled at once because the timer first fires a full second later. An older
    // timer is cancelled before its handle is reused, so two countdowns do not run side by side.
    refreshDailyTime();
    _dailyTimer.cancel();
    _dailyTimer = engine::Core::get().timers().performWithDelay(
        COUNTDOWN_MS, [this] { refreshDailyTime(); }, 0);
}

void DailyQuestOverlay::drawEmptyCard(int slot) {
    const float x = cardX(slot), y = cardY();
    if (auto frame =
            d::newImageRect(_cardLayer.get(), "UI/Daily Quest Frame.png", CARD_FRAME_W, CARD_FRAME_H))
        frame->x = x, frame->y = y;
    auto name = d::newBitmapText(_cardLayer.get(), DailyQuest::EMPTY, BITMAP_FONT_WORDS, 30, x, y - 20);
    name->setFillColor(fontColor);
    auto timer =
        d::newText(_cardLayer.get(), TIME_UNKNOWN_TEXT, x, y + EMPTY_TIMER_DY, numberFont, TIMER_SIZE);
    timer->setFillColor(fontColor);
    _dailyTimers.push_back(timer);
}

void DailyQuestOverlay::drawNoQuestAvailable() {
    label("No Quests Available", NO_QUESTS, titleFont, MESSAGE_SIZE, 0, engine::TextAlign::Center,
          _captionLayer.get());
}

void DailyQuestOverlay::cardAction(int slot) {
    playClick();
    Player& p = player();
    DailyQuest& q = p.dailyQuestList[size_t(slot - 1)];
    if (q.isComplete) {
        // The float reads the reward from the slot, so it is drawn before completeDailyQuest works
        // on that slot. The board is redrawn without loadTransitions, so the entrance does not
        // play again.
        showGoldonComplete(slot);
        p.completeDailyQuest(slot);
        cleanModal();
        loadGraphics();
        if (auto* app = shell(); app && app->title) app->title->updateGold();
        return;
    }
    if (p.tempQuestRewards) {
        if (auto* app = shell(); app && app->errorMessage) app->errorMessage->showMessage(REWARDS_PARKED);
        return;
    }
    openScreen("QuestMenu", {.time = std::chrono::milliseconds(int(SCENE_MS))},
               QuestMenuArgs{.matFind = q.find});
}

void DailyQuestOverlay::showGoldonComplete(int slot) {
    const DailyQuest& q = player().dailyQuestList[size_t(slot - 1)];
    std::string text;
    if (q.reward) text = q.reward->amount ? std::to_string(*q.reward->amount) : q.reward->text;
    // Where the card's reward box stands.
    const float x = cardX(slot) + 46, y = cardY() + BUTTON_DY;
    // A reward without an amount shows its text and needs more room: the box grows by 60, from 70
    // to 130, and the coin moves 30 further left, from x - 19 to x - 49.
    auto box = d::newRoundedRect(_floatLayer.get(), x, y,
                                 FLOAT_BOX_W + (q.reward && !q.reward->amount ? 60 : 0), FLOAT_BOX_H, 6);
    box->setFillColor(0.1f, 0.1f, 0.1f, 0.85f);
    std::vector<engine::DisplayObjectPtr> pieces{box};
    const float textX = q.reward && !q.reward->amount ? x + 12 : x + 10;
    if (auto coin = d::newImageRect(_floatLayer.get(), "UI/Coin.png", FLOAT_COIN, FLOAT_COIN)) {
        coin->x = x - FLOAT_BOX_W / 2 + 16 - (q.reward && !q.reward->amount ? 30 : 0), coin->y = y;
        pieces.push_back(coin);
    }
    auto amount = d::newText(_floatLayer.get(), text, textX, y, numberFont, 24, 0, engine::TextAlign::Center);
    amount->setFillColor(fontColor);
    pieces.push_back(amount);
    for (auto& piece : pieces) {
        // Each piece has its own tween, rising a tenth of the screen height in one second. The
        // callback holds a weak reference, so it does not keep the piece alive and does nothing if
        // the piece is already gone.
        engine::TweenParams tp;
        tp.y = piece->y - 0.1f * H_;
        tp.alpha = 0;
        tp.time = FLOAT_MS;
        engine::DisplayObjectRef weak = piece;
        tp.onComplete = [weak] {
            if (auto obj = weak.lock()) obj->removeSelf();
        };
        transitions().to(piece, tp);
    }
}

void DailyQuestOverlay::loadTransitions() {
    ModalEntrance::play(_panel, {_cardLayer, _pictureLayer}, _captionLayer);
}

// Shows only the first entry of the list, and only if its type is Tutorial, but draws it in the
// middle column so that its button comes under the hand. The list must have at least one entry.
void DailyQuestOverlay::loadTutorialGraphics() {
    board(true);
    const DailyQuest& q = player().dailyQuestList[0];
    if (q.isEmpty() || q.type != "Tutorial") {
        drawNoQuestAvailable();
        return;
    }
    const float x = cardX(2), y = cardY();
    if (auto frame =
            d::newImageRect(_cardLayer.get(), "UI/Daily Quest Frame.png", CARD_FRAME_W, CARD_FRAME_H))
        frame->x = x, frame->y = y;
    auto type = d::newBitmapText(_cardLayer.get(), q.type, BITMAP_FONT_WORDS, 30, x, y - 50);
    type->setFillColor(fontColor);
    auto name =
        d::newBitmapText(_cardLayer.get(), q.name, BITMAP_FONT_WORDS, 26, x, y + CARD_FRAME_H / 2 + 16);
    name->setFillColor(fontColor);
    if (auto picture =
            d::newImageRect(_pictureLayer.get(), DailyQuestView::image(q), PICTURE_SIZE, PICTURE_SIZE))
        picture->x = x, picture->y = pictureY();
    const Spot at{(x + BUTTON_DX) / W_, (y + BUTTON_DY) / H_};
    if (q.isComplete) {
        button(
            at, "Done",
            [this] {
                // Row 27 ends here: it is marked as viewed, the bounty leaves slot 1, and the dark
                // and the hand go before NewHeroMenu opens. removeTutorialGraphics also clears
                // _tutorialID, so a second tap skips this block.
                if (_tutorialID == 27) {
                    Game().tutorialViewed[27] = 1;
                    player().removeDailyQuest(1);
                    removeTutorialGraphics();
                }
                playClick();
                openScreen("NewHeroMenu", {.time = std::chrono::milliseconds(int(SCENE_MS))});
            },
            "Green", 30, _cardLayer.get());
        if (auto exclaim = d::newImageRect(_cardLayer.get(), "UI/Exclaim.png", 50, 50))
            exclaim->x = x + CARD_FRAME_W / 2 - 12, exclaim->y = y - CARD_FRAME_H / 2 + 12;
    } else {
        button(
            at, "Go",
            [] {
                playClick();
                // A quest started here would park its rewards over those already parked.
                if (player().tempQuestRewards) {
                    if (auto* app = shell(); app && app->errorMessage)
                        app->errorMessage->showMessage(REWARDS_PARKED);
                    return;
                }
                openScreen("QuestMenu", {.effect = SceneEffect::SlideLeft,
                                         .time = std::chrono::milliseconds(int(SCENE_MS))});
            },
            "", 30, _cardLayer.get());
    }
}

void DailyQuestOverlay::loadTutorial() {
    _tutorialLayer = d::newGroup(view().get());
    const int row = *_tutorialID;
    _tutorialPanel = TutorialPanel::openRow(*_tutorialLayer, row, [this](int) { tutorialSequence(); });
}

// Row 25 is over once its panel calls back, so it is marked as viewed and cleared. Row 27 goes on:
// the dark and the hand stay until the Done button calls removeTutorialGraphics. Other rows change
// nothing here.
void DailyQuestOverlay::tutorialSequence() {
    if (!_tutorialID) return;
    if (*_tutorialID == 25) {
        _tutorialPanel.reset();
        if (_tutorialLayer) _tutorialLayer->removeAll();
        Game().tutorialViewed[25] = 1;
        _tutorialID.reset();
        return;
    }
    if (*_tutorialID == 27) {
        auto backdrop = d::newRect(_tutorialLayer.get(), W_ / 2, H_ / 2, W_, H_);
        backdrop->setFillColor(0, 0, 0, TUTORIAL_BACKDROP_ALPHA);
        backdrop->addTouchListener(blockTouch);
        _tutorialBackdrop = backdrop;
        // Only the card's button answers: the cards and their pictures come above the dark.
        _tutorialLayer->toFront();
        _cardLayer->toFront();
        _pictureLayer->toFront();
        // The hand points from above the cards.
        _handLayer = d::newGroup(view().get());
        _hand = std::make_unique<TutorialHand>(HAND.px(), HAND.py(), *_handLayer);
        _hand->tapHint();
    }
}

void DailyQuestOverlay::removeTutorialGraphics() {
    if (_hand) _hand->removeSelf();
    _hand.reset();
    if (_tutorialBackdrop) _tutorialBackdrop->removeSelf();
    _tutorialBackdrop.reset();
    _tutorialPanel.reset();
    if (_tutorialLayer) _tutorialLayer->removeAll();
    if (_handLayer) _handLayer->removeAll();
    _tutorialID.reset();
}

// Writes the same text into each countdown. While the date service is busy the text stays unknown;
// without a service the player's remaining time is still used. With no texts on the board it
// returns before asking for a check.
void DailyQuestOverlay::refreshDailyTime() {
    if (_dailyTimers.empty()) return;
    NetworkDateService* service = dates();
    std::string text = TIME_UNKNOWN_TEXT;
    if (!service || !service->isInProgress) {
        const std::optional<int64_t> r = player().getRemainingDailyTime();
        if (!r || *r <= 0) {
            // The time is unknown or used up, so the date service is asked again: directly if
            // lastCheckResult is set, else through checkBySchedule with RETRY_SECONDS, as this
            // method runs every second.
            if (service) {
                if (service->lastCheckResult)
                    service->check();
                else
                    service->checkBySchedule(RETRY_SECONDS);
            }
        } else {
            text = convertToHoursMinutes(*r);
        }
    }
    for (auto& t : _dailyTimers)
        if (t) t->setText(text);
}

// Empties the layers but keeps the groups for the next drawing. _floatLayer is not among them, so
// a reward rising from a finished card outlives the redraw in cardAction. The timer texts are
// dropped along with the cards they belong to.
void DailyQuestOverlay::cleanModal() {
    _dailyTimer.cancel();
    _dailyTimers.clear();
    for (const auto& layer : {_backdropLayer, _panelLayer, _captionLayer, _cardLayer, _pictureLayer})
        if (layer) layer->removeAll();
    _panel.reset();
}

} // namespace game
