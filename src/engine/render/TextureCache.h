#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/display/DisplayObject.h"
#include "engine/display/ImageData.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class ImageObject;

// A texture and its size in pixels. An opaque picture (every pixel's alpha full, as a backdrop's)
// is kept without an alpha channel: the software canvas copies it straight, and fades it by the
// quicker whole-picture alpha.
struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;
    uint64_t id = 0; // new whenever the pixels are (newTextureId)
};

// Pictures as textures: each file loaded once, each effect variant and composite made once on
// the CPU and kept while it is drawn; in-memory pixels refreshed when their version changes.
class TextureCache {
public:
    // Variants and composites not drawn for this many frames are freed (a moving mask makes new ones).
    static constexpr uint64_t VARIANT_FRAMES = 300;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A picture file relative to the resource folder, with an effect; null when it does not load.
    const Picture* file(const std::string& path, FillEffect effect = FillEffect::None, float param = 0);
    // An image object's picture: its file or its pixels, with its effect, multiply and mask applied.
    const Picture* image(const ImageObject& img);
    const Picture* pixels(const ImageDataPtr& data, FillEffect effect = FillEffect::None, float param = 0);

    // Once a frame: frees what is no longer used.
    void endFrame();
    // Frees every texture (the renderer lost them, or is going away).
    void clear();

    size_t size() const { return _files.size() + _memory.size(); }
    uint64_t textureCount() const { return _created; } // textures made so far (tests)

private:
    struct Entry {
        Picture picture;
        bool derived = false; // an effect variant or composite, swept when unused
        uint64_t lastFrame = 0;
    };
    struct MemoryEntry {
        std::weak_ptr<ImageData> data;
        uint64_t version = 0;
        FillEffect effect = FillEffect::None;
        float param = 0;
        Picture picture;
    };
    const Picture* lookup(const std::string& key);
    const Picture* store(const std::string& key, SDL_Surface* surface, bool derived);
    SDL_Surface* loadFile(const std::string& fullPath);
    // keepOpaque: a picture that never changes may drop its alpha channel when it has no use for it.
    Picture makeTexture(SDL_Surface* surface, bool keepOpaque);
    static void destroy(Picture& p);

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Entry> _files;
    std::unordered_map<const ImageData*, MemoryEntry> _memory;
    uint64_t _frame = 1;
    uint64_t _created = 0;
};

} // namespace engine
