/*
 * Draws and runs the shop's hub screen: a tappable shopkeeper and quest board, five sale slots,
 * two pulsing lights, swipes to the neighbouring hubs, and tutorial steps on top. create builds
 * the stacked layers once. show fills them in its "will" phase and starts the swipes and lights in
 * "did"; hide empties them again in its own "did", except for the background. Between the two, a
 * timer refreshes the slots from the player's sell list. Tutorial steps draw a second shopkeeper
 * or board in the topmost layer, with the same drawing methods but another tap action.
 */
#include "game/screens/shop/MainMenu.h"

#include <cmath>
#include <utility>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/QuitRequest.h"
#include "engine/system/Random.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/ConfirmOverlay.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/SideTabs.h"
#include "game/ui/SwipeCatcher.h"
#include "game/ui/TitleBar.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/views/ItemDraw.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr const char* BACKGROUND = "Backgrounds/brannock bg NEW.png";
constexpr engine::Color BACKGROUND_COLOR{0.2f, 0.15f, 0.12f, 1};
constexpr const char* LIGHT = "UI/Yellow_Light.png";
// Spots are fractions of the screen; px() and py() turn them into display units.
constexpr Spot LIGHT_1{0.2f, 0.3f}, LIGHT_2{0.8f, 0.27f};
constexpr float LIGHT_1_SIZE = 150, LIGHT_2_SIZE = 120;
constexpr float LIGHT_REST = 0.5f, LIGHT_DIM = 0.2f;
constexpr int LIGHT_MIN_MS = 1000, LIGHT_MAX_MS = 2000;
constexpr Spot KEEPER{0.5f, 0.44f};
constexpr Spot BOARD{0.8f, 0.4f};
constexpr float CAPTION_OFFSET = 0.22f; // of the height, below the figure's centre
constexpr float EXCLAIM_SIZE = 60;
constexpr int TAP_SLOP = 40; // sideways units before a picture gives its touch to the swipe
constexpr std::chrono::milliseconds SWIPE_TIME{200};

// Indexes into the tutorial's seen flags. ROW_KEEPER and ROW_FIRST_SWIPE are the same row, so the
// shopkeeper is drawn only once the first swipe has been made.
constexpr int ROW_FIRST_SWIPE = 1, ROW_HERO_HINT = 16, ROW_BOARD = 23, ROW_BOARD_INTRO = 24, ROW_BOUNTY = 26,
              ROW_SELL = 33, ROW_KEEPER = 1;

engine::Timers& timers() {
    return engine::Core::get().timers();
}

void checkNotifications() {
    auto* app = Shell::currentPtr();
    if (app && app->questNotifications) app->questNotifications->checkNotifications(MainMenu::LABEL);
}

// Marks a row seen; the flag reaches the file with the next save, not through the dirty mark.
void markSeen(int row) {
    Game().tutorialViewed[static_cast<size_t>(row)] = 1;
}

void openInventory() {
    openScreen("InventoryOverlay", {.kind = ScreenKind::Overlay});
}

void openBoard() {
    openScreen("DailyQuestOverlay", {.kind = ScreenKind::Overlay});
}

engine::TweenParams fade(float alpha, double ms, std::function<void()> done) {
    engine::TweenParams p;
    p.alpha = alpha;
    p.time = ms;
    p.onComplete = std::move(done);
    return p;
}

// The bounds are inclusive, so a touch exactly on an edge still counts as inside.
bool inside(const engine::DisplayObject& obj, float x, float y) {
    const auto b = obj.contentBounds();
    return x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax;
}

} // namespace

MainMenu::MainMenu() {
    // The scene log, which only the crash report reads, leaves the exit question out.
    backFunction = [] {
        openScreen("ConfirmOverlay", {.kind = ScreenKind::Overlay, .log = SceneLog::Unlogged},
                   ConfirmOverlay::Args{EXIT_QUESTION, [] { engine::QuitRequest::requestQuit(); }});
        return true;
    };
}

// Defined here, where TutorialHand is a complete type, because the header only declares it and the
// unique_ptr has to be able to delete it.
MainMenu::~MainMenu() = default;

