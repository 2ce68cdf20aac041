#pragma once
#include "game/screens/KitScreen.h"

namespace game {

// "Abandon Quest?": the run ends, nothing is refunded.
class QuestMapOverlay : public KitScreen {
public:
    void show(const engine::SceneEvent& e) override;
};

} // namespace game
