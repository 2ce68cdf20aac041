#pragma once
#include <string>

#include "engine/display/DisplayObject.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// Text in a TTF face, or in one of the game's bitmap faces (drawn white and tinted).
class TextObject : public DisplayObject {
public:
    struct Options {
        std::string text;
        std::string font;      // a font name known to the font library
        float fontSize = 14;
        float wrapWidth = 0;   // 0: no wrapping
        TextAlign align = TextAlign::Left;
        bool bitmap = false;   // a bitmap face: tinted, no wrapping
    };
    explicit TextObject(Options options);

    const std::string& text() const { return _o.text; }
    void setText(const std::string& text);
    const std::string& font() const { return _o.font; }
    void setFont(const std::string& font);
    float fontSize() const { return _o.fontSize; }
    void setFontSize(float size);
    float wrapWidth() const { return _o.wrapWidth; }
    TextAlign align() const { return _o.align; }
    void setAlign(TextAlign a) { _o.align = a, ++_revision; }
    bool isBitmap() const { return _o.bitmap; }
    uint64_t revision() const { return _revision; } // changes whenever the layout must be redone

    std::string shownText() const override { return _o.text; }

private:
    void measure();
    Options _o;
    uint64_t _revision = 1;
};

using TextPtr = std::shared_ptr<TextObject>;

} // namespace engine