MainMenu* MainMenu::onShow() {
    auto* core = engine::Core::current();
    return core ? dynamic_cast<MainMenu*>(core->scenes().current()) : nullptr;
}

void MainMenu::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    // The order of creation is the stacking order: swipes lie above the pictures and slots, and
    // the tutorial lies above the swipes.
    _background = d::newGroup(view().get());
    if (auto bg = d::newImageRect(_background.get(), BACKGROUND, W_, H_)) {
        bg->x = W_ / 2, bg->y = H_ / 2;
    } else {
        // Without the background picture, a plain panel covers the whole screen instead.
        panel({0.5f, 0.5f}, {1, 1}, BACKGROUND_COLOR, 0, _background.get());
    }
    _light1 = d::newImageRect(_background.get(), LIGHT, LIGHT_1_SIZE, LIGHT_1_SIZE);
    _light2 = d::newImageRect(_background.get(), LIGHT, LIGHT_2_SIZE, LIGHT_2_SIZE);
    if (_light1) _light1->x = LIGHT_1.px(), _light1->y = LIGHT_1.py(), _light1->alpha = LIGHT_REST;
    if (_light2) _light2->x = LIGHT_2.px(), _light2->y = LIGHT_2.py(), _light2->alpha = LIGHT_REST;
    _main = d::newGroup(view().get());
    _sale = d::newGroup(view().get());
    _swipe = d::newGroup(view().get());
    _tutorial = d::newGroup(view().get());
}

void MainMenu::show(const engine::SceneEvent& e) {
    if (e.phase == "did") {
        loadSwipeModal();
        // Must follow the "will" phase of the same show, and is stopped by hide, which cancels
        // both fades.
        lightTransition();
        // Not while a tutorial row guides the show: its step leaves no other way.
        if (std::exchange(_openInventory, false) && !_tutorialID) openInventory();
        return;
    }
    if (e.phase != "will") return;
    // Only remembered here. The "did" phase takes the flag with an exchange, which clears it even
    // when a tutorial row keeps the inventory closed, so the request can't linger until a later
    // show.
    _openInventory = screenArgs<Args>(e).openInventory;
    caption("Brannock");
    showTopLayer(true);
    player().checkDailyQuestProgress();
    // Has to be known before loadTutorial and the back button setting below, and it still holds in
    // the "did" phase, where it blocks the automatic inventory.
    _tutorialID = Game().getTutorialID(LABEL);
    loadGraphics();
    drawSellSlots();
    // Runs after loadGraphics, which creates the exclaim mark hidden; this call decides whether it
    // shows.
    checkDailyQuests();
    // Cancelled before the handle is overwritten, so a second show without a hide can't leave an
    // extra refresh running that nothing could stop.
    _update.cancel();
    _update = timers().performWithDelay(
        1, [this] { updateSell(); }, 0);
    if (_tutorialID) loadTutorial();
    disableBackBtn = _tutorialID.has_value();
}

void MainMenu::hide(const engine::SceneEvent& e) {
    if (e.phase == "will") {
        if (auto* app = Shell::currentPtr(); app && app->questNotifications)
            app->questNotifications->hideNotifications();
        return;
    }
    if (e.phase != "did") return;
    // The refresh stops before the slots it reads are emptied.
    _update.cancel();
    removeTutorialGraphics();
    // show refills these layers every time, so anything left here would be doubled on return.
    // Removing child 0 repeatedly avoids stepping through a list that shrinks underneath.
    for (const auto& layer : {_main, _sale, _swipe})
        while (layer->numChildren() > 0)
            layer->child(0)->removeSelf();
    _slots = {};
    _exclaim.reset();
    auto& transitions = engine::Core::get().transitions();
    // The lights belong to the background, which survives hide. Their fades are cancelled first,
    // since a running one would overwrite the resting alpha set below and then start the next.
    transitions.cancel(_light1Fade), transitions.cancel(_light2Fade);
    if (_light1) _light1->alpha = LIGHT_REST;
    if (_light2) _light2->alpha = LIGHT_REST;
}

// ---- Graphics ----------------------------------------------------------------------------------

