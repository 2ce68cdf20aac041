/*
 * Draws the caption twice in a new child group of the parent, the black copy first so that the
 * coloured one lies over it, and returns the group so that both can be handled as one.
 */
#include "game/ui/CaptionBar.h"

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"

namespace game {

engine::GroupPtr newCaptionBar(engine::Group& parent, const std::string& caption) {
    namespace d = engine::display;
    auto group = d::newGroup(&parent);
    auto shadow = d::newText(group.get(), caption, CaptionPlace::X + CaptionPlace::SHADOW_DX,
                             CaptionPlace::Y + CaptionPlace::SHADOW_DY, titleFont, largeFontSize);
    shadow->setFillColor(0, 0, 0);
    auto text = d::newText(group.get(), caption, CaptionPlace::X, CaptionPlace::Y, titleFont, largeFontSize);
    text->setFillColor(fontColor);
    return group;
}

} // namespace game
