#pragma once
#include <optional>

#include "engine/display/Group.h"
#include "game/screens/KitScreen.h"

namespace game {

// The hire confirmation over the crafter hub. The player picks neither specialty nor name; the
// hire fills the lowest free crafter id with that id's specialty.
class NewCrafterOverlay : public KitScreen {
public:
    struct Args {
        int hireID = 0;                // the Hire slot tapped; it does not change the hire
        std::optional<int> tutorialID; // 10 or 28
    };

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // Hires the next crafter and pays for it; false when all five are hired.
    static bool hire();

private:
    engine::GroupPtr _panel;
    bool _hired = false;
};

} // namespace game