void MainMenu::captionBox(engine::Group* into, const std::string& text, float x, float y) {
    namespace d = engine::display;
    // The text is made without a parent so that it can be measured first: a text 100 wide and 30
    // high gets a box of 120 by 34. It is inserted after the box and so lies on top of it.
    auto t = d::newText(nullptr, text, x, y, titleFont, mediumTextSize);
    auto box = d::newRoundedRect(into, x, y, t->width + 20, t->height + 4, 6);
    box->setFillColor(0, 0, 0, 0.7f);
    t->setFillColor(fontColor);
    into->insert(t);
}

// The pictures take no touches themselves. An unseen square in the middle, half the figure's side
// each way (157.5 of 315), handles them and switches the highlighted picture on and off.
void MainMenu::drawShopkeeper(engine::Group* into, bool posterized, std::function<void()> onTap) {
    namespace d = engine::display;
    auto figure = d::newImageRect(into, "UI/brannock_white.png", KEEPER_SIZE, KEEPER_SIZE);
    auto over = d::newImageRect(into, "UI/brannock_white_over.png", KEEPER_SIZE, KEEPER_SIZE);
    for (const auto& img : {figure, over}) {
        if (!img) continue;
        img->x = KEEPER.px(), img->y = KEEPER.py();
        if (posterized) img->setPosterize(TutorialPanel::FIGURE_POSTERIZE);
    }
    if (over) over->isVisible = false;
    auto square = d::newRoundedRect(into, KEEPER.px(), KEEPER.py(), KEEPER_TOUCH, KEEPER_TOUCH, 20);
    square->isVisible = false;
    // An invisible object would otherwise get no touches.
    square->isHitTestable = true;
    captionBox(into, "Inventory", KEEPER.px(), KEEPER.py() + CAPTION_OFFSET * H_);
    // True from "began" until the touch ends, is cancelled or turns into a swipe. It is shared
    // because the listener may be copied, and every copy must see the same state.
    auto armed = std::make_shared<bool>(false);
    // Weak, because the square holds its listener: a strong pointer back would keep the square
    // alive after it is removed from its layer.
    std::weak_ptr<engine::RectObject> self = square;
    std::weak_ptr<engine::ImageObject> highlight = over;
    square->addTouchListener([armed, self, highlight, onTap](engine::TouchEvent& ev) {
        auto sq = self.lock();
        auto* core = engine::Core::current();
        auto light = [&](bool on) {
            if (auto h = highlight.lock()) h->isVisible = on;
        };
        if (!sq) return false;
        if (ev.phase == "began") {
            *armed = true;
            // With the focus set, moves and the end arrive even when the finger leaves the square,
            // so the highlight can go out and come back.
            if (core) core->stage().setFocus(sq, ev.id);
            light(true);
        } else if (ev.phase == "moved") {
            if (*armed && std::fabs(ev.x - ev.xStart) >= TAP_SLOP) {
                // The swipe above takes the touch over from here.
                *armed = false;
                // A drag of 39 units sideways can still be a tap; at 40 the focus is released.
                // Moving back doesn't arm it again, so this touch can no longer open anything.
                if (core) core->stage().setFocus(nullptr, ev.id);
            }
            light(*armed && inside(*sq, ev.x, ev.y));
        } else if (ev.phase == "ended") {
            light(false);
            if (core) core->stage().setFocus(nullptr, ev.id);
            // Lifting outside the square cancels the tap. The exchange comes first, so the armed
            // state is cleared either way.
            if (std::exchange(*armed, false) && inside(*sq, ev.x, ev.y) && onTap) {
                playClick();
                // The action may remove this very square, as the tutorial step does by emptying
                // its layer. Running a copy keeps the callable alive until it returns.
                auto action = onTap;
                action();
            }
        } else if (ev.phase == "cancelled") {
            *armed = false;
            light(false);
        }
        return true;
    });
}

