/*
 * Shows what one hero is doing and decides what a tap on the panel does. create() builds the parts
 * and calls refresh(), which picks a state method from the hero's training data. A state method
 * sets picture, texts, mark, touch and tap action together, so it does not depend on the state
 * before it. The hero is held weakly and looked up again on each use, so the panel can outlive it.
 * When the bus reports the end of the training, the base class calls restart(), which drops the
 * parts and builds them again.
 */
#include "game/ui/HeroStatus.h"

#include <map>
#include <vector>

#include "engine/display/Display.h"
#include "game/adventure/Hero.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/ui/DeviceTime.h"
#include "game/ui/DisplayHelpers.h"
#include "game/world/GameObject.h"

namespace game {

HeroStatus::HeroStatus(const std::shared_ptr<Hero>& hero, std::function<void()> equipAction)
    : _hero(hero), _equipAction(std::move(equipAction)) {}

std::shared_ptr<HeroStatus> HeroStatus::create(const std::shared_ptr<Hero>& hero, engine::Group* parent,
                                               std::function<void()> equipAction) {
    // The shared pointer has to exist before build(), because buildTouchArea calls
    // shared_from_this(); that is why the constructor builds nothing.
    std::shared_ptr<HeroStatus> widget(new HeroStatus(hero, std::move(equipAction)));
    if (parent) parent->insert(widget);
    widget->build();
    widget->refresh();
    // Registered here and not in build(), so a rebuild does not register the widget a second time.
    // A hero that belongs to no world gets no listener.
    if (hero && hero->belongsTo())
        widget->listenForDone(hero->belongsTo()->ports.events, EventBus::HERO_TRAINING_ENDED,
                              widget->heroId(), "heroID");
    return widget;
}

std::optional<std::string> HeroStatus::regionNickname(const std::string& region) {
    static const std::map<std::string, std::string> nicknames = {
        {"Kuftal Cave", "Kuftal"},    {"Redoro Raredo", "Tuvale"},  {"Dunmor Lowlands", "Dunmor"},
        {"Aldur Highlands", "Aldur"}, {"Duskfell Den", "Duskfell"}, {"Ironden Fortress", "Ironden"},
        {"Bohyada Temple", "Bohyada"}};
    auto it = nicknames.find(region);
    if (it == nicknames.end()) return std::nullopt;
    return it->second;
}

int HeroStatus::heroId() const {
    const Hero* h = hero();
    // A missing hero and a hero without an id both count as 1.
    return h ? h->heroID.value_or(1) : 1;
}

void HeroStatus::build() {
    const Hero* h = hero();
    setButtonImage(BUILT_IMAGE);
    // The touch area carries the hero's own id when there is one, and the heroID otherwise; the
    // heroID is also stored under its own key.
    buildTouchArea(h && h->id ? *h->id : heroId());
    touchRect->set<int>("heroID", heroId());
    trainingModal = buildJobBox("Training", trainingText, regionText);
    buildTexts(h ? h->name : "", h ? h->level : 1);
}

void HeroStatus::rebuild() {
    // Works on a copy, because removing a part changes the children being walked.
    std::vector<engine::DisplayObjectPtr> parts(children().begin(), children().end());
    for (const auto& part : parts)
        part->removeSelf();
    // With the old button and its path forgotten, setButtonImage draws new art and does not remove
    // the old button twice.
    statusButton.reset();
    statusButtonImage.clear();
    disarm();
    // refresh() sets no state once the hero is gone, so the old tap action has to be cleared here.
    onCircleEvent = nullptr;
    // As a widget drawn anew: without the equip action, until a screen sets the equip state again.
    _equipAction = nullptr;
    _state = State::None;
    build();
    refresh();
}

void HeroStatus::showTrainingBox(bool visible) {
    if (!isDisplayObject(trainingModal)) return;
    const Hero* h = hero();
    // The region is rewritten only while a training exists; a region without a nickname leaves the
    // second line empty.
    if (visible && h && h->training) setText(*regionText, regionNickname(h->training->region).value_or(""));
    trainingModal->isVisible = visible;
}

void HeroStatus::refreshTexts() {
    const Hero* h = hero();
    if (!h) return;
    setText(*levelText, std::to_string(h->level));
    setText(*nameText, h->name);
}

void HeroStatus::refresh() {
    const Hero* h = hero();
    if (!h) return;
    // Completion is asked first, so a hero that is complete but still marked as training shows
    // "Done" and not a remaining time.
    if (h->isTrainingComplete()) {
        trainingComplete();
    } else if (h->isTraining) {
        update();
    } else {
        auto* app = Shell::currentPtr();
        // Two heroes on the roster give "Ready", three give "Train". Without a Shell the roster
        // can't be counted, and the hero shows "Ready".
        if (app && app->world.heroList.size() >= TRAINING_ROSTER)
            trainingReady();
        else
            setReady();
    }
}

void HeroStatus::update() {
    const Hero* h = hero();
    // A hero marked as training but without training data leaves the panel as it is.
    if (isRemoved() || !h || !h->training) return;
    setButtonImage(TRAINING_IMAGE);
    statusText->isVisible = false;
    // Both times are on the device clock: an end at 1000 with the clock at 940 leaves 60 seconds
    // to format.
    showText(timeText, convertToMinutes(h->training->trainingCompleteTime - deviceTime()), true);
    // The name, at height 55, would overlap the training box at 52.
    nameText->isVisible = false;
    refreshTexts();
    showTrainingBox(true);
    setVisible(exclaim, false);
    touchRect->touchEnabled = true;
    _state = State::Training;
    onCircleEvent = nullptr;
}

void HeroStatus::setReady() {
    if (isRemoved()) return;
    setButtonImage(IDLE_IMAGE);
    timeText->isVisible = false;
    showText(statusText, "Ready", false);
    nameText->isVisible = true;
    refreshTexts();
    showTrainingBox(false);
    notificationCheck();
    touchRect->touchEnabled = true;
    _state = State::Ready;
    onCircleEvent = nullptr;
}

void HeroStatus::trainingReady() {
    if (isRemoved()) return;
    setButtonImage(TRAIN_IMAGE);
    timeText->isVisible = false;
    showText(statusText, "Train", false);
    nameText->isVisible = true;
    refreshTexts();
    showTrainingBox(false);
    setVisible(exclaim, false);
    touchRect->touchEnabled = true;
    _state = State::TrainingReady;
    onCircleEvent = [this] {
        auto* app = Shell::currentPtr();
        // Asked again at the tap, since the hero or the Shell may have gone after the state was
        // set.
        if (!hero() || !app) return;
        if (app->globalGroup) app->globalGroup->isVisible = false;
        openScreen("QuestMenu", {.time = std::chrono::milliseconds(150)},
                   QuestMenuArgs{.heroID = heroId(), .isTraining = true});
    };
}

void HeroStatus::trainingComplete() {
    if (isRemoved() || !hero() || !hero()->training) return;
    setButtonImage(IDLE_IMAGE);
    timeText->isVisible = false;
    showText(statusText, "Done", true);
    setVisible(exclaim, true);
    showTrainingBox(true);
    nameText->isVisible = false;
    refreshTexts();
    touchRect->touchEnabled = true;
    _state = State::TrainingComplete;
    onCircleEvent = [this] {
        const Hero* h = hero();
        if (!h || !h->training || !Shell::currentPtr()) return;
        // The shared pointer is made at the tap. Captured in the function, it would make the
        // widget own itself through onCircleEvent and never be freed.
        auto self = std::static_pointer_cast<HeroStatus>(shared_from_this());
        openFinishOverlay("TrainingFinishOverlay", TrainingFinishOverlayArgs{heroId(), h->training, self});
    };
}

void HeroStatus::setEquipStatus(bool canEquip) {
    if (isRemoved()) return;
    setButtonImage(canEquip ? IDLE_IMAGE : TRAINING_IMAGE);
    timeText->isVisible = false;
    if (canEquip) {
        showText(statusText, "Equip", false);
    } else {
        statusText->isVisible = false;
        // showText normally hides the box, but it is not called on this path, so a box left from
        // the training time would stay visible.
        textModal->isVisible = false;
    }
    nameText->isVisible = true;
    refreshTexts();
    // A training hero is offered too, and keeps its training marks.
    const Hero* h = hero();
    // Both are needed: without training data the box would show with whatever region it held
    // before.
    showTrainingBox(h && h->isTraining && h->training);
    setVisible(exclaim, false);
    touchRect->touchEnabled = canEquip;
    disarm();
    _state = State::Equip;
    // Without the right to equip, the panel has neither touches nor an action.
    onCircleEvent = canEquip ? _equipAction : nullptr;
}

void HeroStatus::notificationCheck() {
    auto* app = Shell::currentPtr();
    const Hero* h = hero();
    // The order guards the pointers: hero, Shell and Game are tested before they are used, and a
    // missing one simply hides the mark.
    const bool due = h && app && app->world.Game && app->world.Game->doesTriggerExist("Manage Tutorial") &&
                     !h->manageList.empty();
    setVisible(exclaim, due);
}

void HeroStatus::removeExclaim() {
    // Lasts until the next rebuild, which draws the mark and the box again.
    removeExclaimAndBox(trainingModal);
}

} // namespace game
