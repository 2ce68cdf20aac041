/*
 * Runs the end of a quest as two pages on one layer. show builds the hero page; the arrow or a
 * swipe calls openRewards, which slides those parts away and lets a short timer call drawRewards.
 * The experience bars are only a preview: the heroes gain the experience later, in finish or in
 * park, whichever sets _done first. finish pays out when the unmarked rewards fit, and otherwise
 * starts a timer that ends in park. hide cancels that timer and the page timer, then drops the
 * layer.
 */
#include "game/screens/quests/QuestFinishMenu.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/adventure/Hero.h"
#include "game/adventure/QuestMap.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/quests/QuestMenu.h"
#include "game/screens/quests/QuestScreens.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/NavButton.h"
#include "game/ui/RectButton.h"
#include "game/ui/SwipeCatcher.h"
#include "game/ui/TitleBar.h"
#include "game/ui/Toast.h"
#include "game/views/BattleGraphic.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

using namespace std::chrono_literals;

constexpr Spot NAME{0.5f, 0.14f};
constexpr Spot COMPLETE{0.5f, 0.28f};
constexpr float COLUMNS[3] = {0.18f, 0.45f, 0.72f};
constexpr float FIGURE_Y = 0.87f, FIGURE_SCALE = 1.3f;
constexpr float BAR_Y = 0.91f;
constexpr float LEVEL_DY = -24;
constexpr Spot REWARDS_TITLE{0.5f, 0.13f};
constexpr Spot SCRAP{0.84f, 0.12f};
constexpr Spot COLLECT{0.88f, 0.84f};
constexpr float REPEAT_X = 0.72f, REPEAT_SCALE = 0.8f;
constexpr double GAIN_MS = 300, LEVEL_UP_AFTER = 500;

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
int roundHalfUp(double v) {
    return int(std::floor(v + 0.5));
}

// A part rising from below the screen into its place.
void riseIn(const engine::DisplayObjectPtr& obj, double delay) {
    // The current y is taken as the target, so a part must stand at its final place before this is
    // called. It waits below the screen until the delay has passed.
    const float y = obj->y;
    obj->y = H_ + 80;
    quests::tweenTo(obj, {.y = y, .time = 250, .delay = delay, .easing = engine::easing::outQuart});
}

// Two flashes sweep along a bar that reached the next level.
void flashBar(engine::Group* group, float left) {
    namespace d = engine::display;
    // The caller passes the note's parent, which is null once the note has been taken off its
    // group.
    if (!group) return;
    for (const auto& [delay, time] : {std::pair{0.0, 400.0}, std::pair{300.0, 200.0}}) {
        auto flash = d::newImageRect(group, "UI/Fill_Anim_Flash.png", 33, 23);
        flash->x = left, flash->y = BAR_Y * H_;
        // The second flash starts 300 ms later and would otherwise stand still at the bar's left
        // end until then. The timer below reveals it as its sweep begins.
        flash->isVisible = delay == 0;
        std::weak_ptr<engine::DisplayObject> weak = flash;
        engine::TweenParams p;
        p.x = left + 120, p.time = time, p.delay = delay, p.easing = engine::easing::inQuart;
        p.onComplete = [weak] {
            if (auto f = weak.lock()) f->removeSelf();
        };
        engine::Core::get().timers().performWithDelay(delay, [weak] {
            if (auto f = weak.lock()) f->isVisible = true;
        });
        engine::Core::get().transitions().to(flash, p);
    }
}

} // namespace

QuestFinishMenu::Bar QuestFinishMenu::barFor(int level, int64_t exp, int64_t gain, int levelCap) {
    Bar bar;
    // At the cap the experience no longer counts: the bar is full from the start and levelUp stays
    // false, so the two notes exclude each other.
    if (level >= levelCap) {
        bar.start = bar.end = int(BAR_WIDTH);
        bar.maxLevel = true;
        return bar;
    }
    // The clamp keeps the index inside the table, so level 0 reads entry 1 and a level past the
    // end reads the last entry.
    const double need = double(heroLevelReq[std::size_t(std::clamp(level, 1, int(heroLevelReq.size()) - 1))]);
    // With need 200, exp 50 and gain 100, start is 140 * 0.25 = 35 and end is 140 * 0.75 = 105. A
    // gain of 150 reaches exactly 1, which already counts as a level-up and fills the bar to 140.
    // A larger gain is cut to the same full bar.
    bar.start = roundHalfUp(BAR_WIDTH * std::min(1.0, double(exp) / need));
    const double end = (double(exp) + double(gain)) / need;
    bar.levelUp = end >= 1;
    bar.end = roundHalfUp(BAR_WIDTH * std::min(1.0, end));
    return bar;
}

