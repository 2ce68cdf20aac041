#pragma once
#include "ArtMap.h"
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

    // Throws when the font cannot be opened. The map outlives the maker.
    PictureMaker(const std::string& fontFile, const ArtMap& art);
    ~PictureMaker();
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    // Throws std::runtime_error when drawing or encoding fails.
    // `art` is the entry's rule of the art map (nullptr: none), as the caller composed it.
    std::vector<unsigned char> makePng(const game::AssetEntry& entry, const ArtMap::Art* art);

private:
    void paint(Canvas& canvas, const game::AssetEntry& entry, const ArtMap::Art* art);
    void paintArt(Canvas& canvas, const game::AssetEntry& entry, const ArtMap::Art& art);
    void paintScene(Canvas& canvas, const game::AssetEntry& entry, const ArtMap::Scene& scene);
    void paintFigureSheet(Canvas& canvas, const game::AssetEntry& entry, const ArtMap::Art& art);
    // A white icon rasterised at size by size pixels, kept for the next picture of that size.
    SDL_Surface* icon(const std::string& name, int size);
    // Draws the icon centred on (cx, cy), tinted, over a dark rim that keeps it readable on any ground.
    void drawIcon(Canvas& canvas, const std::string& name, float cx, float cy, float size, Colour colour,
                  bool rimmed = true);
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
    const ArtMap& _art;
    std::map<std::pair<std::string, int>, SDL_Surface*> _icons;
    std::map<int, TTF_Font*> _fonts;
};

} // namespace assetgen
