#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/TextObject.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Rendered text: white glyphs on transparency, so any colour is a tint and needs no re-render.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0; // pixels
    int pixelSize = 0;         // the font size it was rendered at
    uint64_t id = 0;           // newTextureId
};

// One texture per text object, rendered again only when its layout or the pixel size changes.
// Textures of objects that are gone are freed at the end of each frame.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null when there is nothing to draw (empty text, no font).
    const TextTexture* text(const TextObject& t, int pixelSize);
    // A single line shown by some other object (a text field).
    const TextTexture* line(const DisplayObject& owner, const std::string& line, const std::string& font,
                            int pixelSize);
    const TextTexture* find(const DisplayObject* owner) const;

    void endFrame();
    void clear();

    size_t size() const { return _entries.size(); }
    uint64_t renderCount() const { return _renders; } // how many times text was rendered (tests)

    // Renders lines into one texture, each aligned within the widest line (or minWidth).
    TextTexture render(const std::vector<std::string>& lines, const std::string& font, int pixelSize,
                       TextAlign align, int minWidth);

private:
    struct Entry {
        std::weak_ptr<const DisplayObject> owner;
        uint64_t revision = 0;
        std::string signature;
        TextTexture tex;
    };
    Entry* current(const DisplayObject& owner, uint64_t revision, const std::string& signature,
                   int pixelSize);
    Entry& replace(const DisplayObject& owner, uint64_t revision, const std::string& signature,
                   TextTexture tex);

    SDL_Renderer* _renderer;
    std::unordered_map<const DisplayObject*, Entry> _entries;
    uint64_t _renders = 0;
};

} // namespace engine
