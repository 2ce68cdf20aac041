#pragma once
#include <memory>
#include <string>

#include "engine/display/Group.h"

namespace game {

class PictureButton;

// The tabs with an exclamation mark at the side edges of the hub screens, each leading to the hub
// where something has finished. A hidden tab's touch area is off, so no hidden tab reacts to a tap.
class SideTabs {
public:
    static constexpr const char* TAB_IMAGE = "UI/New Exclaim Tab.png";
    static constexpr float TAB_WIDTH = 55.75f;
    static constexpr float TAB_HEIGHT = 146.5f;
    static constexpr float TOUCH_RADIUS = 26;
    static constexpr double SLIDE_TIME = 200;

    explicit SideTabs(engine::Group& parent);
    ~SideTabs();

    // Shows the tab of each side that has a target for the hub of this label, hides the others.
    void checkNotifications(const std::string& label);
    void hideNotifications();

    const engine::GroupPtr& group() const { return _group; }
    const std::string& touchLeft() const { return _touchLeft; }
    const std::string& touchRight() const { return _touchRight; }
    bool isLeftShown() const;
    bool isRightShown() const;
    const std::shared_ptr<PictureButton>& leftTab() const { return _left; }
    const std::shared_ptr<PictureButton>& rightTab() const { return _right; }

private:
    void setSide(const std::shared_ptr<PictureButton>& tab, std::string& target, bool shown,
                 const std::string& scene);
    engine::GroupPtr _group;
    std::shared_ptr<PictureButton> _left, _right;
    std::string _touchLeft, _touchRight;
};

} // namespace game
