#pragma once
#include "game/screens/KitScreen.h"

namespace game {

// The open-beta welcome screen. The always-on-top layer is hidden here, so the screen draws its
// own caption.
class BetaIntro : public KitScreen {
public:
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
};

} // namespace game
