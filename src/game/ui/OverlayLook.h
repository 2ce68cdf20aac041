#pragma once
#include <initializer_list>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/ScrollView.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"
#include "engine/time/Transitions.h"

namespace game {

// A move of the overlays' panels: the kit's out-quart easing.
engine::TweenParams modalTween(double ms, double delay = 0);

// The panel across the middle of a panel overlay, which swallows touches, and the horizontally
// scrolling view over it that holds the page or row.
struct PanelFrame {
    engine::GroupPtr frame; // centred on the screen, the panel in it
    engine::ScrollViewPtr scroll;
};
PanelFrame newPanelFrame(engine::Group* view, const std::string& picture, float height);

// The dark plate behind a title text, sized to it; the text is brought in front of it.
engine::RectPtr titlePlate(engine::Group* into, engine::TextObject& text, float pad = 30);

// The entry of a panel overlay, unscaled: the frame widens from 1% over 200 ms, the fading parts
// fade in after 200 ms over 200 ms, and the top drops into place from half a screen above over 300 ms.
void playOverlayEntry(const engine::DisplayObjectPtr& frame,
                      std::initializer_list<engine::DisplayObjectPtr> fading,
                      const engine::DisplayObjectPtr& top);

} // namespace game
