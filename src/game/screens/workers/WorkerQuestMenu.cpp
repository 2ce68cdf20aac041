/*
 * Lets the player pick a region for a worker and passes that choice to the job confirmation.
 * show() resolves the worker, then builds a background layer, a content layer and, if due, a
 * tutorial layer, and clear() takes them down again. Region changes go through changeQuest(),
 * which keeps _questNum, the header and the backdrop in step; openConfirm() later reads _questNum.
 * "Select" reaches openConfirm() by a tap, while a find or a repeat gets there by a timer started
 * in "did".
 */
#include "game/screens/workers/WorkerQuestMenu.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/runtime/Runtime.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/content/WorkData.h"
#include "game/economy/Player.h"
#include "game/economy/Worker.h"
#include "game/navigation/Shell.h"
#include "game/screens/workers/WorkConfirmOverlay.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/NavButton.h"
#include "game/ui/SlideCarousel.h"
#include "game/ui/TutorialHand.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr float SLIDE_SIZE = 240;
constexpr float CAROUSEL_Y = 0.56f * H_;
// Spot and Extent hold fractions of the screen, whereas the constants multiplied by W_ or H_ are
// already in screen units.
constexpr Extent STRIP{1, 0.68f};
constexpr float STRIP_ALPHA = 0.4f;
constexpr float CAPTION_X = 0.4f * W_, CAPTION_Y = 0.085f * H_;
constexpr float CAPTION_SIZE = 40;
constexpr float SHADOW_D = 2.5f;
constexpr Spot UNDERLINE{0.4f, 0.15f};
constexpr Extent UNDERLINE_SIZE{0.6f, 0.006f};
constexpr Spot LEVEL_BOX{0.8f, 0.085f};
constexpr Extent LEVEL_BOX_SIZE{0.15f, 0.11f};
constexpr engine::Color BOX_COLOR{0, 0, 0, 0.6f};
constexpr float LV_X = 0.77f * W_, LEVEL_X = 0.83f * W_;
constexpr float LEVEL_SIZE = 34;
constexpr float GOLD_ICON_X = 0.06f * W_, GOLD_X = 0.14f * W_, TOP_Y = 0.085f * H_;
constexpr float KEY_ICON_X = 0.91f * W_, KEY_X = 0.96f * W_;
constexpr float ICON_SIZE = 26;
constexpr float COUNT_SIZE = 26;
constexpr Spot SELECT{0.9f, 0.86f};
constexpr Spot WORKER_AT{0.13f, 0.5f};
constexpr float WORKER_FRAME = 175;
constexpr float WORKER_NAME_Y = 0.76f * H_;
// The hand starts at 0.9 of the width and moves by -0.1 of it, showing a swipe to the left.
constexpr float HAND_FROM = 0.9f, HAND_TO = 0.8f;
constexpr double CONFIRM_DELAY = 1;
// Index of this tutorial in tutorialViewed, set once the first swipe has been made.
constexpr int ROW_REGIONS = 23;

// Slides count from 1 and aren't range-checked here. Slide 2 with "_icon.png" gives
// "Backgrounds/Redoro Raredo_icon.png".
std::string regionPicture(int slide, const char* suffix) {
    return std::string("Backgrounds/") + WorkerQuestMenu::imageTable[size_t(slide - 1)] + suffix;
}

// The result may be null when the region isn't found, so callers test it before reading its jobs.
const WorkRegion* regionOf(int slide) {
    return findWorkRegion(WorkerQuestMenu::questTable[size_t(slide - 1)]);
}

// The first job of the region stands for its skill. A region that is missing or has no jobs counts
// as level 1.
int skillLevel(const Worker& worker, int slide) {
    const WorkRegion* r = regionOf(slide);
    return r && !r->jobs.empty() ? worker.getSkillLevel(r->jobs.front().type) : 1;
}

void playSwipe() {
    auto* app = Shell::currentPtr();
    if (!app || !app->sounds.swipeSound) return;
    auto& audio = app->runtime().audio();
    // Channel 3 is stopped first so that a quick second swipe restarts the sound there.
    audio.stop(3);
    audio.play(app->sounds.swipeSound, {.channel = 3});
}

} // namespace

