#pragma once
#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/render/DrawLog.h"
#include "engine/render/ScaledCopies.h"

namespace engine {

class DisplayObject;
class Group;

// The pictures of groups marked cacheAsPicture. A group's calls are written down every frame
// (nothing is drawn for that); while they are the same as the frame before, the group is drawn
// once into a picture of its own and then shown as one copy of it, until any call differs: a
// child moved, faded, hidden, shown, added, removed or given other pixels. Only a group whose
// first call is an opaque picture under all the rest is composed, so the copy gives the same
// pixels as the calls would, whatever lies beneath it.
class GroupPictures {
public:
    // Pictures of groups not drawn for this many frames are freed.
    static constexpr uint64_t UNUSED_FRAMES = 30;

    struct Entry {
        std::weak_ptr<const DisplayObject> owner;
        DrawLog calls, previous, pictured; // this frame's calls, the last frame's, and the picture's
        TextureRef picture;
        SDL_Rect area{};
        uint64_t lastFrame = 0;
    };

    GroupPictures(SDL_Renderer* renderer, Uint32 format);
    ~GroupPictures();
    GroupPictures(const GroupPictures&) = delete;
    GroupPictures& operator=(const GroupPictures&) = delete;

    // The group's entry, its last calls moved to previous and calls left empty for this frame.
    Entry& begin(const Group& g);
    // Draws the calls into the entry's picture when they allow it; false when they do not.
    bool compose(Entry& e, int outputW, int outputH);

    // Every call copies a picture pixel for pixel, upright, unmirrored, under the group's own
    // clip only: moved by whole pixels, such calls give the same pixels, only moved.
    static bool oneToOne(const DrawLog& calls);

    // The area an opaque first picture covers, holding every other call, within the output.
    static std::optional<SDL_Rect> coveredArea(const DrawLog& calls, int outputW, int outputH);

    void endFrame();
    void clear();
    size_t size() const { return _entries.size(); }
    uint64_t composeCount() const { return _composed; } // pictures drawn so far (tests)
    uint64_t movedCount() const { return _moved; }      // pictures shown moved so far (tests)
    void noteMoved() { ++_moved; }

private:
    static void destroy(TextureRef& t);

    SDL_Renderer* _renderer;
    Uint32 _format;
    std::unordered_map<const Group*, Entry> _entries;
    TextureRef _scratch; // the output's size: calls are drawn where they would be on screen
    uint64_t _frame = 1;
    uint64_t _composed = 0, _moved = 0;
};

} // namespace engine
