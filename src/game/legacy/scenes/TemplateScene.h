#pragma once
#include "game/screens/KitScreen.h"

namespace game::legacy {

// The empty skeleton a full scene was started from.
class TemplateScene : public KitScreen {
public:
    void show(const engine::SceneEvent& e) override;

private:
    void loadGraphics() {}
};

} // namespace game::legacy
