/*
 * Parses the JSON art map into rules, scenes and SVG texts, and then answers lookups from memory.
 * load takes the scenes first, because rules are checked against them, and the SVG files last,
 * because iconNames gathers their names from both. Rules keep their order in the file, and find
 * relies on it. Once loaded, a map is only read through its public methods.
 */
#include "ArtMap.h"

#include "game/base/UIData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

using nlohmann::json;

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string and is no
// error at this point.
std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A null node counts as an empty list, which is how callers pass an absent "icons" key; a lone
// string is refused. `where` only leads the error text.
std::vector<std::string> names(const json& node, const std::string& where) {
    std::vector<std::string> out;
    if (node.is_null()) return out;
    if (!node.is_array()) throw std::runtime_error(where + ": icons must be a list");
    for (const auto& n : node) {
        if (!n.is_string()) throw std::runtime_error(where + ": an icon name must be text");
        out.push_back(n.get<std::string>());
    }
    return out;
}

// A missing key and a value that is not text both come back empty, and load treats an empty match,
// scene or form as not given.
std::string textOf(const json& node, const char* key) {
    return node.contains(key) && node[key].is_string() ? node[key].get<std::string>() : std::string();
}

} // namespace

// Walks both strings once and goes back only to the latest star. For "a*b" on "abb" the star first
// takes nothing and b fits the first b; text is left over, so the star takes that b and the
// pattern's b fits the last one.
bool ArtMap::matches(const std::string& pattern, const std::string& text) {
    size_t p = 0, t = 0, star = std::string::npos, mark = 0;
    while (t < text.size()) {
        // Tested before the literal comparison, so a star in the pattern stays a wildcard even
        // where the text itself has a star.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p, ++t;
        } else if (star != std::string::npos) {
            // The latest star takes one more character and matching resumes right behind it.
            // Earlier stars need no second try, as moving them could only leave less text for the
            // rest.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up, so only stars, which can stand for nothing, may remain. This is why "*"
    // fits an empty text.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

ArtMap::Colour ArtMap::colourOf(const std::string& text) {
    // The table's channels are scaled from 0 to 1 up to bytes, with values outside clamped first:
    // 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    if (auto c = game::colorTable(text)) return {byte(c->r), byte(c->g), byte(c->b), byte(c->a)};
    if (text.size() == 7 && text[0] == '#') {
        try {
            size_t used = 0;
            unsigned long v = std::stoul(text.substr(1), &used, 16);
            // stoul stops quietly at the first character that is no hex digit, so "12zz00" would
            // pass as 0x12 without this count. Text with no leading digit makes it throw, and both
            // cases end in the error below.
            if (used == 6)
                return {std::uint8_t(v >> 16), std::uint8_t((v >> 8) & 0xff), std::uint8_t(v & 0xff), 255};
        } catch (const std::exception&) {
        }
    }
    throw std::runtime_error("not a colour: \"" + text + "\"");
}

ArtMap ArtMap::load(const std::string& mapFile, const std::string& iconFolder) {
    json root;
    try {
        // Only JSON errors are reworded here; a file that cannot be read keeps the message from
        // readFile.
        root = json::parse(readFile(mapFile));
    } catch (const json::exception& e) {
        throw std::runtime_error(mapFile + " is not JSON: " + e.what());
    }
    if (!root.contains("rules") || !root["rules"].is_array())
        throw std::runtime_error(mapFile + " holds no list of rules");
    ArtMap map;
    // Named fallbacks, because the references below are bound to them and need objects that
    // outlive the statement. An absent sky becomes the empty array and so fails the two-colour
    // check.
    const json none = json::object(), noLayers = json::array();
    const json& scenes = root.contains("scenes") ? root["scenes"] : none;
    for (const auto& [name, node] : scenes.items()) {
        Scene scene;
        const json& sky = node.contains("sky") ? node["sky"] : noLayers;
        if (!sky.is_array() || sky.size() != 2 || !sky[0].is_string() || !sky[1].is_string())
            throw std::runtime_error(mapFile + ": scene " + name + " needs a sky of two colours");
        scene.top = colourOf(sky[0].get<std::string>());
        scene.bottom = colourOf(sky[1].get<std::string>());
        const json& layers = node.contains("layers") ? node["layers"] : noLayers;
        for (const auto& l : layers) {
            Layer layer;
            layer.icons = names(l.value("icons", json()), mapFile + ": scene " + name);
            layer.colour = colourOf(textOf(l, "colour"));
            layer.size = l.value("size", layer.size);
            layer.y = l.value("y", layer.y);
            // Zero or a negative count is raised to 1, so a listed layer keeps at least one icon.
            layer.count = std::max(1, l.value("count", layer.count));
            if (layer.icons.empty())
                throw std::runtime_error(mapFile + ": a layer of " + name + " has no icons");
            scene.layers.push_back(std::move(layer));
        }
        map._scenes.emplace(name, std::move(scene));
    }
    for (const auto& r : root["rules"]) {
        Art art;
        art.match = textOf(r, "match");
        if (art.match.empty()) throw std::runtime_error(mapFile + ": a rule has no match");
        art.icons = names(r.value("icons", json()), mapFile + ": " + art.match);
        // Looked up only when present, so a rule without a colour stays white and one without a
        // ground has none, while an unknown colour still throws.
        if (r.contains("colour")) art.colour = colourOf(textOf(r, "colour"));
        if (r.contains("ground")) art.ground = colourOf(textOf(r, "ground"));
        art.scene = textOf(r, "scene");
        art.form = textOf(r, "form");
        art.vary = r.value("vary", false);
        // Each true counts as 1, so a rule with both icons and a scene gives 2 and one with
        // nothing gives 0; both are refused.
        int kinds = !art.icons.empty() + !art.scene.empty() + !art.form.empty();
        if (kinds != 1)
            throw std::runtime_error(mapFile + ": " + art.match + " needs one of icons, scene, form");
        if (!art.scene.empty() && !map._scenes.count(art.scene))
            throw std::runtime_error(mapFile + ": " + art.match + " names no known scene " + art.scene);
        map._rules.push_back(std::move(art));
    }
    // The names come without duplicates, so an icon shared by several rules is read once.
    for (const auto& name : map.iconNames())
        map._svgs.emplace(name, readFile(iconFolder + "/" + name + ".svg"));
    return map;
}

// The pointer leads into this map's own rules, so it must not outlive the map.
const ArtMap::Art* ArtMap::find(const std::string& path) const {
    for (const auto& rule : _rules)
        if (matches(rule.match, path)) return &rule;
    return nullptr;
}

const ArtMap::Scene& ArtMap::scene(const std::string& name) const {
    // An unknown name throws std::out_of_range; scene names taken from loaded rules were checked
    // in load.
    return _scenes.at(name);
}

const std::string& ArtMap::svg(const std::string& icon) const {
    auto it = _svgs.find(icon);
    if (it == _svgs.end()) throw std::runtime_error("the art map names no icon " + icon);
    return it->second;
}

std::vector<std::string> ArtMap::iconNames() const {
    std::vector<std::string> out;
    for (const auto& rule : _rules)
        out.insert(out.end(), rule.icons.begin(), rule.icons.end());
    for (const auto& [name, scene] : _scenes)
        for (const auto& layer : scene.layers)
            out.insert(out.end(), layer.icons.begin(), layer.icons.end());
    // unique drops only neighbouring duplicates, so the list has to be sorted first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace assetgen
