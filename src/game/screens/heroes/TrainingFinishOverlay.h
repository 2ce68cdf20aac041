#pragma once
#include <memory>
#include <vector>

#include "engine/display/ScrollView.h"
#include "engine/time/Timers.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/KitScreen.h"

namespace game {

class Hero;
class Material;

// A finished training handed over: the experience on an animated level bar and the materials found;
// "Collect" takes them and ends the training, "Repeat" then sends the hero to the same training.
class TrainingFinishOverlay : public KitScreen {
public:
    using Args = TrainingFinishOverlayArgs;
    static constexpr double HOLD_TIME = 250; // ms: a press this long shows the reward's card
    static constexpr std::size_t STILL_REWARDS = 5;

    // The bar's fill before and after, from 0 to 1; both 1 at the level cap.
    struct Fill {
        double start = 0, end = 0;
        bool maxLevel = false;
        bool levelUp = false;
    };
    static Fill fillFor(const Hero& hero, double trainingExp, int levelCap);

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    const Fill& fill() const { return _fill; }
    const engine::RectPtr& bar() const { return _barFill; }
    std::shared_ptr<engine::ScrollView> band() const { return _band; }
    bool rewardsScroll() const { return _scrolls; }

private:
    void drawBar(engine::Group& group, float x, float y);
    void drawRewards();
    void levelUp();
    void collect(bool repeat);
    void showCard(const std::shared_ptr<Material>& reward, float x, float y);

    Args _args;
    std::shared_ptr<Hero> _hero;
    Fill _fill;
    float _barWidth = 0;
    engine::RectPtr _barFill;
    engine::TextPtr _levelLabel, _levelNumber, _note;
    std::shared_ptr<engine::ScrollView> _band;
    bool _scrolls = false;
    engine::TimerHandle _hold;
    std::vector<engine::TimerHandle> _timers;
};

} // namespace game
