#pragma once
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"

namespace game {

// The corner stage label of the battle screen, transparent until startAnim.
class FloorText {
public:
    static std::shared_ptr<FloorText> create(float x, float y, engine::Group* group, const std::string& text);
    // After 1500 ms the band fades to 0.5 and the text and underline to 1, over 150 ms.
    void startAnim();
    void introAnim();
    void outroAnim();

    engine::GroupPtr group;
    engine::RectPtr band;
    engine::TextPtr text;
    engine::LinePtr underline;

private:
    void slide(float x);
};

} // namespace game