QuestFinishMenu::QuestFinishMenu() {
    disableBackBtn = true;
}

QuestFinishMenu::~QuestFinishMenu() = default;

void QuestFinishMenu::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    // Only finish and park hand out the rewards, so leaving by the back key would skip both.
    disableBackBtn = true;
    _quest = screenArgs<Args>(e).quest;
    if (!_quest) _quest = world().currentQuest;
    // The state of an earlier showing is cleared, or the guards in openRewards and finish would
    // refuse the new quest.
    _rewardsOpen = false, _done = false;
    _heroParts.clear();
    _grid.reset();
    showTopLayer(false);
    _layer = d::newGroup(view().get());
    if (!_quest) {
        panel({}, {}, {0.1f, 0.08f, 0.06f, 1}, 0, _layer.get());
        return;
    }
    RewardGrid::drawBackground(*_layer, _quest->region);
    SwipeCatcher::newSwipeModal(_layer.get(), [this](const std::string& direction) {
        if (direction == "right") openRewards();
    });
    // Each text is drawn twice, the black copy first so that it lies under the coloured one,
    // slightly right and down. Both copies get the same slide offset and so stay together.
    for (const auto& [text, at, size, from] : {std::tuple{_quest->name, NAME, 60.f, -W_},
                                               std::tuple{std::string("Complete"), COMPLETE, 50.f, W_}}) {
        auto shadow = label(text, {at.x + 0.004f, at.y + 0.008f}, titleFont, size, 0,
                            engine::TextAlign::Center, _layer.get());
        shadow->setFillColor(0, 0, 0, 1);
        auto t = label(text, at, titleFont, size, 0, engine::TextAlign::Center, _layer.get());
        RewardGrid::slideIn(shadow, from), RewardGrid::slideIn(t, from);
        _heroParts.push_back(shadow), _heroParts.push_back(t);
    }
    drawHeroes();
    auto arrow = NavButton::create("forward", _layer.get(), onRelease([this] {
                                       playClick();
                                       openRewards();
                                   }));
    RewardGrid::slideIn(arrow, W_ / 4);
    _heroParts.push_back(arrow);
}

