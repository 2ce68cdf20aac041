#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"

namespace game {

// A command button of the battle overlays: "Attack" (id 1, red), "Focus" (id 2, yellow, with the
// bubble of focus points) and the third (green). The action runs on a release.
class BattleButton {
public:
    static constexpr float WIDTH = 100;
    static constexpr float HEIGHT = 38;
    static std::shared_ptr<BattleButton> create(int id, float x, float y, engine::Group* group,
                                                std::function<void()> onRelease, const std::string& text,
                                                int focusAvailable = 0);

    void startAnim();
    // 0 shows the label; otherwise "x" and the level instead.
    void updateFocusText(int focusLv);
    void setSelected();
    void unselect();
    void disable();
    void enable();
    bool isEnabled() const;

    int id = 0;
    engine::GroupPtr group;
    engine::ImagePtr image, highlight;
    engine::TextPtr label, focusText, bubbleText;
    engine::RectPtr touchArea;
};

} // namespace game
