/*
 * Lets the player pick one of five job tiers in a region and sends the worker to it. show() builds
 * the panel with empty texts, then calls changeDifficulty() with a starting tier; a tap on a tier
 * icon calls the same method, so title, time, picture, Go and selector change together. _questTier
 * holds the choice, counted from 1, until go() hands it to the worker and opens WorkerMenu.
 * unlocked() decides both what is shown and whether go() may start.
 */
#include "game/screens/workers/WorkConfirmOverlay.h"

#include <algorithm>
#include <chrono>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/content/WorkData.h"
#include "game/economy/Worker.h"
#include "game/navigation/Shell.h"
#include "game/screens/workers/WorkerQuestMenu.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/PictureButton.h"

namespace game {

namespace {

constexpr float PANEL_W = 667, PANEL_H = 195;
constexpr float TITLE_Y = 0.33f * H_;
constexpr float TITLE_SIZE = 34;
constexpr float TITLE_PAD = 16;
constexpr float TITLE_BOX_H = 40;
constexpr engine::Color BOX_COLOR{0, 0, 0, 0.65f};
constexpr float UNDERLINE_Y = TITLE_Y + TITLE_BOX_H / 2;
constexpr float PICTURE_X = 0.12f * W_, PICTURE_Y = 0.54f * H_, PICTURE_SIZE = 140;
constexpr float LINE_X = 0.47f * W_, RESOURCE_Y = 0.45f * H_, TIME_Y = 0.52f * H_;
constexpr float LINE_SIZE = 20;
constexpr float TIER_X = 0.28f * W_, TIER_STEP = 80, TIER_Y = 0.66f * H_, TIER_SIZE = 72;
constexpr Spot GO{0.89f, 0.6f};
constexpr float GO_SIZE = 50;

// The panel picture by the region's first job.
std::string panelPicture(const std::string& firstJob) {
    if (firstJob == "Tuvale Logging") return "Redoro Raredo";
    if (firstJob == "Dunmor Tracking") return "Dunmor Lowlands";
    return "Kuftal Cave";
}

} // namespace

void WorkConfirmOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    _args = screenArgs<Args>(e);
    _region = findWorkRegion(_args.region);
    // Past this point jobs[tier - 1] exists for tiers 1 to 5, which the loop below and the other
    // methods rely on.
    if (!_args.worker || !_region || _region->jobs.size() < TIER_NAMES.size()) return; // never opened so
    const WorkRow& first = _region->jobs.front();

    shade(ModalBackdrop::DEFAULT_ALPHA);
    _content = d::newGroup(view().get());
    auto* g = _content.get();
    engine::DisplayObjectPtr back =
        d::newImageRect(g, "UI/UI Overlay_" + panelPicture(first.name) + ".png", PANEL_W, PANEL_H);
    // A plain panel stands in for a missing picture, so the touch blocker below has an object to
    // sit on.
    if (!back) back = panel({0.5f, 0.5f}, {1, PANEL_H / H_}, {0.08f, 0.07f, 0.06f, 1}, 0, g);
    back->x = W_ / 2, back->y = H_ / 2;
    back->addTouchListener(blockTouch);

    _titleBox = panel({0.5f, TITLE_Y / H_}, {0.2f, TITLE_BOX_H / H_}, BOX_COLOR, 6, g);
    panel({0.5f, UNDERLINE_Y / H_}, {0.5f, 0.006f}, fontColor, 0, g);
    _titleShadow = d::newText(g, "", W_ / 2 + 2, TITLE_Y + 2, titleFont, TITLE_SIZE);
    _titleShadow->setFillColor(0, 0, 0);
    _title = d::newText(g, "", W_ / 2, TITLE_Y, titleFont, TITLE_SIZE);
    _title->setFillColor(fontColor);

    const std::string resource = first.defaultReward.name;
    label("Resource - " + resource, {LINE_X / W_, RESOURCE_Y / H_}, textFont, LINE_SIZE, 0,
          engine::TextAlign::Center, g);
    _time = label("", {LINE_X / W_, TIME_Y / H_}, textFont, LINE_SIZE, 0, engine::TextAlign::Center, g);
    _picture = d::newImageRect(g, "UI/" + resource + "_320.png", PICTURE_SIZE, PICTURE_SIZE);
    if (_picture) _picture->x = PICTURE_X, _picture->y = PICTURE_Y;

