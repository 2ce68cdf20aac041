#pragma once
#include <SDL_render.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// The SDL calls of one frame as the renderer made them. Replayed straight to SDL, they draw the
// same frame with nothing of the display tree in between: the floor a frame's cost is held to.
class DrawLog {
public:
    struct Call {
        enum class Kind { Clear, Clip, Geometry };
        Kind kind = Kind::Geometry;
        SDL_Color colour{};           // Clear
        std::optional<SDL_Rect> clip; // Clip; none = the whole output
        SDL_Texture* texture = nullptr;
        uint64_t textureId = 0;                    // changes with the texture's pixels (newTextureId)
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND; // the texture's at the time
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };

    void clear();
    void addClear(SDL_Color colour);
    void addClip(const std::optional<SDL_Rect>& clip);
    void addGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                     const std::vector<int>& indices, uint64_t textureId = 0);
    // The calls of another log after these.
    void append(const DrawLog& other);
    // The same calls: same textures and pixels, blend modes, clips, vertices and indices.
    bool sameAs(const DrawLog& other) const;
    // The same calls but every vertex moved by one whole number of pixels (dx, dy), clips unmoved.
    bool sameMovedBy(const DrawLog& other, int& dx, int& dy) const;

    // Draws the logged frame again. The textures must still be alive: replay before the caches
    // drop them (the frame after the next, at the soonest).
    void replay(SDL_Renderer* renderer) const;

    // Only call i, with the clip in force at it (for timing the calls one by one).
    void replayCall(SDL_Renderer* renderer, size_t i) const;

    const std::vector<Call>& calls() const { return _calls; }
    const std::vector<SDL_Vertex>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }
    size_t geometryCount() const { return _geometry; }

private:
    std::vector<Call> _calls;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    void play(SDL_Renderer* renderer, const Call& call) const;

    size_t _geometry = 0;
};

} // namespace engine
