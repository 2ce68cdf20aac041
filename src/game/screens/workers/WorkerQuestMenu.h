#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "engine/time/Timers.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/KitScreen.h"

namespace game {

class ButtonBase;
class SlideCarousel;
class TutorialHand;
class Worker;

// The choice of a work region for one idle worker: a carousel of the three regions, the header
// naming the region's gathering and the worker's level in its skill, and "Select" for the job
// confirmation. A material's find and a repeat go straight on to that confirmation.
class WorkerQuestMenu : public KitScreen {
public:
    using Args = WorkerQuestMenuArgs;
    static constexpr const char* LABEL = "Worker Quest Menu";
    // The regions in carousel order; a worker's questNum counts them from 1.
    static constexpr std::array<const char*, 3> questTable{"Kuftal", "Tuvale", "Dunmor"};
    static constexpr std::array<const char*, 3> imageTable{"Kuftal Cave", "Redoro Raredo", "Dunmor Lowlands"};
    static constexpr float BACKDROP_ALPHA = 0.9f;
    static constexpr double FADE_TIME = 100;
    static constexpr const char* TUTORIAL_TRIGGER = "Quest Board Intro";

    WorkerQuestMenu();
    ~WorkerQuestMenu() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // The header's caption and level number (with their shadows), hidden while the job
    // confirmation stands over them.
    void hideTitle();
    void showTitle();

    int questNum() const { return _questNum; }

private:
    void drawHeader();
    void changeQuest(int slide, bool fromCarousel);
    void crossFade(int slide);
    void select();
    void openConfirm();
    void endTutorial();
    void clear();

    std::shared_ptr<Worker> _worker;
    Args _args;
    int _questNum = 1;
    std::optional<int> _tutorialID;
    engine::GroupPtr _bgLayer, _content, _tutorialLayer;
    engine::DisplayObjectPtr _backdrop;
    engine::TextPtr _caption, _captionShadow, _level, _levelShadow;
    std::shared_ptr<SlideCarousel> _carousel;
    std::shared_ptr<ButtonBase> _select;
    std::unique_ptr<TutorialHand> _hand;
    engine::TimerHandle _pending;
};

} // namespace game