WorkerQuestMenu::WorkerQuestMenu() {
    backScene = BackScene{"WorkerMenu",
                          {.effect = SceneEffect::ZoomOutInFade,
                           .time = std::chrono::milliseconds(150),
                           .sound = SceneSound::BackClick},
                          {}};
}

WorkerQuestMenu::~WorkerQuestMenu() = default;

void WorkerQuestMenu::show(const engine::SceneEvent& e) {
    if (e.phase == "did") {
        // A change asked for during the screen's own transition would be dropped.
        if (_args.matFind || _args.repeatQuest)
            _pending =
                engine::Core::get().timers().performWithDelay(CONFIRM_DELAY, [this] { openConfirm(); });
        return;
    }
    if (e.phase != "will") return;
    namespace d = engine::display;
    clear();
    _args = screenArgs<Args>(e);
    const auto& workers = world().workerList;
    // Ids are 1-based. An id of 0, one past the list or an empty entry gives null, which the next
    // line replaces with a blank worker because the rest of the screen uses _worker without
    // testing it.
    _worker = _args.id >= 1 && size_t(_args.id) <= workers.size() ? workers[size_t(_args.id - 1)] : nullptr;
    if (!_worker) _worker = std::make_shared<Worker>(); // never offered: the openers pass a hired worker
    // Has to agree with the backdrop drawn below, which is region 1's: changeQuest() fades only
    // when the slide differs from this, so starting on 1 keeps the picture and starting on 3 fades
    // to the third.
    _questNum = 1;
    _tutorialID = Game().getTutorialID(LABEL);
    disableBackBtn = _tutorialID.has_value();

    _bgLayer = d::newGroup(view().get());
    _backdrop = d::newImageRect(_bgLayer.get(), regionPicture(1, " bg narrow.png"), W_, H_);
    if (_backdrop) _backdrop->x = W_ / 2, _backdrop->y = H_ / 2, _backdrop->alpha = BACKDROP_ALPHA;
    // panel() takes a fraction, so CAROUSEL_Y is divided back by H_ to 0.56, which centres the
    // strip on the slides.
    panel({0.5f, CAROUSEL_Y / H_}, STRIP, {0, 0, 0, STRIP_ALPHA}, 0, _bgLayer.get());

    _content = d::newGroup(view().get());
    auto* g = _content.get();
    // Must come before changeQuest(), which writes to the header texts without testing them.
    drawHeader();
    // During the tutorial there is no back button and "Select" is disabled, so the swipe being
    // taught is what's left to do; endTutorial() enables "Select" again.
    if (!_tutorialID)
        NavButton::create("back", g, onRelease([] {
                              showTopLayer(true);
                              goBack();
                          }));
    _select =
        ConfirmButton::create(SELECT.px(), SELECT.py(), g, onRelease([this] { select(); }), "Select", 34);
    if (_tutorialID) _select->disable();

    std::vector<engine::DisplayObjectPtr> slides;
    for (int n = 1; n <= int(questTable.size()); ++n) {
        engine::DisplayObjectPtr slide =
            d::newImageRect(nullptr, regionPicture(n, "_icon.png"), SLIDE_SIZE, SLIDE_SIZE);
        // A missing picture gets a plain rectangle of the same size, so slide numbers still line
        // up with questTable.
        if (!slide) slide = d::newRect(nullptr, 0, 0, SLIDE_SIZE, SLIDE_SIZE);
        slides.push_back(slide);
    }
    _carousel = SlideCarousel::newSwipeObject(
        g, slides,
        [this](const CarouselEvent& ce) {
            // An event for the region already shown is ignored, so it neither plays the swipe
            // sound nor ends the tutorial.
            if (ce.slide != _questNum) changeQuest(ce.slide, true);
        },
        CAROUSEL_Y, CAROUSEL_Y, W_ / 2);

    if (auto frame = d::newImageRect(g, "Crafters/Crafter_Quest_Frame.png", WORKER_FRAME, WORKER_FRAME))
        frame->x = WORKER_AT.px(), frame->y = WORKER_AT.py();
    d::newBitmapText(g, _worker->name, BITMAP_FONT_WORDS, 30, WORKER_AT.px(), WORKER_NAME_Y)
        ->setFillColor(fontColor);
    showTopLayer(false);

    // The start slide: the find's region, else the worker's last one.
    int start = _worker->questNum;
    if (_args.matFind)
        for (size_t i = 0; i < questTable.size(); ++i)
            if (_args.matFind->region == questTable[i]) start = int(i) + 1;
    // Slide numbers index the tables without a check, so a stored region outside 1 to 3 falls back
    // to the first. A find in "Dunmor" gives 3.
    if (start < 1 || start > int(questTable.size())) start = 1;
    _carousel->setSlides(start);
    // Passing false fills the header without a swipe sound and without ending the tutorial, since
    // the player hasn't swiped yet.
    changeQuest(start, false);
    if (_args.matFind || _args.repeatQuest) hideTitle();

    if (_tutorialID) {
        // Created last so that the hand lies above the carousel.
        _tutorialLayer = d::newGroup(view().get());
        _hand = std::make_unique<TutorialHand>(HAND_FROM * W_, CAROUSEL_Y, *_tutorialLayer);
        _hand->swipeHint((HAND_TO - HAND_FROM) * W_);
    }
}

