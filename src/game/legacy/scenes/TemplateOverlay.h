#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// The empty skeleton an overlay was started from.
class TemplateOverlay : public KitScreen {
public:
    void show(const engine::SceneEvent& e) override;

private:
    void loadGraphics() {}
};

} // namespace game::legacy