engine::ImagePtr MainMenu::drawBoard(engine::Group* into, std::function<void()> onTap) {
    namespace d = engine::display;
    auto board = d::newImageRect(into, "UI/Quest Board.png", BOARD_SIZE, BOARD_SIZE);
    // The listener goes on whichever object was made, so the board can be tapped even when its
    // picture is missing and a plain rectangle stands in.
    engine::DisplayObjectPtr target = board;
    if (board) {
        board->x = BOARD.px(), board->y = BOARD.py();
    } else {
        auto plain = d::newRect(into, BOARD.px(), BOARD.py(), BOARD_SIZE, BOARD_SIZE);
        plain->setFillColor(0.3f, 0.2f, 0.1f, 1);
        target = plain;
    }
    captionBox(into, "Quests", BOARD.px(), BOARD.py() + CAPTION_OFFSET * H_);
    auto exclaim = d::newImageRect(into, "UI/Exclaim.png", EXCLAIM_SIZE, EXCLAIM_SIZE);
    if (exclaim) {
        // Sets the mark's centre 70 units right of and above the board's centre (90 - 20). Being
        // 60 wide, it reaches 100 units out and overhangs the corner by 10.
        exclaim->x = BOARD.px() + BOARD_SIZE / 2 - EXCLAIM_SIZE / 3;
        exclaim->y = BOARD.py() - BOARD_SIZE / 2 + EXCLAIM_SIZE / 3;
        exclaim->isVisible = false;
    }
    // No focus: past a 25-unit drag the swipe layer above takes the touch and this sees no end.
    auto start = std::make_shared<std::optional<std::pair<float, float>>>();
    target->addTouchListener([start, onTap](engine::TouchEvent& ev) {
        if (ev.phase == "began") {
            *start = std::pair{ev.x, ev.y};
        } else if (ev.phase == "ended") {
            // The distance is the sum of both axes: a move of 10 and 15 makes 25 and is still a
            // tap, while 10 and 16 is not. An end without a recorded start never counts.
            const bool tap =
                start->has_value() &&
                std::fabs(ev.x - (*start)->first) + std::fabs(ev.y - (*start)->second) <= BOARD_DRAG;
            start->reset();
            if (tap && onTap) {
                playClick();
                auto action = onTap;
                action();
            }
        } else if (ev.phase == "cancelled") {
            start->reset();
        }
        return true;
    });
    return exclaim;
}

void MainMenu::loadGraphics() {
    // Each figure appears only after its tutorial row has been seen. Until the board is drawn,
    // _exclaim stays null, and checkDailyQuests allows for that.
    if (Game().tutorialSeen(ROW_KEEPER)) drawShopkeeper(_main.get(), false, openInventory);
    if (Game().tutorialSeen(ROW_BOARD)) _exclaim = drawBoard(_main.get(), openBoard);
}

ItemIconGroupPtr MainMenu::sellSlot(int n) const {
    // Slots are numbered from 1 for callers and stored from 0; a number outside 1 to 5 gives null.
    if (n < 1 || n > SLOTS) return nullptr;
    return _slots[static_cast<size_t>(n - 1)];
}

// Adds to the sale layer without emptying it. To redraw while the screen is shown, call
// unloadSellSlots first, or the new icons pile up on the old ones.
void MainMenu::drawSellSlots() {
    namespace d = engine::display;
    const auto& sales = player().sellList;
    for (int n = 1; n <= SLOTS; ++n) {
        const float x = uiData.xLoc(SLOTS, n), y = SLOT_Y * H_;
        auto& slot = _slots[static_cast<size_t>(n - 1)];
        const auto& sale = sales[static_cast<size_t>(n - 1)];
        if (sale && sale->item) {
            slot = newIcon(sale->item, x, y, _sale.get(), nullptr, n, SLOT_SCALE);
            if (slot) slot->createSellInfo();
            continue;
        }
        slot.reset();
        // The same frame tinted black and shifted by 3 units makes a drop shadow; it is drawn
        // first so that it lies beneath.
        if (auto shadow = d::newImageRect(_sale.get(), "UI/Empty Frame.png", EMPTY_FRAME, EMPTY_FRAME)) {
            shadow->x = x + 3, shadow->y = y + 3;
            shadow->setFillColor(0, 0, 0, 1);
        }
        if (auto frame = d::newImageRect(_sale.get(), "UI/Empty Frame.png", EMPTY_FRAME, EMPTY_FRAME))
            frame->x = x, frame->y = y;
    }
}

