#pragma once
#include "Canvas.h"

#include "game/content/AssetCatalogue.h"

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

namespace assetgen {

// Draws the placeholder picture of a catalogue entry and encodes it as PNG.
class PictureMaker {
public:
    using Colour = Canvas::Colour;

    explicit PictureMaker(const std::string& fontFile); // throws when the font cannot be opened
    ~PictureMaker();
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    // Throws std::runtime_error when drawing or encoding fails.
    std::vector<unsigned char> makePng(const game::AssetEntry& entry);

private:
    void paint(Canvas& canvas, const game::AssetEntry& entry);
    void paintButton(Canvas& canvas, const game::AssetEntry& entry, bool pressed);
    void paintPortrait(Canvas& canvas, const game::AssetEntry& entry, bool pressed);
    void paintSheet(Canvas& canvas, const game::AssetEntry& entry);
    void figure(Canvas& canvas, float x, float y, float w, float h, Colour colour);

    enum class Style { Shadow, Outline };
    // Writes text centred in the box, at the largest size that fits it.
    void text(Canvas& canvas, const std::string& text, float x, float y, float w, float h, Colour colour,
              Style style = Style::Shadow);
    TTF_Font* font(int size);
    bool hasGlyphs(TTF_Font* font, const std::string& text) const;

    std::string _fontFile;
    std::map<int, TTF_Font*> _fonts;
};

} // namespace assetgen
