#pragma once
#include "engine/time/Timers.h"
#include "game/screens/KitScreen.h"

namespace game {

// A chest node: the chest opens on a tap, its rewards pop in, and a touch off the band leads into
// the battle that guards it.
class QuestChestOverlay : public KitScreen {
public:
    static constexpr double REWARD_STEP = 400, EXIT_EXTRA = 500;
    ~QuestChestOverlay() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    void open();
    void armExit();

    engine::RectPtr _band, _backdrop;
    engine::DisplayObjectPtr _chest;
    engine::GroupPtr _cardLayer;
    bool _opened = false, _exitLive = false, _shown = false, _left = false;
    engine::TimerHandle _exitTimer;
};

} // namespace game
