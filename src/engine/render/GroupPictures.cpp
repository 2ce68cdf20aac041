/*
 * Keeps one picture per group, drawn from the group's logged calls. begin hands out the entry with
 * an empty log for the caller to fill; compose then replays that log into a scratch texture of the
 * output's size and copies the covered area into the picture. compose does not compare logs
 * itself: calls, previous and pictured are there for the caller to do so. endFrame counts the
 * frames and frees entries whose group is gone or has not been drawn for a while.
 */
#include "engine/render/GroupPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Group.h"
#include "engine/render/TargetScope.h"

namespace engine {

namespace {

// The pixels a call can touch: its vertices' box within the clip in force and the output.
std::optional<SDL_Rect> touched(const DrawLog& log, const DrawLog::Call& call,
                                const std::optional<SDL_Rect>& clip, int outputW, int outputH) {
    float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
    for (int i = 0; i < call.vertexCount; ++i) {
        const SDL_FPoint& p = log.vertices()[size_t(call.firstVertex + i)].position;
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    int x0 = std::max(0, int(std::floor(l))), y0 = std::max(0, int(std::floor(t)));
    int x1 = std::min(outputW, int(std::ceil(r))), y1 = std::min(outputH, int(std::ceil(b)));
    if (clip) {
        x0 = std::max(x0, clip->x), y0 = std::max(y0, clip->y);
        x1 = std::min(x1, clip->x + clip->w), y1 = std::min(y1, clip->y + clip->h);
    }
    // Empty when the call lies wholly outside the clip or the output, or has no extent.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

bool inside(const SDL_Rect& a, const SDL_Rect& outer) {
    // Shared edges count as inside.
    return a.x >= outer.x && a.y >= outer.y && a.x + a.w <= outer.x + outer.w &&
           a.y + a.h <= outer.y + outer.h;
}

} // namespace

GroupPictures::GroupPictures(SDL_Renderer* renderer, Uint32 format) : _renderer(renderer), _format(format) {}

GroupPictures::~GroupPictures() {
    // The renderer has to outlive this object, as the textures are its own.
    clear();
}

void GroupPictures::destroy(TextureRef& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = TextureRef{};
}

GroupPictures::Entry& GroupPictures::begin(const Group& g) {
    Entry& e = _entries[&g];
    // The map's key is a bare address, which a new group may get after an old one dies. The old
    // owner then no longer locks, and the entry starts afresh instead of showing the dead group's
    // picture. A newly made entry takes the same path.
    if (e.owner.lock().get() != &g) {
        destroy(e.picture);
        e = Entry{};
        e.owner = g.weak_from_this();
    }
    // Swapped and not copied, so both logs keep their memory from frame to frame.
    std::swap(e.calls, e.previous);
    e.calls.clear();
    e.lastFrame = _frame;
    return e;
}

bool GroupPictures::oneToOne(const DrawLog& calls) {
    const auto& all = calls.calls();
    for (const DrawLog::Call& call : all) {
        if (call.kind == DrawLog::Call::Kind::Clip) {
            // Each later clip must equal the first call's. If the log opens with geometry, that
            // clip is empty and only clips to the whole output pass. An empty log passes too.
            const auto& first = all.front().clip;
            if (call.clip.has_value() != first.has_value() ||
                (first && (call.clip->x != first->x || call.clip->y != first->y || call.clip->w != first->w ||
                           call.clip->h != first->h)))
                return false;
            continue;
        }
        if (call.kind != DrawLog::Call::Kind::Geometry || !call.texture || call.vertexCount != 4 ||
            call.indexCount != 6)
            return false;
        int w = 0, h = 0;
        if (SDL_QueryTexture(call.texture, nullptr, nullptr, &w, &h) != 0) return false;
        const SDL_Vertex* v = calls.vertices().data() + call.firstVertex;
        // Corner 0 must be the top left and corner 2 the bottom right, with 1 at the top right and
        // 3 at the bottom left; a turned or mirrored quad fails one of the tests below.
        const float l = v[0].position.x, t = v[0].position.y, r = v[2].position.x, b = v[2].position.y;
        if (l != std::round(l) || t != std::round(t) || r != std::round(r) || b != std::round(b) || r <= l ||
            b <= t || v[1].position.x != r || v[1].position.y != t || v[3].position.x != l ||
            v[3].position.y != b)
            return false;
        const float u0 = v[0].tex_coord.x, v0 = v[0].tex_coord.y, u1 = v[2].tex_coord.x,
                    v1 = v[2].tex_coord.y;
        // The texels taken must equal the pixels covered: from a texture 64 wide, u from 0.25 to
        // 0.75 takes 32 texels, so the quad must be 32 pixels wide.
        if (u1 <= u0 || v1 <= v0 || std::lround((u1 - u0) * float(w)) != std::lround(r - l) ||
            std::lround((v1 - v0) * float(h)) != std::lround(b - t))
            return false;
    }
    return true;
}

std::optional<SDL_Rect> GroupPictures::coveredArea(const DrawLog& calls, int outputW, int outputH) {
    std::optional<SDL_Rect> clip, area;
    for (const DrawLog::Call& call : calls.calls()) {
        if (call.kind == DrawLog::Call::Kind::Clip) {
            clip = call.clip;
            continue;
        }
        // A Clear reaches the whole output, beyond what a group's area can hold.
        if (call.kind != DrawLog::Call::Kind::Geometry) return std::nullopt;
        if (area) {
            auto t = touched(calls, call, clip, outputW, outputH);
            // A later call that touches no pixel is let through; one that reaches even a pixel
            // outside the area would be cut off in the picture, so the group is refused.
            if (t && !inside(*t, *area)) return std::nullopt;
            continue;
        }
        // The first call: a picture copied at full strength, on whole pixels, upright.
        if (!call.texture || call.blend != SDL_BLENDMODE_NONE || call.vertexCount != 4 ||
            call.indexCount != 6)
            return std::nullopt;
        const SDL_Vertex* v = calls.vertices().data() + call.firstVertex;
        for (int i = 0; i < 4; ++i) {
            const SDL_FPoint& p = v[i].position;
            if (p.x != std::round(p.x) || p.y != std::round(p.y) || v[i].color.a != 255) return std::nullopt;
            // Corners 0 and 2 give the box, and the others may use only their x and y values,
            // which rules out a slanted quad.
            if ((p.x != v[0].position.x && p.x != v[2].position.x) ||
                (p.y != v[0].position.y && p.y != v[2].position.y))
                return std::nullopt;
        }
        // Cut to the clip and the output, so an opaque picture half off screen still counts with
        // the part that shows.
        area = touched(calls, call, clip, outputW, outputH);
        if (!area) return std::nullopt;
    }
    return area;
}

bool GroupPictures::compose(Entry& e, int outputW, int outputH) {
    auto area = coveredArea(e.calls, outputW, outputH);
    // Nothing has been touched at this point: an older picture and its log stay as they were.
    if (!area) return false;
    if (!_scratch.texture || _scratch.width != outputW || _scratch.height != outputH) {
        destroy(_scratch);
        _scratch.texture = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, outputW, outputH);
        if (!_scratch.texture) return false;
        _scratch.width = outputW, _scratch.height = outputH;
    }
    // A texture of the right size is drawn over again; only a change of size costs a new one.
    if (!e.picture.texture || e.picture.width != area->w || e.picture.height != area->h) {
        destroy(e.picture);
        e.picture.texture = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, area->w, area->h);
        if (!e.picture.texture) return false;
        e.picture.width = area->w, e.picture.height = area->h;
    }
    bool ok = false;
    {
        TargetScope into(_renderer, _scratch.texture);
        if (into.ok()) {
            // The scratch texture is not cleared: coveredArea has made sure that the first call
            // overwrites every pixel of the area, and only the area is copied out.
            e.calls.replay(_renderer);
            SDL_RenderSetClipRect(_renderer, nullptr);
            ok = into.retarget(e.picture.texture);
        }
        if (ok) {
            SDL_SetTextureBlendMode(_scratch.texture, SDL_BLENDMODE_NONE);
            ok = SDL_RenderCopy(_renderer, _scratch.texture, &*area, nullptr) == 0;
        }
    }
    if (!ok) {
        // The texture may be partly drawn over by now, so no picture is better than a wrong one.
        destroy(e.picture);
        return false;
    }
    SDL_SetTextureBlendMode(e.picture.texture, SDL_BLENDMODE_NONE);
    // The texture object may be the same as before with other pixels in it. The new id makes a
    // DrawLog that shows this picture compare as different.
    e.picture.id = newTextureId();
    e.picture.opaque = true;
    e.area = *area;
    // A copy, because begin swaps and empties calls in the next frame.
    e.pictured = e.calls;
    ++_composed;
    return true;
}

void GroupPictures::endFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // A group last drawn in frame 10 is kept through frame 40 and freed at the end of frame
        // 41; one that has been destroyed goes at the next call.
        if (it->second.owner.expired() || _frame - it->second.lastFrame > UNUSED_FRAMES) {
            destroy(it->second.picture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

void GroupPictures::clear() {
    for (auto& [g, e] : _entries)
        destroy(e.picture);
    _entries.clear();
    destroy(_scratch);
}

} // namespace engine
