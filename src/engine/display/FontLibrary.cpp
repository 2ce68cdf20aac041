/*
 * Maps font names to files, opens them through SDL_ttf and measures text with them. Opened fonts
 * are cached by name and pixel size, and the layout and measuring methods get theirs through open.
 * If no font can be opened, text is still split at line breaks, but widths and heights come out as
 * 0. The library is one shared instance, created on first use.
 */
#include "engine/display/FontLibrary.h"

#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/system/Console.h"

namespace engine {

namespace {
const char* DEFAULT_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

FontLibrary::FontLibrary() {
    // Starts SDL_ttf only if nothing else has. If that fails, open returns null from then on.
    _ttfReady = TTF_WasInit() || TTF_Init() == 0;
    if (!_ttfReady) Console::warn(std::string("text unavailable: ") + TTF_GetError());
    _files["default"] = DEFAULT_FONT_FILE;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _open)
        if (font) TTF_CloseFont(font);
}

FontLibrary& FontLibrary::instance() {
    static FontLibrary library;
    return library;
}

// A size already opened under this name stays cached, so register names before they are used.
void FontLibrary::registerFont(const std::string& name, const std::string& file) { _files[name] = file; }

bool FontLibrary::loadAliases(const std::string& jsonFile) {
    std::ifstream in(jsonFile);
    if (!in) {
        Console::warn("font list not found: " + jsonFile);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions switched off, bad JSON gives a discarded value, which fails the object test
    // below.
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!j.is_object()) {
        Console::warn("font list unreadable: " + jsonFile);
        return false;
    }
    // Entries replace earlier ones of the same name, "default" included; values that are not
    // strings are skipped.
    for (auto& [k, v] : j.items())
        if (v.is_string()) _files[k] = v.get<std::string>();
    return true;
}

std::string FontLibrary::fileFor(const std::string& name) const {
    auto it = _files.find(name);
    if (it != _files.end()) return it->second;
    // The constructor registers "default" and nothing erases it, so this look-up does not throw.
    return _files.at("default");
}

TTF_Font* FontLibrary::open(const std::string& name, int pixelSize) {
    if (!_ttfReady) return nullptr;
    // SDL_ttf gets a size from 1 to 512, so a size that rounded to 0 still opens a font.
    pixelSize = std::max(1, std::min(pixelSize, 512));
    auto key = std::make_pair(name, pixelSize);
    auto it = _open.find(key);
    // A cached null counts as found, so a face that failed is not tried or reported again at this
    // size.
    if (it != _open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fileFor(name).c_str(), pixelSize);
    // The test on the name ends the recursion: when the default face fails too, the result is
    // null.
    if (!font && name != "default") {
        Console::warn("font '" + name + "' did not open (" + TTF_GetError() + "), using the default face");
        font = open("default", pixelSize);
    }
    _open[key] = font;
    return font;
}

std::vector<std::string> FontLibrary::layoutLines(const std::string& text, const std::string& fontName,
                                                  float size, float wrapWidth) {
    std::vector<std::string> lines;
    TTF_Font* font = open(fontName, int(std::lround(size)));
    std::vector<std::string> paragraphs;
    {
        std::string cur;
        for (char ch : text) {
            if (ch == '\n') {
                paragraphs.push_back(cur);
                cur.clear();
            } else {
                cur += ch;
            }
        }
        // The last piece is added even when empty, so empty text gives one empty line and "a\n\nb"
        // gives three.
        paragraphs.push_back(cur);
    }
    for (const auto& p : paragraphs) {
        if (wrapWidth <= 0 || !font) {
            lines.push_back(p);
            continue;
        }
        // Greedy word wrap: a word that does not fit starts a new line.
        std::string line;
        size_t i = 0;
        // Letting i reach p.size() gives a trailing space its own empty word, which keeps the
        // space in the line.
        while (i <= p.size()) {
            size_t j = p.find(' ', i);
            if (j == std::string::npos) j = p.size();
            std::string word = p.substr(i, j - i);
            std::string attempt = line.empty() ? word : line + " " + word;
            int w = 0, h = 0;
            TTF_SizeUTF8(font, attempt.c_str(), &w, &h);
            // If "one two" is 80 wide and "one two three" 130, a limit of 100 gives "one two" and
            // "three". A single word wider than the limit is not split but gets a line to itself.
            if (float(w) > wrapWidth && !line.empty()) {
                lines.push_back(line);
                line = word;
            } else {
                line = attempt;
            }
            i = j + 1;
        }
        lines.push_back(line);
    }
    return lines;
}

float FontLibrary::lineWidth(const std::string& line, const std::string& fontName, float size) {
    TTF_Font* font = open(fontName, int(std::lround(size)));
    if (!font || line.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, line.c_str(), &w, &h);
    return float(w);
}

float FontLibrary::lineHeight(const std::string& fontName, float size) {
    TTF_Font* font = open(fontName, int(std::lround(size)));
    return font ? float(TTF_FontLineSkip(font)) : 0;
}

// With wrapping on, the width is the wrap width even if the lines are narrower: two lines at a
// line height of 28 and a wrap width of 200 measure 200 by 56.
TextSize FontLibrary::measure(const std::string& text, const std::string& fontName, float size, float wrapWidth) {
    auto lines = layoutLines(text, fontName, size, wrapWidth);
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, lineWidth(l, fontName, size));
    return {wrapWidth > 0 ? wrapWidth : widest, lineHeight(fontName, size) * float(lines.size())};
}

} // namespace engine
