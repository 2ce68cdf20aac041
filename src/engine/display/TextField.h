#pragma once
#include <functional>
#include <string>

#include "engine/display/DisplayObject.h"

namespace engine {

struct UserInputEvent {
    std::string phase; // "began", "editing", "ended", "submitted"
    std::string text;
};

// A single-line text field; drawn above everything else, as a native field would be.
class TextField : public DisplayObject {
public:
    enum class Mode { Text, Email, Password };
    TextField(float w, float h);

    std::string text;
    std::string placeholder;
    Mode mode = Mode::Text;
    std::string font = "default";
    float fontSize = 14;
    Color textColor{0, 0, 0, 1};
    std::function<void(const UserInputEvent&)> onUserInput;

    bool hasFocus() const { return _focused; }
    // What the field shows: the placeholder when empty, dots for a password.
    std::string displayText() const;
    std::string shownText() const override { return displayText(); }

    // Keyboard input, from the loop.
    void insertText(const std::string& s);
    void backspace();
    void submit();

    void focusChanged(bool focused); // from the stage

private:
    void emit(const std::string& phase);
    bool _focused = false;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace engine
