/*
 * Keeps the object's width and height matched to its text by measuring through the font library at
 * construction and on changes of text, font or size.
 */
#include "engine/display/TextObject.h"

#include "engine/display/FontLibrary.h"

namespace engine {

TextObject::TextObject(Options options) : DisplayObject(Kind::Text), _o(std::move(options)) { measure(); }

void TextObject::setText(const std::string& text) {
    if (text == _o.text) return;
    _o.text = text;
    measure();
}

void TextObject::setFont(const std::string& font) {
    _o.font = font;
    measure();
}

void TextObject::setFontSize(float size) {
    _o.fontSize = size;
    measure();
}

void TextObject::measure() {
    // Raised even if the size comes out the same, since the new text or font still needs a new
    // layout.
    ++_revision;
    TextSize s = FontLibrary::instance().measure(_o.text, _o.font, _o.fontSize, _o.bitmap ? 0 : _o.wrapWidth);
    width = s.width;
    height = s.height;
}

} // namespace engine
