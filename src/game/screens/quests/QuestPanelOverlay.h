#pragma once
#include "game/screens/KitScreen.h"

namespace game {

// The base of the team and provisions overlays: the panel picture over a shade, and a title on
// its dark plate.
class QuestPanelOverlay : public KitScreen {
protected:
    static constexpr float BACKDROP_ALPHA = 0.6f;
    static constexpr engine::Color DARK{0, 0, 0, 0.6f};
    static constexpr engine::Color STRIP_COLOR{0, 0, 0, 0.5f};
    struct Frame {
        engine::DisplayObjectPtr panel, plate, title;
    };
    // The shade (with its touch function, the kit's close when none), the panel and the title.
    Frame drawFrame(const std::string& title, TouchFunction onShade = {});
};

} // namespace game
