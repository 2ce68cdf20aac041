#pragma once
#include "Canvas.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// The art map (assets/art-map.json): which icon of assets/icons/ each catalogue picture is made from,
// in what colours, and the layered scenes of the backdrops.
class ArtMap {
public:
    using Colour = Canvas::Colour;

    struct Art {
        std::string match;
        std::vector<std::string> icons; // the picture, then an optional badge
        Colour colour{255, 255, 255, 255};
        std::optional<Colour> ground; // a disc or tile behind the icon
        std::string scene;            // a backdrop: the name of one of the scenes
        std::string form;             // "generated" or "synthesized": no icon
        bool vary = false;            // each name shifts the colour a little
    };
    struct Layer {
        std::vector<std::string> icons;
        Colour colour;
        float size = 0.3f; // icon height as a share of the picture's height
        float y = 1;       // where the icons' feet stand, as a share of the height
        int count = 4;
    };
    struct Scene {
        Colour top, bottom;
        std::vector<Layer> layers;
    };

    // Reads the map and the SVG text of every icon it names; throws std::runtime_error on a fault
    // (a missing file, a malformed rule, an unknown colour or scene).
    static ArtMap load(const std::string& mapFile, const std::string& iconFolder);

    // The first rule whose pattern fits the path, or nullptr.
    const Art* find(const std::string& path) const;
    const Scene& scene(const std::string& name) const;
    // The SVG text of an icon the map names.
    const std::string& svg(const std::string& icon) const;
    std::vector<std::string> iconNames() const;

    // "*" stands for any text, "/" included; everything else must be equal.
    static bool matches(const std::string& pattern, const std::string& text);
    // "#rrggbb" or a name of the game's colour table.
    static Colour colourOf(const std::string& text);

private:
    std::vector<Art> _rules;
    std::map<std::string, Scene> _scenes;
    std::map<std::string, std::string> _svgs;
};

} // namespace assetgen
