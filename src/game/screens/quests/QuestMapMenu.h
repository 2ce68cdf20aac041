#pragma once
#include <memory>

#include "engine/display/ScrollView.h"
#include "engine/time/Timers.h"
#include "game/screens/KitScreen.h"

namespace game {

class QuestMap;
class QuestPoint;
class TutorialPanel;

// The map of the running quest: the nodes, their links, the heroes' marker; a tap on a legal
// node enters it.
class QuestMapMenu : public KitScreen {
public:
    struct Args {
        bool newQuest = false;
    };
    static constexpr const char* LABEL = "Quest Map Menu";
    QuestMapMenu();
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    void drawMap();
    void dropMap();
    void move(QuestPoint& point);
    void tutorialStep(int row);

    bool _canMove = true;
    engine::ScrollViewPtr _scroll;
    engine::GroupPtr _mapLayer;
    engine::GroupPtr _tutorialLayer;
    engine::DisplayObjectPtr _background;
    engine::DisplayObjectPtr _marker;
    std::shared_ptr<TutorialPanel> _panel;
    bool _tutorialBlocks = false;
};

} // namespace game
