#pragma once
#include <memory>

#include "game/screens/KitScreen.h"

namespace game {
class TitleBar;
class TutorialPanel;
} // namespace game

namespace game::legacy {

// The closed-alpha welcome pages before the shop front. Start-up registers it and nothing shows it.
// The always-on-top layer is hidden, so it has a title bar of its own showing only its caption.
class AlphaIntro : public KitScreen {
public:
    static constexpr const char* BACKGROUND = "Backgrounds/brannock bg NEW.png";

    AlphaIntro();
    ~AlphaIntro() override;
    void create(const engine::SceneEvent& e) override;
    // Draws over what an earlier show drew: nothing is taken down.
    void show(const engine::SceneEvent& e) override;

    const std::shared_ptr<TutorialPanel>& panel() const { return _panel; }

private:
    std::shared_ptr<TitleBar> _title;
    engine::GroupPtr _tutorialLayer;
    std::shared_ptr<TutorialPanel> _panel;
};

} // namespace game::legacy
