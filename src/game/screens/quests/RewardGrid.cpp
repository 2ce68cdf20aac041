/*
 * Lays out quest rewards as icons, shows a card for a tapped one and, in scrap mode, marks rewards
 * to be turned into gold. _icons and _rewards run in parallel, so one index finds both. Taps
 * arrive in tapReward, which either flips a mark and adjusts the running total or opens a card.
 * The marks live on the icons, and the outcome is read through unmarked, marked and scrapTotal.
 */
#include "game/screens/quests/RewardGrid.h"

#include <cmath>

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/economy/Consumable.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/economy/Scroll.h"
#include "game/navigation/Shell.h"
#include "game/screens/quests/QuestScreens.h"
#include "game/ui/RectButton.h"
#include "game/ui/Toast.h"
#include "game/views/ItemDraw.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr float PITCH = 0.135f;
// Indexed by count - 1. Rewards count from 1, so the first icon sits one PITCH right of the start:
// a single reward lands at 0.365 + 0.135 = 0.5, the middle of the screen.
constexpr float ONE_ROW_START[5] = {0.365f, 0.2975f, 0.23f, 0.1625f, 0.095f};
constexpr float POP_SCALE = 1.2f, FLASH_SCALE = 1.5f, FLASH_SIZE = 80;
constexpr double STEP = 400;
constexpr float CARD_X = 0.5f, CARD_Y = 0.95f, CARD_SCALE = 0.8f;
constexpr double HINT_EXTRA_MS = 3000;

// Rewards of these types cannot be marked for scrap; a tap on them opens the card even in scrap
// mode.
bool isPurse(const Item& item) {
    return item.type == "Gold" || item.type == "Key";
}

} // namespace

void RewardGrid::drawBackground(engine::Group& group, const std::string& region) {
    namespace d = engine::display;
    // Without the picture the dimming layer and the band are still drawn.
    if (auto bg = d::newImageRect(&group, "Backgrounds/" + region + " bg narrow.png", W_, H_)) {
        bg->x = W_ / 2, bg->y = H_ / 2;
    }
    auto dim = d::newRect(&group, W_ / 2, H_ / 2, W_, H_);
    dim->setFillColor(0, 0, 0, 0.2f);
    dim->addTouchListener([](engine::TouchEvent&) { return true; });
    auto band = d::newRect(&group, W_ / 2, H_ / 2, W_, H_ / 2);
    band->setFillColor(0, 0, 0, 0.5f);
}

// Exactly full still passes: with 48 stacks held and room for 50, two new stacks fit and three do
// not.
bool RewardGrid::fits(const std::vector<ItemPtr>& unmarked) {
    auto& p = player();
    return p.getInventoryTotal() + p.getNumOfNewRewards(unmarked) <= p.inventorySize;
}

// Takes the object's current x as its destination, so the object must be at its final place before
// the call.
void RewardGrid::slideIn(const engine::DisplayObjectPtr& obj, float dx, double delay) {
    const float x = obj->x;
    obj->x = x + dx;
    quests::tweenTo(obj, {.x = x, .time = 250, .delay = delay, .easing = engine::easing::outQuart});
}

// Up to 5 rewards share one centred row, up to 10 use rows of five, and more use rows of six.
// Reward 7 of 8 is second in the lower row, at 0.095 + 0.135 * 2 = 0.365 of the width and 0.62 of
// the height. A count of 0 is raised to 1 to keep the table index in range.
std::pair<float, float> RewardGrid::place(int n, int count) {
    if (count <= 5) return {(ONE_ROW_START[std::max(count, 1) - 1] + PITCH * float(n)) * W_, 0.5f * H_};
    const int perRow = count <= 10 ? 5 : 6;
    const float start = count <= 10 ? 0.095f : 0.0275f;
    if (n <= perRow) return {(start + PITCH * float(n)) * W_, 0.38f * H_};
    return {(start + PITCH * float(n - perRow)) * W_, 0.62f * H_};
}

// A material worth 7 with amount 3 gives 21 * 0.8 = 16.8, which rounds to 17. A scroll counts as a
// single piece, and other items give 0.
int64_t RewardGrid::scrapValue(const Item& item) {
    double value = 0;
    if (auto* m = dynamic_cast<const Material*>(&item)) value = double(m->sellValue) * m->amount;
    if (auto* c = dynamic_cast<const Consumable*>(&item)) value = double(c->sellValue) * c->amount;
    if (auto* s = dynamic_cast<const Scroll*>(&item)) value = double(s->sellValue);
    return int64_t(std::floor(value * SCRAP_SHARE + 0.5));
}

