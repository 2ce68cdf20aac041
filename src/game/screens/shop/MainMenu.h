#pragma once
#include <memory>

#include "engine/time/Timers.h"
#include "game/screens/KitScreen.h"

namespace game {

// The shop front, the middle hub. Its back action asks whether to quit.
class QuestBoard;

class MainMenu : public KitScreen {
public:
    static constexpr const char* EXIT_QUESTION = "Do you really want to exit?";

    MainMenu();
    ~MainMenu() override;
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
    // Re-checks the daily bounties and shows the quest board's exclaim mark when one is complete.
    void checkDailyQuests();
    const QuestBoard* questBoard() const { return _questBoard.get(); }

private:
    engine::TimerHandle _update;
    std::unique_ptr<QuestBoard> _questBoard;
};

} // namespace game