// Draws up to three heroes, one per column. A hero that cannot be found leaves its column empty,
// since the index and not a count of drawn heroes picks the place. The delays of 100, 200 and 300
// ms bring the columns in one after another.
void QuestFinishMenu::drawHeroes() {
    namespace d = engine::display;
    const int cap = world().levelCap();
    for (std::size_t i = 0; i < _quest->heroIDs.size() && i < 3; ++i) {
        const Hero* hero = world().hero(_quest->heroIDs[i]);
        if (!hero) continue;
        const double delay = 100.0 * double(i + 1);
        const float x = COLUMNS[i] * W_;
        // The battle figure without a touch handler: it takes no taps here.
        auto figure = BattleGraphic::create(*hero, x, FIGURE_Y * H_, _layer.get(), int(i) + 1);
        figure->character->xScale = figure->character->yScale = FIGURE_SCALE;
        riseIn(figure, delay);
        // This must read the hero before addExperience runs, or the reward would be counted twice
        // in the bar.
        const Bar bar = barFor(hero->level, hero->exp, _quest->rewardExp, cap);
        auto fill =
            d::newImageRect(_layer.get(), "UI/Exp_Fill.png", std::max(1.f, float(bar.start)), BAR_HEIGHT);
        // With the anchor at the left edge, the width tween below makes the fill grow to the right
        // only, inside a border that starts at the same x.
        fill->anchorX = 0, fill->x = x - BAR_WIDTH / 2, fill->y = BAR_Y * H_;
        auto border = d::newImageRect(_layer.get(), "UI/Exp_Border.png", BAR_WIDTH, BAR_HEIGHT);
        border->anchorX = 0, border->x = x - BAR_WIDTH / 2, border->y = BAR_Y * H_;
        auto level = d::newBitmapText(_layer.get(), "Level " + std::to_string(hero->level), BITMAP_FONT_WORDS,
                                      30, x, BAR_Y * H_ + LEVEL_DY);
        level->setFillColor(fontColor);
        for (const auto& part : {fill, border})
            riseIn(part, delay + 50);
        riseIn(level, delay + 50);
        engine::TweenParams gain;
        gain.width = float(std::max(1, bar.end));
        // The bar starts to rise at delay + 50 and takes 250 ms, so the fill begins to grow just
        // as it arrives, at delay + 300.
        gain.time = GAIN_MS, gain.delay = delay + 300;
        engine::Core::get().transitions().to(fill, gain);
        _heroParts.insert(_heroParts.end(), {figure, fill, border, level});
        if (bar.maxLevel || bar.levelUp) {
            auto note = label(bar.maxLevel ? "Max Level" : "Level Up", {COLUMNS[i], BAR_Y - 0.16f}, titleFont,
                              smallTextSize, 0, engine::TextAlign::Center, _layer.get());
            _heroParts.push_back(note);
            if (bar.levelUp) {
                // The fill is done at delay + 600 and the note appears at delay + 800, which is
                // 900 ms after the start for the first hero. "Max Level" is visible from the
                // beginning.
                note->isVisible = false;
                // hide does not cancel this timer, so the callback holds a weak note and a plain
                // number instead of this.
                std::weak_ptr<engine::DisplayObject> weak = note;
                const float barLeft = x - BAR_WIDTH / 2;
                engine::Core::get().timers().performWithDelay(delay + 300 + LEVEL_UP_AFTER, [weak, barLeft] {
                    auto n = weak.lock();
                    if (!n) return;
                    n->isVisible = true;
                    flashBar(n->parent(), barLeft);
                    quests::tweenTo(n, {.scale = 1.2f, .time = 100, .onComplete = [weak] {
                                            if (auto o = weak.lock())
                                                quests::tweenTo(o, {.scale = 1, .time = 100});
                                        }});
                });
            }
        }
    }
}

void QuestFinishMenu::openRewards() {
    // The arrow and the swipe both lead here; the first one wins, so the parts are shifted and the
    // grid is built only once.
    if (_rewardsOpen || !_quest || _done) return;
    _rewardsOpen = true;
    for (const auto& part : _heroParts)
        quests::tweenTo(part, {.x = part->x - W_, .time = 250});
    // Until the timer fires _grid is null and finish does nothing. The handle is kept because the
    // callback uses this and hide must be able to stop it.
    _nextFrame = engine::Core::get().timers().performWithDelay(1, [this] { drawRewards(); });
}

void QuestFinishMenu::drawRewards() {
    _grid = std::make_unique<RewardGrid>(*_layer, _quest->rewardList);
    if (player().highestHeroLevel() >= RewardGrid::SCRAP_LEVEL) {
        _grid->addScrapButton(SCRAP.px(), SCRAP.py());
        RewardGrid::slideIn(_grid->scrapButton(), W_ / 3, 250);
    }
    auto shadow = label("Rewards", {REWARDS_TITLE.x + 0.004f, REWARDS_TITLE.y + 0.008f}, titleFont, 64, 0,
                        engine::TextAlign::Center, _layer.get());
    shadow->setFillColor(0, 0, 0, 1);
    auto title = label("Rewards", REWARDS_TITLE, titleFont, 64, 0, engine::TextAlign::Center, _layer.get());
    RewardGrid::slideIn(shadow, W_, 250), RewardGrid::slideIn(title, W_, 250);
    auto collect = ConfirmButton::create(COLLECT.px(), COLLECT.py(), _layer.get(),
                                         onRelease([this] { finish(false); }), "Collect", 30);
    RewardGrid::slideIn(collect, W_ / 3);
    if (Game().tutorialSeen(14)) {
        // The position is divided by the scale that is passed along: 0.72 / 0.8 = 0.9 of the
        // width, and 0.9 * 0.8 is 0.72 again.
        auto repeat =
            ConfirmButton::create(REPEAT_X * W_ / REPEAT_SCALE, COLLECT.py() / REPEAT_SCALE, _layer.get(),
                                  onRelease([this] { finish(true); }), "", 40, REPEAT_SCALE, "Repeat");
        RewardGrid::slideIn(repeat, W_ / 3);
    }
}