void MainMenu::unloadSellSlots() {
    while (_sale->numChildren() > 0)
        _sale->child(0)->removeSelf();
    // Clears the icon pointers along with the layer, so updateSell skips these slots until the
    // next draw.
    _slots = {};
}

void MainMenu::checkDailyQuests() {
    // Brings the quests' progress up to date before their complete flags are read. One finished
    // quest is enough to show the mark; empty places in the list don't count.
    player().checkDailyQuestProgress();
    bool complete = false;
    for (const auto& quest : player().dailyQuestList)
        complete = complete || (quest.name != DailyQuest::EMPTY && quest.isComplete);
    if (_exclaim) _exclaim->isVisible = complete;
}

void MainMenu::updateSell() {
    const auto& sales = player().sellList;
    for (int n = 1; n <= SLOTS; ++n) {
        const auto& sale = sales[static_cast<size_t>(n - 1)];
        const auto& icon = _slots[static_cast<size_t>(n - 1)];
        // Needs both a sale and an icon. A sale added since the last draw has no icon yet and
        // stays unseen until drawSellSlots runs again.
        if (!sale || !icon) continue;
        if (sale->isItemSold())
            icon->itemSold();
        else
            icon->updateSellTime();
    }
    checkNotifications();
}

// ---- Swipes and lights -------------------------------------------------------------------------

void MainMenu::loadSwipeModal() {
    SwipeCatcher::newSwipeModal(_swipe.get(), [this](const std::string& direction) { onSwipe(direction); });
}

void MainMenu::onSwipe(const std::string& direction) {
    // "right": the finger went left, towards the hero hall.
    if (direction == "right")
        openScreen("HeroMenu",
                   {.effect = SceneEffect::SlideLeft, .time = SWIPE_TIME, .sound = SceneSound::Swipe});
    else if (direction == "left")
        openScreen("CrafterMenu",
                   {.effect = SceneEffect::SlideRight, .time = SWIPE_TIME, .sound = SceneSound::Swipe});
}

void MainMenu::lightTransition() {
    // The second light is pulsed only from here, so without the first light neither one moves.
    if (!_light1) return;
    auto& transitions = engine::Core::get().transitions();
    // One half of the pulse. With 1500, the light dims from 0.5 to 0.2 in 1.5 seconds, returns in
    // another 1.5, and then this method runs again with a new random length.
    const double half = double(engine::Random::between(LIGHT_MIN_MS, LIGHT_MAX_MS));
    pulseSecondLight();
    transitions.cancel(_light1Fade);
    _light1Fade = transitions.to(_light1, fade(LIGHT_DIM, half, [this, half] {
                                     // The handle is replaced by that of the way back, so hide
                                     // cancels whichever half is running.
                                     _light1Fade = engine::Core::get().transitions().to(
                                         _light1, fade(LIGHT_REST, half, [this] { lightTransition(); }));
                                 }));
}

// A new pulse replaces the one still running and starts from where it stands.
void MainMenu::pulseSecondLight() {
    if (!_light2) return;
    auto& transitions = engine::Core::get().transitions();
    const double half = double(engine::Random::between(LIGHT_MIN_MS, LIGHT_MAX_MS));
    transitions.cancel(_light2Fade);
    // This light doesn't restart itself; the first one's cycle does it. If the first takes 1000 ms
    // each way and this one 2000, the new pulse begins after 2000 ms, just as this light reaches
    // its dimmest.
    _light2Fade = transitions.to(_light2, fade(LIGHT_DIM, half, [this, half] {
                                     _light2Fade = engine::Core::get().transitions().to(
                                         _light2, fade(LIGHT_REST, half, {}));
                                 }));
}

// ---- Tutorial ----------------------------------------------------------------------------------

void MainMenu::loadTutorial() {
    if (!_tutorialID) return;
    // A row with pages hides the title bar layer; its caption stays in the tutorial layer.
    _panel = TutorialPanel::openRow(*_tutorial, *_tutorialID, [this](int row) { tutorialSequence(row); });
    // The caption bar is added only when a panel was opened for the row.
    if (_panel) captionOnlyBar();
}

