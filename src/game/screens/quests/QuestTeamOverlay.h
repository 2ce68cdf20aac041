#pragma once
#include "engine/display/ScrollView.h"
#include "game/screens/quests/QuestPanelOverlay.h"

namespace game {

// Team 1 of the quest screens: a tap on a member takes him out, a tap on a candidate adds him.
class QuestTeamOverlay : public QuestPanelOverlay {
public:
    static constexpr float STRIP_W = 675, STRIP_H = 91, STRIP_TOP = 198;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    void drawRows();

    engine::GroupPtr _teamRow;
    engine::ScrollViewPtr _strip;
};

} // namespace game
