#pragma once
#include <functional>
#include <optional>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace engine {

struct ScrollEvent {
    std::string phase; // "began", "moved", "ended"
    float x = 0, xStart = 0;
    float dragDistance = 0; // x minus xStart
};

// A horizontally scrolling window onto a content group. Its origin is its top-left corner.
class ScrollView : public Group {
public:
    struct Options {
        float width = 0, height = 0;
        float scrollWidth = 0; // 0: the content's own width
        std::optional<Color> backgroundColor;
    };
    explicit ScrollView(Options o);
    void build(); // after construction, once shared

    const GroupPtr& content() const { return _content; }
    void insertContent(const DisplayObjectPtr& obj) { _content->insert(obj); }
    void setScrollWidth(float w) { _o.scrollWidth = w; }
    float scrollWidth() const;
    bool isLocked() const { return scrollWidth() <= _o.width; }
    float viewWidth() const { return _o.width; }
    float viewHeight() const { return _o.height; }
    float contentX() const { return _content->x; }

    void scrollToPosition(float x, double timeMs = 0);
    void scrollToStart(double timeMs = 0) { scrollToPosition(0, timeMs); }

    // A child hands its touch to the view (after a sideways move).
    void takeFocus(const TouchEvent& e);
    std::function<void(const ScrollEvent&)> listener;

private:
    bool onTouch(TouchEvent& e);
    float clampX(float x) const;
    Options _o;
    GroupPtr _content;
    RectPtr _background;
    float _dragStartContentX = 0;
    bool _dragging = false;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

} // namespace engine