// The caption and level texts start empty and are filled by changeQuest(). Shadows are created
// before their texts so that they lie behind them. Gold and keys are read once, so later changes
// show at the next visit.
void WorkerQuestMenu::drawHeader() {
    namespace d = engine::display;
    auto* g = _content.get();
    panel(UNDERLINE, UNDERLINE_SIZE, fontColor, 0, g);
    _captionShadow = d::newText(g, "", CAPTION_X + SHADOW_D, CAPTION_Y + SHADOW_D, titleFont, CAPTION_SIZE);
    _captionShadow->setFillColor(0, 0, 0);
    _caption = d::newText(g, "", CAPTION_X, CAPTION_Y, titleFont, CAPTION_SIZE);
    _caption->setFillColor(fontColor);
    panel(LEVEL_BOX, LEVEL_BOX_SIZE, BOX_COLOR, 6, g);
    d::newBitmapText(g, "Lv ", BITMAP_FONT_WORDS, LEVEL_SIZE, LV_X, TOP_Y)->setFillColor(fontColor);
    _levelShadow =
        d::newBitmapText(g, "", BITMAP_FONT_NUMBERS, LEVEL_SIZE, LEVEL_X + SHADOW_D, TOP_Y + SHADOW_D);
    _levelShadow->setFillColor(0, 0, 0);
    _level = d::newBitmapText(g, "", BITMAP_FONT_NUMBERS, LEVEL_SIZE, LEVEL_X, TOP_Y);
    _level->setFillColor(fontColor);

    const auto& p = player();
    if (auto coin = d::newImageRect(g, "UI/Coin.png", ICON_SIZE, ICON_SIZE))
        coin->x = GOLD_ICON_X, coin->y = TOP_Y;
    d::newBitmapText(g, modifyNumberOverflow(double(p.gold), 100000, true), BITMAP_FONT_NUMBERS, COUNT_SIZE,
                     GOLD_X, TOP_Y)
        ->setFillColor(fontColor);
    if (auto key = d::newImageRect(g, "UI/Key_Icon.png", ICON_SIZE, ICON_SIZE))
        key->x = KEY_ICON_X, key->y = TOP_Y;
    d::newBitmapText(g, std::to_string(p.key), BITMAP_FONT_NUMBERS, COUNT_SIZE, KEY_X, TOP_Y)
        ->setFillColor(fontColor);
}

// The four texts are tested because clear() resets them, and both this and showTitle() can be
// called from outside.
void WorkerQuestMenu::hideTitle() {
    for (auto* t : {&_caption, &_captionShadow, &_level, &_levelShadow})
        if (*t) (*t)->isVisible = false;
}

void WorkerQuestMenu::showTitle() {
    for (auto* t : {&_caption, &_captionShadow, &_level, &_levelShadow})
        if (*t) (*t)->isVisible = true;
}

void WorkerQuestMenu::changeQuest(int slide, bool fromCarousel) {
    // _hand exists only while the tutorial runs, so the first swipe ends it and later ones skip
    // this.
    if (fromCarousel && _hand) endTutorial();
    const int before = _questNum;
    _questNum = slide;
    const WorkRegion* region = regionOf(slide);
    // The header names the region's first job; with no region or no jobs, the caption is empty.
    const std::string caption = region && !region->jobs.empty() ? region->jobs.front().name : "";
    const std::string level = std::to_string(skillLevel(*_worker, slide));
    for (auto& t : {_caption, _captionShadow})
        t->setText(caption);
    for (auto& t : {_level, _levelShadow})
        t->setText(level);
    if (slide != before) crossFade(slide);
    if (fromCarousel) playSwipe();
}

