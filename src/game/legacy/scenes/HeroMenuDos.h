#pragma once
#include <vector>

#include "game/screens/KitScreen.h"
#include "game/ui/HeroStatus.h"

namespace game::legacy {

// The earlier hero roster: the first five heroes in a row, each with its status widget; a portrait
// zooms the screen towards it before the hero's stats open; swipes lead to the shop front and the
// quests.
class HeroMenuDos : public KitScreen {
public:
    static constexpr int COUNT = 5;
    static constexpr float ROW_Y = 0.5f;
    static constexpr float RAISE = 0.02f;
    static constexpr float SCALE = 0.5f;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    static float portraitX(int n) { return (0.19f * static_cast<float>(n) - 0.03f) * W_; }
    const std::vector<HeroStatusPtr>& statusWidgets() const { return _widgets; }

private:
    bool _leaving = false;
    std::vector<HeroStatusPtr> _widgets;
};

} // namespace game::legacy
