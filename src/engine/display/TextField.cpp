/*
 * Holds UTF-8 text that is typed and deleted at its end, and reports edits, submits and focus
 * changes to onUserInput. A touch asks the stage for the keyboard, and the stage answers through
 * focusChanged, which sets _focused.
 */
#include "engine/display/TextField.h"

#include "engine/display/Core.h"
#include "engine/system/ErrorGuard.h"

namespace engine {

TextField::TextField(float w, float h) : DisplayObject(Kind::TextField) {
    width = w, height = h;
    addTouchListener([this](TouchEvent& e) {
        if (e.phase == "began" && Core::current())
            Core::current()->stage().setKeyboardFocus(std::static_pointer_cast<TextField>(shared_from_this()));
        return true;
    });
}

std::string TextField::displayText() const {
    if (text.empty()) return placeholder;
    if (mode == Mode::Password) {
        std::string dots;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) dots += "*"; // one per character, not per byte
        return dots;
    }
    return text;
}

void TextField::insertText(const std::string& s) {
    text += s;
    emit("editing");
}

void TextField::backspace() {
    if (text.empty()) return;
    // Steps back over continuation bytes to remove a whole character: in "a" plus a two-byte
    // letter, i goes from 2 to 1 and "a" remains.
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
    emit("editing");
}

void TextField::submit() { emit("submitted"); }

void TextField::focusChanged(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    emit(focused ? "began" : "ended");
}

void TextField::emit(const std::string& phase) {
    if (!onUserInput) return;
    UserInputEvent e{phase, text};
    // Called through a copy, so a handler may replace onUserInput while it runs.
    auto fn = onUserInput;
    ErrorGuard::guard([&] { fn(e); });
}

} // namespace engine
