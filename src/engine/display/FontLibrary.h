#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextSize {
    float width = 0, height = 0;
};

// Maps the game's font names to font files and opens them at the sizes asked.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static FontLibrary& instance();

    void registerFont(const std::string& name, const std::string& file);
    // Reads {"name": "file", ...}; "default" names the fallback face.
    bool loadAliases(const std::string& jsonFile);
    std::string fileFor(const std::string& name) const;

    // A face at a pixel size; falls back to the default face when the file does not open.
    TTF_Font* open(const std::string& name, int pixelSize);
    std::vector<std::string> layoutLines(const std::string& text, const std::string& font, float size,
                                         float wrapWidth);
    float lineWidth(const std::string& line, const std::string& font, float size);
    float lineHeight(const std::string& font, float size);
    TextSize measure(const std::string& text, const std::string& font, float size, float wrapWidth);

private:
    std::map<std::string, std::string> _files;
    std::map<std::pair<std::string, int>, TTF_Font*> _open;
    bool _ttfReady = false;
};

} // namespace engine
