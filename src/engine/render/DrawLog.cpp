/*
 * Writes draw calls down as plain data, compares two such logs and plays them back to SDL. The
 * vertices and indices of all geometry calls lie end to end in two shared arrays, and each call
 * holds the start and length of its own run in them. Appending, comparing and playing all rest on
 * those offsets, so the arrays and the calls have to grow together. Textures are held by bare
 * pointer and not owned.
 */
#include "engine/render/DrawLog.h"

#include <cmath>

namespace engine {

void DrawLog::clear() {
    _calls.clear();
    _vertices.clear();
    _indices.clear();
    _geometry = 0;
}

void DrawLog::addClear(SDL_Color colour) {
    Call call;
    call.kind = Call::Kind::Clear;
    call.colour = colour;
    _calls.push_back(call);
}

void DrawLog::addClip(const std::optional<SDL_Rect>& clip) {
    Call call;
    call.kind = Call::Kind::Clip;
    call.clip = clip;
    _calls.push_back(call);
}

void DrawLog::addGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                          const std::vector<int>& indices, uint64_t textureId) {
    Call call;
    call.texture = texture;
    call.textureId = textureId;
    // The mode belongs to the texture and may be changed before the replay, so it is noted with
    // the call. Without a texture the call keeps its default.
    if (texture) SDL_GetTextureBlendMode(texture, &call.blend);
    // The starts must be taken before the arrays grow. The index values are stored as given,
    // counted from the call's own first vertex.
    call.firstVertex = int(_vertices.size());
    call.vertexCount = int(vertices.size());
    call.firstIndex = int(_indices.size());
    call.indexCount = int(indices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    _calls.push_back(call);
    ++_geometry;
}

void DrawLog::append(const DrawLog& other) {
    // Taken before anything is added: with 8 vertices already here, a call that started at vertex
    // 4 in the other log starts at 12. The index values need no shift, since they count from their
    // call's first vertex.
    const int vertexBase = int(_vertices.size()), indexBase = int(_indices.size());
    for (Call call : other._calls) {
        call.firstVertex += vertexBase;
        call.firstIndex += indexBase;
        _calls.push_back(call);
    }
    _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
    _indices.insert(_indices.end(), other._indices.begin(), other._indices.end());
    _geometry += other._geometry;
}

bool DrawLog::sameAs(const DrawLog& other) const {
    int dx = 0, dy = 0;
    return sameMovedBy(other, dx, dy) && dx == 0 && dy == 0;
}

// The move leads from the other log to this one: a vertex at 10 here and at 7 there gives dx = 3.
// The calls are compared first, and dx and dy mean something only when the result is true.
bool DrawLog::sameMovedBy(const DrawLog& other, int& dx, int& dy) const {
    if (_calls.size() != other._calls.size() || _vertices.size() != other._vertices.size() ||
        _indices.size() != other._indices.size() || _indices != other._indices)
        return false;
    for (size_t i = 0; i < _calls.size(); ++i) {
        const Call &a = _calls[i], &b = other._calls[i];
        auto sameRect = [](const std::optional<SDL_Rect>& p, const std::optional<SDL_Rect>& q) {
            return p.has_value() == q.has_value() &&
                   (!p || (p->x == q->x && p->y == q->y && p->w == q->w && p->h == q->h));
        };
        if (a.kind != b.kind || !sameRect(a.clip, b.clip) || a.texture != b.texture ||
            a.textureId != b.textureId || a.blend != b.blend || a.firstVertex != b.firstVertex ||
            a.vertexCount != b.vertexCount || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount ||
            (a.kind == Call::Kind::Clear && (a.colour.r != b.colour.r || a.colour.g != b.colour.g ||
                                             a.colour.b != b.colour.b || a.colour.a != b.colour.a)))
            return false;
    }
    dx = dy = 0;
    if (!_vertices.empty()) {
        const float mx = _vertices[0].position.x - other._vertices[0].position.x,
                    my = _vertices[0].position.y - other._vertices[0].position.y;
        // The first vertex sets the move for the whole log; a difference of 2.5 pixels is refused,
        // as resampling could then change the pixels.
        if (mx != std::round(mx) || my != std::round(my)) return false;
        dx = int(mx), dy = int(my);
    }
    for (size_t i = 0; i < _vertices.size(); ++i) {
        const SDL_Vertex &a = _vertices[i], &b = other._vertices[i];
        if (a.position.x != b.position.x + float(dx) || a.position.y != b.position.y + float(dy) ||
            a.tex_coord.x != b.tex_coord.x || a.tex_coord.y != b.tex_coord.y || a.color.r != b.color.r ||
            a.color.g != b.color.g || a.color.b != b.color.b || a.color.a != b.color.a)
            return false;
    }
    return true;
}

void DrawLog::replay(SDL_Renderer* renderer) const {
    for (const Call& call : _calls)
        play(renderer, call);
}

void DrawLog::replayCall(SDL_Renderer* renderer, size_t i) const {
    const std::optional<SDL_Rect>* clip = nullptr;
    // Finds the last clip set before call i without drawing anything. A Clear forgets it, because
    // play drops the clip there too.
    for (size_t k = 0; k < i && k < _calls.size(); ++k)
        if (_calls[k].kind == Call::Kind::Clip)
            clip = &_calls[k].clip;
        else if (_calls[k].kind == Call::Kind::Clear)
            clip = nullptr;
    // No clip call so far and a clip call holding no rectangle both mean the whole output. With i
    // past the end only the clip is set.
    SDL_RenderSetClipRect(renderer, clip && *clip ? &**clip : nullptr);
    if (i < _calls.size()) play(renderer, _calls[i]);
}

void DrawLog::play(SDL_Renderer* renderer, const Call& call) const {
    switch (call.kind) {
    case Call::Kind::Clear:
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
        SDL_RenderClear(renderer);
        break;
    case Call::Kind::Clip:
        SDL_RenderSetClipRect(renderer, call.clip ? &*call.clip : nullptr);
        break;
    case Call::Kind::Geometry:
        // SDL takes the blend mode from the texture, so the logged one is put back before drawing;
        // it stays set afterwards.
        if (call.texture) SDL_SetTextureBlendMode(call.texture, call.blend);
        // The vertex pointer is moved to the call's first vertex because the indices count from
        // there.
        SDL_RenderGeometry(renderer, call.texture, _vertices.data() + call.firstVertex, call.vertexCount,
                           _indices.data() + call.firstIndex, call.indexCount);
        break;
    }
}

} // namespace engine
