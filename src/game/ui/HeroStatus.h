#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "game/base/EventBus.h"
#include "game/ui/JobStatusWidget.h"

namespace game {

class Hero;

// The panel under a hero's portrait: idle ("Ready", or "Train" once the roster holds three heroes),
// training (the time left), done ("Done"), or, in the easy-equip screen, whether the hero can wear an
// item ("Equip"). The hero screens call the state that fits whenever they refresh it; a state
// applied again only refreshes the texts. It follows the hero while the hero lives, and builds
// itself anew when the hero's training ends (HERO_TRAINING_ENDED on the bus).
class HeroStatus : public JobStatusWidget {
public:
    enum class State { None, Ready, Training, TrainingReady, TrainingComplete, Equip };

    static constexpr const char* BUILT_IMAGE = "UI/Character_Button.png";
    static constexpr const char* TRAINING_IMAGE = "UI/Character_Button_Ready Red.png";
    static constexpr const char* TRAIN_IMAGE = READY_IMAGE;
    static constexpr const char* IDLE_IMAGE = DONE_IMAGE;
    // Heroes on the roster from which an idle hero offers training.
    static constexpr std::size_t TRAINING_ROSTER = 3;

    // Builds the widget for the hero into `parent` and sets its first state (refresh). `equipAction`
    // is the tap action of the equip state.
    static std::shared_ptr<HeroStatus> create(const std::shared_ptr<Hero>& hero, engine::Group* parent,
                                              std::function<void()> equipAction);

    // The nickname of a training region shown in the box; none for another region.
    static std::optional<std::string> regionNickname(const std::string& region);

    // Done when the training is over, training while one runs, else "Train" with three heroes or
    // more, else "Ready".
    void refresh();
    // Training: the time left in its box, "Training" and the ground's region; no tap action.
    void update();
    // Idle with fewer than three heroes: "Ready", the mark when the manage tutorial is due; no action.
    void setReady();
    // Idle: "Train"; a tap hides the always-on-top layer and opens "QuestMenu" with
    // {heroID, isTraining = true} (fade, 150 ms).
    void trainingReady();
    // Done: "Done" and the mark; a tap opens the overlay "TrainingFinishOverlay" with
    // {heroID (int), training (TrainingPtr), statusGroup (this widget)}, then sends the always-on-top
    // layer behind it.
    void trainingComplete();
    // "Equip" with the equip action, or a red button without text that takes no touches.
    void setEquipStatus(bool canEquip);
    // The mark shows while the manage tutorial is pending and the hero has managed abilities.
    void notificationCheck();
    // Removes the mark and the training box for good.
    void removeExclaim();

    State state() const { return _state; }
    // None once the hero is gone.
    Hero* hero() const { return _hero.lock().get(); }

    void restart() override { rebuild(); }

    // The dark box with "Training" and the region's nickname.
    engine::GroupPtr trainingModal;
    engine::TextPtr trainingText;
    engine::TextPtr regionText;

private:
    HeroStatus(const std::shared_ptr<Hero>& hero, std::function<void()> equipAction);
    void build();
    // Drops every part and builds the widget again from the hero.
    void rebuild();
    void showTrainingBox(bool visible);
    void refreshTexts();
    int heroId() const;
    std::weak_ptr<Hero> _hero;
    std::function<void()> _equipAction;
    State _state = State::None;
};

using HeroStatusPtr = std::shared_ptr<HeroStatus>;

} // namespace game
