#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// The earlier crafter roster: the first five crafters in a row; a portrait zooms the screen
// towards it before the stats sheet is asked for; a leftward swipe leads to the shop front.
class CrafterMenuORIG : public KitScreen {
public:
    static constexpr int COUNT = 5;
    static constexpr float ROW_Y = 0.55f;
    static constexpr float SCALE = 0.5f;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    static float portraitX(int n) { return 0.19f * W_ * static_cast<float>(n); }
    // The portrait's second way out, which no touch of it runs.
    void openRecipes(int n);

private:
    void leave(int n, const char* scene);
    bool _leaving = false;
};

} // namespace game::legacy
