#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"

namespace engine {

class TextField;

// The root of the display tree, and where touches enter it.
class Stage : public Group {
public:
    static constexpr float CONTENT_WIDTH = 667;
    static constexpr float CONTENT_HEIGHT = 375;
    static constexpr float TAP_DISTANCE = 10; // a touch that moved further is no tap

    Stage();

    // Touch input in content coordinates.
    void touchBegan(int id, float x, float y, double timeMs);
    void touchMoved(int id, float x, float y, double timeMs);
    void touchEnded(int id, float x, float y, double timeMs);
    void touchCancelled(int id);
    void cancelAllTouches(); // the window lost focus

    // Sends every later phase of the touch to obj alone; null returns them to hit testing.
    void setFocus(const DisplayObjectPtr& obj, int touchId);
    void setFocus(std::nullptr_t, int touchId);
    DisplayObjectPtr focusOf(int touchId) const;

    // While set, that subtree takes no touches (the scene under a modal overlay).
    void setModalBlocked(const DisplayObjectPtr& subtree) { _blocked = subtree; }
    void clearModalBlocked() { _blocked.reset(); }

    // Objects that would take a touch at a point, topmost first.
    std::vector<DisplayObjectPtr> hitObjects(float x, float y, bool forTap = false) const;
    bool isTouchable(const DisplayObject* obj) const;

    // The focused text field takes the keyboard.
    std::shared_ptr<TextField> keyboardFocus() const { return _keyboard.lock(); }
    void setKeyboardFocus(const std::shared_ptr<TextField>& field);

    // Touches being dispatched right now (scene changes wait until it ends).
    bool isDispatching() const { return _dispatchDepth > 0; }

private:
    struct Active {
        float xStart = 0, yStart = 0, x = 0, y = 0;
        DisplayObjectRef focus;
        bool hadFocus = false;
    };
    void dispatch(int id, const std::string& phase, float x, float y, double timeMs);
    void collect(const DisplayObjectPtr& obj, float x, float y, bool forTap, bool hiddenOk,
                 std::vector<DisplayObjectPtr>& out) const;
    std::map<int, Active> _active;
    DisplayObjectRef _blocked;
    std::weak_ptr<TextField> _keyboard;
    int _dispatchDepth = 0;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace engine
