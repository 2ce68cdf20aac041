/*
 * Runs a chest node from the closed chest to its battle. A tap on the chest makes the rewards pop
 * in and starts a timer; when that fires, armExit makes the backdrop live, and the next touch on
 * it closes the overlay and opens the battle. The flags _opened, _exitLive and _left go only from
 * false to true, so each step happens once.
 */
#include "game/screens/quests/QuestChestOverlay.h"

#include <chrono>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/adventure/QuestMap.h"
#include "game/navigation/Shell.h"
#include "game/screens/quests/QuestScreens.h"
#include "game/screens/quests/RewardGrid.h"
#include "game/ui/ModalBackdrop.h"
#include "game/views/ItemDraw.h"

namespace game {

namespace {

using namespace std::chrono_literals;

constexpr float BAND_ALPHA = 0.7f, BACKDROP_ALPHA = 0.4f;
constexpr float CHEST_SIZE = 175;
constexpr float CHEST_Y = 0.475f;
constexpr float REWARD_X0 = 0.14f, REWARD_DX = 0.135f;

} // namespace

// The timer's callback captures this, so it must not outlive the object.
QuestChestOverlay::~QuestChestOverlay() {
    _exitTimer.cancel();
}

void QuestChestOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    disableBackBtn = true;
    _shown = true;
    _band = d::newRect(view().get(), W_ / 2, H_ / 2, W_, H_ / 2);
    _band->setFillColor({ModalBackdrop::COLOR.r, ModalBackdrop::COLOR.g, ModalBackdrop::COLOR.b, BAND_ALPHA});
    _band->addTouchListener([](engine::TouchEvent&) { return true; });
    _chest = d::newImageRect(view().get(), "UI/Chest_Test.png", CHEST_SIZE, CHEST_SIZE);
    _chest->x = W_ / 2, _chest->y = CHEST_Y * H_;
    _chest->addTouchListener([this](engine::TouchEvent& ev) {
        if (ev.phase == "ended") open();
        return true;
    });
    _backdrop = ModalBackdrop::create(
        view().get(),
        [this](engine::TouchEvent& ev) {
            if (_exitLive && !_left && ev.phase == "began") {
                _left = true;
                closeOverlay();
                quests::startBattleMusic(world().currentQuest);
                openScreen("BattleMenu", {.effect = SceneEffect::ZoomInOutFade, .time = 300ms});
            }
            return true;
        },
        BACKDROP_ALPHA);
    // Under the backdrop until the exit: only the chest (and then the rewards) above it take taps.
    _band->toBack();
    _chest->toFront();
    _cardLayer = d::newGroup(view().get());
}

void QuestChestOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _shown = false;
    _exitTimer.cancel();
}

void QuestChestOverlay::open() {
    namespace d = engine::display;
    if (_opened) return;
    _opened = true;
    auto quest = world().currentQuest;
    const auto rewards = quest ? quest->chestRewards : std::vector<ItemPtr>{};
    const double n = double(rewards.size());
    // The exit waits for the rewards: three take 400 * 3 + 500 = 1700 ms, while with no quest or
    // no rewards it is armed after 500 ms.
    _exitTimer =
        engine::Core::get().timers().performWithDelay(REWARD_STEP * n + EXIT_EXTRA, [this] { armExit(); });
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const double k = double(i + 1);
        // The first icon stands at 0.14 + 0.135 = 0.275 of the width, the fifth at 0.815.
        const float x = (REWARD_X0 + REWARD_DX * float(k)) * W_, y = H_ / 2;
        const ItemPtr item = rewards[i];
        auto icon = newIcon(
            item, x, y, view().get(),
            [this, item](engine::TouchEvent& ev) {
                if (ev.phase != "ended") return true;
                playClick();
                RewardGrid::showCard(*item, *_cardLayer);
                return true;
            },
            int(k), 1);
        RewardGrid::popIn(icon, *view(), int(k));
    }
    _chest->removeAllListeners();
    quests::tweenTo(_chest, {.alpha = 0, .time = 100});
}

// Puts the band above the backdrop, so that it swallows touches in the middle half of the screen
// and only those above or below it reach the backdrop and leave. The icons are raised after the
// band, or it would cover them and block their cards.
void QuestChestOverlay::armExit() {
    if (!_shown) return;
    _exitLive = true;
    const auto children = view()->children(); // a copy: toFront reorders them
    _band->toFront();
    for (const auto& child : children)
        if (child != _band && child != _backdrop && child != _chest) child->toFront();
}

} // namespace game