void MainMenu::captionOnlyBar() {
    _tutorialBar = std::make_shared<TitleBar>(*_tutorial, "Brannock");
    _tutorialBar->hideTitle();
}

void MainMenu::blockingBackdrop() {
    ModalBackdrop::create(_tutorial.get(), blockTouch, TutorialPanel::BACKDROP_ALPHA);
}

// Sets up the hands-on part of a tutorial row. Steps completed here mark their row seen and clear
// the tutorial layer before opening the next screen. Rows not named below add nothing.
void MainMenu::tutorialSequence(int row) {
    if (row == ROW_FIRST_SWIPE) {
        // Above the panel's backdrop, so the swipe is seen; only a finger going left counts.
        SwipeCatcher::newSwipeModal(_tutorial.get(), [this](const std::string& direction) {
            if (direction != "right") return;
            markSeen(ROW_FIRST_SWIPE);
            removeTutorialGraphics();
            openScreen("HeroMenu", {.effect = SceneEffect::SlideLeft, .time = SWIPE_TIME});
        });
        _hand = std::make_unique<TutorialHand>(0.6f * W_, 0.25f * H_, *_tutorial);
        _hand->swipeHint(-0.1f * W_);
    } else if (row == ROW_HERO_HINT) {
        // This row only shows the hint; its flag is not set here.
        _hand = std::make_unique<TutorialHand>(0.9f * W_, 0.5f * H_, *_tutorial);
        _hand->swipeHint(-0.1f * W_);
    } else if (row == ROW_BOARD_INTRO || row == ROW_BOUNTY) {
        if (row == ROW_BOARD_INTRO) {
            // Empties the layer, with the panel's graphics, before the step is drawn into it. The
            // bounty row skips this and hides the top layer instead.
            while (_tutorial->numChildren() > 0)
                _tutorial->child(0)->removeSelf();
            _panel.reset();
            player().addDailyQuest("Reach Lv 3");
        } else {
            showTopLayer(false);
        }
        captionOnlyBar();
        // Goes in before the board, so that the board lies above the backdrop and can be tapped.
        blockingBackdrop();
        auto exclaim = drawBoard(_tutorial.get(), [this, row] {
            markSeen(row);
            if (row == ROW_BOUNTY) Game().addTutorialTrigger("Free Hero 1");
            removeTutorialGraphics();
            openBoard();
        });
        // This is the tutorial copy's own mark, set by the row; checkDailyQuests changes only the
        // one in the main layer.
        if (exclaim) exclaim->isVisible = row == ROW_BOUNTY;
        _hand =
            std::make_unique<TutorialHand>(BOARD.px() - BOARD_SIZE / 2, BOARD.py() + 0.1f * H_, *_tutorial);
        _hand->tapHint();
    } else if (row == ROW_SELL) {
        // The panel stays beneath the step.
        showTopLayer(false);
        captionOnlyBar();
        blockingBackdrop();
        drawShopkeeper(_tutorial.get(), true, [this] {
            markSeen(ROW_SELL);
            // Clears the step before the inventory opens, so its backdrop and hand don't stay on
            // the shop front under the overlay.
            removeTutorialGraphics();
            Game().addTutorialTrigger("Sell Item");
            showTopLayer(true);
            openInventory();
        });
        _hand = std::make_unique<TutorialHand>(KEEPER.px() + 0.05f * W_, KEEPER.py() + 0.1f * H_, *_tutorial);
        _hand->tapHint();
    }
}

// Ends the tutorial for this show. Called when a step is completed and again by hide, so it has to
// cope with a hand, panel or bar that is already gone.
void MainMenu::removeTutorialGraphics() {
    if (_hand) _hand->removeSelf(), _hand.reset();
    _panel.reset();
    _tutorialBar.reset();
    while (_tutorial->numChildren() > 0)
        _tutorial->child(0)->removeSelf();
    // From here on tutorialID() reports no row, until the next "will" phase asks for one again.
    _tutorialID.reset();
}

} // namespace game
