#include "game/ui/HeroStatus.h"

#include "engine/display/Display.h"
#include "game/adventure/Hero.h"
#include "game/ui/DeviceTime.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/ui/DisplayHelpers.h"

namespace game {

HeroStatus::HeroStatus(Hero& hero, std::function<void()> equipAction)
    : _hero(&hero), _equipAction(std::move(equipAction)) {}

std::shared_ptr<HeroStatus> HeroStatus::create(Hero& hero, engine::Group* parent,
                                               std::function<void()> equipAction) {
    std::shared_ptr<HeroStatus> widget(new HeroStatus(hero, std::move(equipAction)));
    if (parent) parent->insert(widget);
    widget->build();
    widget->refresh();
    return widget;
}

int HeroStatus::heroId() const {
    return _hero ? _hero->heroID.value_or(1) : 1;
}

void HeroStatus::build() {
    setButtonImage(BUILT_IMAGE);
    buildTouchArea(_hero && _hero->id ? *_hero->id : heroId());
    touchRect->set<int>("heroID", heroId());
    trainingModal = buildJobBox("Training", trainingText, regionText);
    buildTexts(_hero ? _hero->name : "", _hero ? _hero->level : 1);
}

void HeroStatus::showTrainingBox(bool visible) {
    if (!isDisplayObject(trainingModal)) return;
    if (visible && _hero && _hero->training)
        setText(*regionText, Hero::getRegionNickname(_hero->training->region).value_or(""));
    trainingModal->isVisible = visible;
}

void HeroStatus::refreshTexts() {
    if (!_hero) return;
    setText(*levelText, std::to_string(_hero->level));
    setText(*nameText, _hero->name);
}

void HeroStatus::refresh() {
    if (!_hero) return;
    if (_hero->isTrainingComplete()) {
        trainingComplete();
    } else if (_hero->isTraining) {
        update();
    } else {
        auto* app = Shell::currentPtr();
        if (app && app->world.heroList.size() >= TRAINING_ROSTER)
            trainingReady();
        else
            setReady();
    }
}

void HeroStatus::update() {
    if (isRemoved() || !_hero || !_hero->training) return;
    setButtonImage(TRAINING_IMAGE);
    statusText->isVisible = false;
    showText(timeText, convertToMinutes(_hero->training->trainingCompleteTime - deviceTime()), true);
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
        if (!_hero || !app) return;
        if (app->globalGroup) app->globalGroup->isVisible = false;
        openScreen("QuestMenu", {.time = std::chrono::milliseconds(150)}, QuestMenuArgs{heroId(), true});
    };
}

void HeroStatus::trainingComplete() {
    if (isRemoved() || !_hero || !_hero->training) return;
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
        if (!_hero || !_hero->training || !Shell::currentPtr()) return;
        auto self = std::static_pointer_cast<HeroStatus>(shared_from_this());
        openFinishOverlay("TrainingFinishOverlay",
                          TrainingFinishOverlayArgs{heroId(), _hero->training, self});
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
        textModal->isVisible = false;
    }
    nameText->isVisible = true;
    refreshTexts();
    showTrainingBox(false);
    setVisible(exclaim, false);
    touchRect->touchEnabled = canEquip;
    disarm();
    _state = State::Equip;
    onCircleEvent = canEquip ? _equipAction : nullptr;
}

void HeroStatus::notificationCheck() {
    auto* app = Shell::currentPtr();
    const bool due = _hero && app && app->world.Game &&
                     app->world.Game->doesTriggerExist("Manage Tutorial") && !_hero->manageList.empty();
    setVisible(exclaim, due);
}

void HeroStatus::removeExclaim() {
    removeExclaimAndBox(trainingModal);
}

} // namespace game