    const int skill = _args.worker->getSkillLevel(first.type);
    for (int t = 1; t <= int(TIER_NAMES.size()); ++t) {
        const std::string path = std::string("UI/Difficulty_") + TIER_NAMES[size_t(t - 1)] + ".png";
        // The lambda copies t, so each icon keeps its own tier after the loop has moved on.
        auto icon = PictureButton::create(TIER_X + TIER_STEP * float(t - 1), TIER_Y, g, path, "", TIER_SIZE,
                                          TIER_SIZE, [this, t](engine::TouchEvent&) {
                                              playClick();
                                              changeDifficulty(t);
                                              return true;
                                          });
        // The tint is a mark and nothing more: a locked icon still takes taps, and choosing it
        // shows the level it requires.
        if (skill < _region->jobs[size_t(t - 1)].lvReq && icon->image)
            icon->image->setFillColor(LOCKED_TINT, LOCKED_TINT, LOCKED_TINT);
        _tiers.push_back(icon);
    }
    // Go and the selector must exist before the changeDifficulty() call below, which switches the
    // one and moves the other.
    _go = ConfirmButton::create(GO.px(), GO.py(), g, onRelease([this] { go(); }), "Go", GO_SIZE);
    _selector = d::newImageRect(g, "UI/Selector_Thick.png", TIER_SIZE, TIER_SIZE);

    // The worker's last tier; a find names its own job.
    int tier = std::clamp(_args.worker->questTier, 1, int(TIER_NAMES.size()));
    if (_args.matFind) {
        const auto names = _region->nameTable();
        const auto it = std::find(names.begin(), names.end(), _args.matFind->name);
        // The tier is the place in the table plus one, so a name at index 2 selects tier 3. A name
        // not found leaves the worker's last tier.
        if (it != names.end()) tier = int(it - names.begin()) + 1;
    }
    changeDifficulty(tier);
}

bool WorkConfirmOverlay::unlocked(int tier) const {
    const WorkRow& job = _region->jobs[size_t(tier - 1)];
    return _args.worker->getSkillLevel(job.type) >= job.lvReq;
}

void WorkConfirmOverlay::changeDifficulty(int tier) {
    if (!_region || !_content) return;
    _questTier = tier;
    const WorkRow& job = _region->jobs[size_t(tier - 1)];
    const bool open = unlocked(tier);
    const std::string title = open ? job.name : "???";
    _title->setText(title);
    _titleShadow->setText(title);
    _time->setText(open ? "Time - " + std::to_string(job.time) + " mins"
                        : "Requires Lv " + std::to_string(job.lvReq));
    if (_picture) {
        open ? _picture->setFillColor(1, 1, 1) : _picture->setFillColor(0, 0, 0);
    }
    open ? _go->enable() : _go->disable();
    if (_selector) {
        _selector->x = TIER_X + TIER_STEP * float(tier - 1);
        _selector->y = TIER_Y;
        _selector->toFront();
    }
    // Measured after setText(), as the box follows the new title: a title 120 wide gets a box of
    // 120 + 2 * 16 = 152.
    const auto b = _title->contentBounds();
    _titleBox->width = (b.xMax - b.xMin) + 2 * TITLE_PAD;
}

void WorkConfirmOverlay::go() {
    if (!unlocked(_questTier)) return;
    const WorkRow& job = _region->jobs[size_t(_questTier - 1)];
    Worker& worker = *_args.worker;
    // If the worker does not start, the method ends before questNum and questTier are written, so
    // the worker keeps the former values and the overlay stays open.
    if (!worker.startWork(job.name, job.region)) return;
    worker.questNum = _args.questNum;
    worker.questTier = _questTier;
    world().markDirty();
    playClick();
    openScreen("WorkerMenu", {.effect = SceneEffect::Fade});
    showTopLayer(true);
}

void WorkConfirmOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (_content) _content->removeSelf();
    _content.reset();
    // show() appends its icons, so those of this opening have to go or the next one would add five
    // more.
    _tiers.clear();
    // The cast gives null when the parent is another kind of screen or there is none, and then no
    // title is restored.
    if (auto* menu = dynamic_cast<WorkerQuestMenu*>(parent())) menu->showTitle();
}

} // namespace game
