#pragma once
#include <memory>

#include "game/economy/Crafter.h"
#include "game/economy/Scroll.h"
#include "game/screens/KitScreen.h"

namespace game {

// "Learn <name> recipe?" over the learn menu: Confirm records the recipe with the crafter, takes
// that very scroll out of the inventory and returns to the shop front.
class CrafterEasyLearnOverlay : public KitScreen {
public:
    struct Args {
        std::shared_ptr<Crafter> crafter;
        std::shared_ptr<Scroll> scroll;
    };
    static constexpr float BACKDROP_ALPHA = 0.6f;

    void show(const engine::SceneEvent& e) override;

    // Learns the scroll: false, changing nothing, when the scroll is no longer held.
    static bool learn(Crafter& crafter, const std::shared_ptr<Scroll>& scroll);
};

} // namespace game