// Pays out and leaves, or refuses while the unmarked rewards do not fit. After a refusal _done is
// still false, so the player can mark more rewards and press again before the parking timer ends.
void QuestFinishMenu::finish(bool repeat) {
    if (_done || !_grid) return;
    playClick();
    auto& app = Shell::current();
    auto& p = player();
    auto& game = Game();
    p.checkDailyQuestProgress();
    // Only the unmarked rewards can need a stack: a marked held material makes no room.
    if (!RewardGrid::fits(_grid->unmarked())) {
        if (app.errorMessage) app.errorMessage->showMessage(FULL_TEXT);
        // Further presses show the message again but do not restart the wait, so parking comes
        // PARK_DELAY after the first refusal.
        if (!_parking)
            _parking = engine::Core::get().timers().performWithDelay(PARK_DELAY, [this] { park(); });
        return;
    }
    _done = true;
    // A timer left from an earlier refusal must not park rewards that are being paid out now.
    _parking.cancel();
    auto quest = _quest; // held: clearing currentQuest below must not end it here
    quests::playMusic(app.sounds.backgroundMusic, -1);
    // The list is cut to the unmarked rewards before addQuestRewards reads it; the scrap total is
    // paid as gold instead.
    quest->rewardList = _grid->unmarked();
    p.addGold(_grid->scrapTotal());
    quest->resetHeroes();
    p.addQuestRewards(quest->rewardList);
    if (app.title) app.title->updateGold();
    for (int id : quest->heroIDs)
        if (Hero* hero = world().hero(id)) hero->addExperience(quest->rewardExp);
    game.checkTutorialTriggers();
    app.world.firstQuest = false;
    app.world.currentQuest.reset();
    const bool workerStep = game.tutorialSeen(20) && !game.tutorialSeen(21);
    bool jobDone = false;
    for (const auto& worker : app.world.workerList)
        jobDone = jobDone || (worker && worker->isComplete());
    // The order of the cases is their priority: the worker tutorial step comes even before a
    // requested repeat, and a finished job is looked at only when no repeat was asked for.
    if (workerStep) {
        openScreen("WorkerMenu", {.time = 500ms});
    } else if (repeat) {
        openScreen("QuestMenu", {.time = 0ms}, QuestMenuArgs{.isTraining = false, .repeatQuest = true});
    } else if (jobDone) {
        openScreen("WorkerMenu", {.time = 500ms});
    } else {
        openScreen("CrafterMenu", {.time = 500ms});
    }
}

// Stores the whole reward list with the player for later. Marks set in the grid have no effect
// here and no scrap gold is paid, but the heroes still gain their experience.
void QuestFinishMenu::park() {
    if (_done || !_quest) return;
    _done = true;
    auto& app = Shell::current();
    auto& p = player();
    auto quest = _quest;
    quests::playMusic(app.sounds.backgroundMusic, 0);
    quest->resetHeroes();
    // A batch parked already (only a path that should have refused gets here) takes the new
    // rewards at its end, so none is lost.
    if (p.tempQuestRewards) {
        p.tempQuestRewards->insert(p.tempQuestRewards->end(), quest->rewardList.begin(),
                                   quest->rewardList.end());
    } else {
        // The region is stored with the first batch only; rewards appended to an existing batch
        // leave the stored region as it is.
        p.addTempQuestRewards(quest->rewardList);
        p.tempQuestRegion = quest->region;
    }
    if (app.title) app.title->updateGold();
    for (int id : quest->heroIDs)
        if (Hero* hero = world().hero(id)) hero->addExperience(quest->rewardExp);
    openScreen("CrafterMenu", {.time = 500ms});
    app.world.currentQuest.reset();
}

void QuestFinishMenu::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (auto* app = Shell::currentPtr(); app && app->errorMessage) app->errorMessage->hideMessage();
    _parking.cancel();
    // finish starts a parking timer only when this handle is empty, so it is cleared for the next
    // showing.
    _parking = {};
    _nextFrame.cancel();
    _grid.reset();
    _heroParts.clear();
    if (_layer) _layer->removeSelf();
    _layer.reset();
}

} // namespace game
