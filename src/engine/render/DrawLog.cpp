#include "engine/render/DrawLog.h"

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
                          const std::vector<int>& indices) {
    Call call;
    call.texture = texture;
    if (texture) SDL_GetTextureBlendMode(texture, &call.blend);
    call.firstVertex = int(_vertices.size());
    call.vertexCount = int(vertices.size());
    call.firstIndex = int(_indices.size());
    call.indexCount = int(indices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    _calls.push_back(call);
    ++_geometry;
}

void DrawLog::replay(SDL_Renderer* renderer) const {
    for (const Call& call : _calls) {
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
            if (call.texture) SDL_SetTextureBlendMode(call.texture, call.blend);
            SDL_RenderGeometry(renderer, call.texture, _vertices.data() + call.firstVertex, call.vertexCount,
                               _indices.data() + call.firstIndex, call.indexCount);
            break;
        }
    }
}

} // namespace engine
