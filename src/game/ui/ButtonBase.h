#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/system/Color.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/TextObject.h"

namespace game {

// What a button hands its touches to; true claims the touch. `event.target` is the touch area,
// which carries the values callers read back (`text`, `id`, `tickFunction`, `stat`, `click`...).
using TouchFunction = std::function<bool(engine::TouchEvent&)>;

// The shared anatomy of every button of the kit: a picture, an optional label and, on top, a
// nearly transparent touch area that lights yellow while pressed. The touch area takes the focus
// of a touch that begins on it, so the release is judged by where the finger lets go: one outside
// the area reaches the caller as "cancelled", never as "ended".
class ButtonBase : public engine::Group {
public:
    enum class Delivery {
        EveryPhase, // each phase goes to the function
        Release,    // the function runs once, on a release inside the area
    };

    static constexpr engine::Color IDLE_TINT{1, 1, 1, 0.01f};
    static constexpr engine::Color PRESSED_TINT{1, 1, 0, 0.2f};
    static constexpr engine::Color ENABLED_TINT{1, 1, 1, 1};
    static constexpr engine::Color DISABLED_TINT{0.5f, 0.5f, 0.5f, 1};

    engine::ImagePtr image;
    engine::TextPtr label;
    engine::DisplayObjectPtr touchArea;

    void enable();
    void disable();
    bool isEnabled() const { return _enabled; }
    bool isPressed() const { return _pressed; }
    // Replaces the label's text (and the `text` the touch area carries, where it carries one).
    void changeText(const std::string& text);

protected:
    ButtonBase() = default;

    // Inserts the button into the group (when given) and returns it typed.
    template <class T> static std::shared_ptr<T> place(std::shared_ptr<T> button, engine::Group* group) {
        if (group) group->insert(button);
        return button;
    }
    // The label's normal tint; bitmap labels are drawn white and take the cream of the text.
    virtual engine::Color labelTint() const;
    // The parts that go grey when disabled, besides the picture and the label.
    virtual void tint(const engine::Color& color);
    // The look of a press: the touch area lit yellow.
    virtual void showPressed(bool pressed);

    void makeImage(const std::string& path, float w, float h, float x = 0, float y = 0);
    void makeLabel(const std::string& text, const std::string& face, float size, float x, float y);
    void makeRectArea(float w, float h, float radius = 0);
    void makeCircleArea(float radius);
    void listen(TouchFunction fn, Delivery delivery);
    // Whether the area keeps the text of its label for the caller.
    bool carriesText = false;

private:
    bool onTouch(engine::TouchEvent& event);
    void release(int touchId);
    TouchFunction _fn;
    Delivery _delivery = Delivery::EveryPhase;
    bool _enabled = true;
    bool _pressed = false;
};

} // namespace game
