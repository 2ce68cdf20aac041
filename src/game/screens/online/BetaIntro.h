#pragma once
#include <memory>

#include "engine/display/Group.h"
#include "game/screens/KitScreen.h"

namespace game {

class TitleBar;
class TutorialPanel;

// The open-beta welcome pages before the shop front. The always-on-top layer is hidden here, so the
// screen has a title bar of its own showing only its caption.
class BetaIntro : public KitScreen {
public:
    BetaIntro();
    ~BetaIntro() override;
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;

    const std::shared_ptr<TitleBar>& titleBar() const { return _title; }

private:
    void loadTutorial();
    void tutorialSequence();

    std::shared_ptr<TitleBar> _title;
    engine::GroupPtr _tutorialLayer;
    std::shared_ptr<TutorialPanel> _panel;
};

} // namespace game