// Swaps the backdrop in two steps: the old picture fades out in 100 ms and is removed, then the
// new one fades in over another 100 ms. _backdrop points to the new picture at once, so a further
// swipe fades that one out in turn. The callbacks hold weak references, so they don't keep a
// removed picture alive.
void WorkerQuestMenu::crossFade(int slide) {
    namespace d = engine::display;
    auto& tweens = engine::Core::get().transitions();
    std::weak_ptr<engine::Group> layer = _bgLayer;
    auto old = _backdrop;
    const std::string picture = regionPicture(slide, " bg narrow.png");
    auto next = d::newImageRect(_bgLayer.get(), picture, W_, H_);
    // If the picture can't be made, the old backdrop stays while the header already shows the new
    // region.
    if (!next) return;
    next->x = W_ / 2, next->y = H_ / 2, next->alpha = 0;
    // The dark strip shares this layer; without this the new picture would cover it.
    next->toBack();
    _backdrop = next;
    std::weak_ptr<engine::DisplayObject> nextRef = next;
    auto fadeIn = [nextRef] {
        engine::TweenParams in;
        in.alpha = BACKDROP_ALPHA, in.time = FADE_TIME;
        // By the time the old picture has faded, clear() or another swap may have removed this
        // one.
        if (auto n = nextRef.lock(); n && !n->isRemoved()) engine::Core::get().transitions().to(n, in);
    };
    // With no old picture there is no fade-out to wait for.
    if (!old) {
        fadeIn();
        return;
    }
    std::weak_ptr<engine::DisplayObject> oldRef = old;
    engine::TweenParams out;
    out.alpha = 0.f, out.time = FADE_TIME;
    out.onComplete = [oldRef, fadeIn] {
        if (auto o = oldRef.lock()) o->removeSelf();
        fadeIn();
    };
    tweens.to(old, out);
}

// Hides the title as show() does for a find or a repeat, so the confirmation finds it hidden on
// either route.
void WorkerQuestMenu::select() {
    playClick();
    hideTitle();
    openConfirm();
}

void WorkerQuestMenu::openConfirm() {
    // Passes the region both by name and by number: slide 2 goes as "Tuvale" and 2.
    openScreen(
        "WorkConfirmOverlay", {.kind = ScreenKind::Overlay},
        WorkConfirmOverlay::Args{_worker, questTable[size_t(_questNum - 1)], _questNum, _args.matFind});
}

// Reached from the first swipe. Both the viewed mark and the trigger are set before the world is
// marked as changed. The layer is only emptied here; clear() removes it.
void WorkerQuestMenu::endTutorial() {
    if (_hand) _hand->removeSelf();
    _hand.reset();
    if (_tutorialLayer) _tutorialLayer->removeAll();
    if (_select) _select->enable();
    auto& game = Game();
    game.tutorialViewed[ROW_REGIONS] = 1;
    game.addTutorialTrigger(TUTORIAL_TRIGGER);
    world().markDirty();
    _tutorialID.reset();
}

void WorkerQuestMenu::hide(const engine::SceneEvent& e) {
    if (e.phase != "did") return;
    clear();
}

void WorkerQuestMenu::clear() {
    // Cancelled first so that a confirmation still waiting can't open after the screen has been
    // left.
    _pending.cancel();
    if (_hand) _hand->removeSelf();
    _hand.reset();
    for (auto* layer : {&_bgLayer, &_content, &_tutorialLayer})
        if (*layer) {
            engine::Core::get().transitions().cancel(layer->get());
            (*layer)->removeSelf();
            layer->reset();
        }
    // These objects were drawn into the layers just removed, so the pointers are dropped with
    // them. _worker and _args stay until the next show() replaces them.
    _carousel.reset();
    _select.reset();
    _backdrop.reset();
    _caption.reset(), _captionShadow.reset(), _level.reset(), _levelShadow.reset();
}

} // namespace game
