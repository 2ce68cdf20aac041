#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/Affine.h"
#include "engine/system/Color.h"

namespace engine {

class Group;
class DisplayObject;
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;
using DisplayObjectRef = std::weak_ptr<DisplayObject>;

struct TouchEvent {
    std::string phase; // "began", "moved", "ended", "cancelled"
    float x = 0, y = 0;
    float xStart = 0, yStart = 0;
    int id = 0;
    double time = 0;
    DisplayObject* target = nullptr; // the object whose listener runs
};

struct TapEvent {
    float x = 0, y = 0;
    int numTaps = 1;
    DisplayObject* target = nullptr;
};

enum class FillEffect { None, Posterize, Sepia };

// Base of everything on the stage. Objects are shared; parents own their children.
// A removed object stays valid as a handle but is no longer a display object.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    enum class Kind { Group, Rect, Circle, Line, Image, Sprite, Text, TextField };
    using TouchListener = std::function<bool(TouchEvent&)>;
    using TapListener = std::function<bool(TapEvent&)>;

    explicit DisplayObject(Kind kind);
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return _kind; }

    float x = 0, y = 0;
    float xScale = 1, yScale = 1; // negative mirrors
    float rotation = 0;           // degrees, clockwise on screen
    float alpha = 1;
    float anchorX = 0.5f, anchorY = 0.5f;
    float width = 0, height = 0;
    bool isVisible = true;
    bool isHitTestable = false; // takes touches even when invisible or transparent
    bool touchEnabled = true;

    // Fill colour: the colour of shapes and text, the tint of images and bitmap text.
    Color fill{1, 1, 1, 1};
    bool hasFill = true;
    Color stroke{1, 1, 1, 1};
    float strokeWidth = 0;
    FillEffect effect = FillEffect::None;
    float effectParam = 0; // posterize levels, sepia amount

    void setFillColor(float r, float g, float b, float a = 1) { fill = {r, g, b, a}, hasFill = true; }
    void setFillColor(const Color& c) { fill = c, hasFill = true; }
    void setStrokeColor(float r, float g, float b, float a = 1) { stroke = {r, g, b, a}; }
    void setStrokeColor(const Color& c) { stroke = c; }
    void setPosterize(int levels) { effect = FillEffect::Posterize, effectParam = float(levels); }
    void setSepia(float amount) { effect = FillEffect::Sepia, effectParam = amount; }
    void clearEffect() { effect = FillEffect::None; }
    void scale(float sx, float sy) { xScale *= sx, yScale *= sy; }
    void translate(float dx, float dy) { x += dx, y += dy; }

    // Listeners; returning true claims the touch.
    int addTouchListener(TouchListener fn);
    int addTapListener(TapListener fn);
    void removeListener(int id);
    void removeAllListeners();
    bool hasTouchListener() const;
    bool hasTapListener() const;
    bool dispatchTouch(TouchEvent& e);
    bool dispatchTap(TapEvent& e);

    // Typed data hung on the object by the game (ids, names, callbacks...).
    template <class T> void set(const std::string& key, T value) { _props[key] = std::move(value); }
    template <class T> T* get(const std::string& key) {
        auto it = _props.find(key);
        return it == _props.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T> T getOr(const std::string& key, T fallback) {
        T* v = get<T>(key);
        return v ? *v : fallback;
    }
    bool has(const std::string& key) const { return _props.count(key) > 0; }
    void unset(const std::string& key) { _props.erase(key); }

    Group* parent() const { return _parent; }
    // Removes the object and its subtree from the stage and stops their transitions.
    void removeSelf();
    bool isRemoved() const { return _removed; }
    void toFront();
    void toBack();

    // Local transform (position, rotation, scale), and the transform to content coordinates.
    Affine localTransform() const;
    Affine worldTransform() const;
    // Visible on screen: it and every ancestor visible, and attached to the stage.
    bool isOnStage() const;
    float worldAlpha() const;

    // Hit area in the object's own coordinates (before the anchor offset is applied).
    virtual bool hitLocal(float lx, float ly) const;
    // The rectangle the object covers in its own coordinates.
    virtual Bounds localBounds() const;
    // Bounds in content coordinates.
    Bounds contentBounds() const;
    float anchorOffsetX() const { return -anchorX * width; }
    float anchorOffsetY() const { return -anchorY * height; }
    bool hitContent(float cx, float cy) const;

    // The text an object shows, for finding it by text (tests and play scripts).
    virtual std::string shownText() const { return ""; }

protected:
    friend class Group;
    virtual void markRemoved();

private:
    Kind _kind;
    Group* _parent = nullptr;
    bool _removed = false;
    struct Listener {
        int id;
        TouchListener touch;
        TapListener tap;
    };
    std::vector<Listener> _listeners;
    std::unordered_map<std::string, std::any> _props;
};

// A removed or expired handle is no display object.
bool isDisplayObject(const DisplayObjectPtr& obj);
bool isDisplayObject(const DisplayObjectRef& obj);
// Typed handles (RectPtr, GroupPtr...) would be ambiguous between the two above.
template <class T> bool isDisplayObject(const std::shared_ptr<T>& obj) {
    return obj && !obj->isRemoved();
}
template <class T> bool isDisplayObject(const std::weak_ptr<T>& obj) {
    return isDisplayObject(obj.lock());
}

} // namespace engine
