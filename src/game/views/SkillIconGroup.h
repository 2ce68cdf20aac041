#pragma once
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"

namespace game {

// The display group SkillView::newIcon returns: picture, mana bubble, touch button, and the
// hooks the battle command overlay calls on it.
class SkillIconGroup : public engine::Group {
public:
    static constexpr float SIZE = 72;
    static constexpr float CORNER_RADIUS = 12;
    static constexpr float BUBBLE_RADIUS = 13;

    // The skill's picture (from SkillIcon).
    engine::DisplayObjectPtr graphic;
    // An ability's mana cost; null for a passive.
    engine::CirclePtr manaBubble;
    engine::TextPtr manaText;
    // The transparent button carrying int "id", bool "isPassive" and float "xReal" and "yReal"; null
    // without an action.
    engine::RectPtr touchRect;
    // The red cover laid by disable; null while enabled.
    engine::RectPtr cover;

    // Turns the touch off and lays the red cover over the picture.
    void disable();
    // Turns the touch on and takes the cover away.
    void enable();
    bool isDisabled() const { return cover != nullptr; }
};

using SkillIconGroupPtr = std::shared_ptr<SkillIconGroup>;

} // namespace game
