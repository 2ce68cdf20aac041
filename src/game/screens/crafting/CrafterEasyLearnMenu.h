#pragma once
#include <memory>

#include "game/economy/Scroll.h"
#include "game/screens/KitScreen.h"

namespace game {

// Every hired crafter in a row with a learn button, for a recipe scroll from the inventory.
class CrafterEasyLearnMenu : public KitScreen {
public:
    struct Args {
        std::shared_ptr<Scroll> scroll;
    };
    static constexpr const char* BACKGROUND = "Backgrounds/hero bg copy_2.png";
    static constexpr float EXIT_SIZE = 65;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    std::shared_ptr<Scroll> _scroll;
    engine::GroupPtr _row;
};

} // namespace game