// The flash leads the icon by 150 ms, and both end together. For n = 1 the flash starts at 500 ms
// and the icon at 650; the icon overshoots to 1.2 by 900, and it settles at scale 1 as the flash
// fades out at 1000.
void RewardGrid::popIn(const engine::DisplayObjectPtr& icon, engine::Group& group, int n) {
    namespace d = engine::display;
    icon->alpha = 0;
    // The callback holds the icon weakly, since the screen may have dropped it before the tween
    // ends.
    std::weak_ptr<engine::DisplayObject> weak = icon;
    quests::tweenTo(
        icon, {.alpha = 1, .scale = POP_SCALE, .time = 250, .delay = 250 + STEP * n, .onComplete = [weak] {
                   if (auto o = weak.lock()) quests::tweenTo(o, {.scale = 1, .time = 100});
               }});
    auto flash = d::newImageRect(&group, "Materials/Effect 2.png", FLASH_SIZE, FLASH_SIZE);
    flash->x = icon->x, flash->y = icon->y, flash->alpha = 0;
    std::weak_ptr<engine::DisplayObject> weakFlash = flash;
    quests::tweenTo(
        flash,
        {.alpha = 1, .scale = FLASH_SCALE, .time = 250, .delay = STEP * n + 100, .onComplete = [weakFlash] {
             if (auto o = weakFlash.lock()) quests::tweenTo(o, {.alpha = 0, .time = 250});
         }});
}

void RewardGrid::showCard(Item& item, engine::Group& cards) {
    while (cards.numChildren() > 0)
        cards.children().back()->removeSelf();
    if (auto* scroll = dynamic_cast<Scroll*>(&item)) {
        newSmallScrollCard(*scroll, CARD_X * W_, CARD_Y * H_, &cards, CARD_SCALE);
    } else {
        newCard(item, CARD_X * W_, CARD_Y * H_, &cards, CARD_SCALE);
    }
    // Children added to the parent after the card group, such as the "Scrap" button, would
    // otherwise cover the card.
    cards.toFront();
}

RewardGrid::RewardGrid(engine::Group& group, std::vector<ItemPtr> rewards)
    : _group(group), _rewards(std::move(rewards)) {
    namespace d = engine::display;
    const int count = int(_rewards.size());
    for (int n = 1; n <= count; ++n) {
        const auto [x, y] = place(n, count);
        const std::size_t index = std::size_t(n - 1);
        // The handler captures this, so the grid must stay at its address and live as long as its
        // icons can be touched.
        auto icon = newIcon(
            _rewards[index], x, y, &_group,
            [this, index](engine::TouchEvent& e) {
                if (e.phase == "ended") tapReward(index);
                return true;
            },
            n, 1);
        popIn(icon, _group, n);
        _icons.push_back(icon);
    }
    _cards = d::newGroup(&_group);
}

void RewardGrid::addScrapButton(float x, float y) {
    namespace d = engine::display;
    _scrap = RectButton::create(
        x, y, &_group, "",
        [this](engine::TouchEvent& e) {
            if (e.phase == "ended") playClick(), toggleScrapMode();
            return true;
        },
        "Scrap", 30);
    // The counter is a child of the button, so it moves with it and covers its face in scrap mode.
    _counter = d::newGroup(_scrap.get());
    auto plate = d::newRoundedRect(_counter.get(), 0, 0, RectButton::WIDTH - 8, RectButton::HEIGHT - 8, 8);
    plate->setFillColor(0, 0, 0, 0.8f);
    auto coin = d::newImageRect(_counter.get(), "UI/Coin.png", 40, 40);
    coin->x = -RectButton::WIDTH / 2 + 26;
    _counterText = d::newText(_counter.get(), "0", 14, 0, numberFont, smallTextSize);
    _counterText->setFillColor(fontColor);
    _counter->isVisible = false;
}

// Does nothing until addScrapButton has run, so scrap mode cannot be entered without the button.
// Leaving the mode drops the marks and the total together, which keeps scrapTotal equal to the
// worth of the marked rewards.
void RewardGrid::toggleScrapMode() {
    if (!_scrap) return;
    _scrapMode = !_scrapMode;
    _scrap->hideText(_scrapMode);
    _counter->isVisible = _scrapMode;
    if (_scrapMode) {
        auto& game = Game();
        // The hint appears on the first entry and is then held back by the flag in Game().
        if (!game.scrapViewed) {
            if (auto* app = Shell::currentPtr(); app && app->errorMessage)
                app->errorMessage->showMessage(SCRAP_HINT, HINT_EXTRA_MS);
            game.scrapViewed = true;
        }
    } else {
        // setScrap flips the mark, so it is called just for icons that are marked; calling it on
        // the others would mark them.
        for (const auto& icon : _icons)
            if (icon->scrap) icon->setScrap();
        _total = 0;
    }
    _counterText->setText(std::to_string(_total));
}

void RewardGrid::tapReward(std::size_t index) {
    if (index >= _rewards.size()) return;
    playClick();
    Item& item = *_rewards[index];
    auto& icon = *_icons[index];
    if (_scrapMode && !isPurse(item)) {
        icon.setScrap();
        // The flag is read after the flip. A reward worth 17 takes the total from 0 to 17 on the
        // first tap and back to 0 on the second.
        _total += icon.scrap ? scrapValue(item) : -scrapValue(item);
        _counterText->setText(std::to_string(_total));
        return;
    }
    showCard(item, *_cards);
}

std::vector<ItemPtr> RewardGrid::unmarked() const {
    std::vector<ItemPtr> out;
    for (std::size_t i = 0; i < _rewards.size(); ++i)
        if (!_icons[i]->scrap) out.push_back(_rewards[i]);
    return out;
}

std::vector<ItemPtr> RewardGrid::marked() const {
    std::vector<ItemPtr> out;
    for (std::size_t i = 0; i < _rewards.size(); ++i)
        if (_icons[i]->scrap) out.push_back(_rewards[i]);
    return out;
}

} // namespace game
