#include "game/ui/CaptionBar.h"

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"

namespace game {

namespace {

// The title bar's caption place.
constexpr float CAPTION_X = 0.5f * W_;
constexpr float CAPTION_Y = 0.1f * H_;
constexpr float SHADOW_DX = 0.0075f * W_;
constexpr float SHADOW_DY = 0.01f * H_;

} // namespace

engine::GroupPtr newCaptionBar(engine::Group& parent, const std::string& caption) {
    namespace d = engine::display;
    auto group = d::newGroup(&parent);
    auto shadow = d::newText(group.get(), caption, CAPTION_X + SHADOW_DX, CAPTION_Y + SHADOW_DY, titleFont,
                             largeFontSize);
    shadow->setFillColor(0, 0, 0);
    auto text = d::newText(group.get(), caption, CAPTION_X, CAPTION_Y, titleFont, largeFontSize);
    text->setFillColor(fontColor);
    return group;
}

} // namespace game
