/*
 * Switches a renderer to a texture and back, flushing queued draws before each switch so they land
 * in the target they were meant for.
 */
#include "engine/render/TargetScope.h"

namespace engine {

TargetScope::TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
    : _renderer(renderer), _before(SDL_GetRenderTarget(renderer)) {
    // Saved whether or not the switch succeeds, since the destructor restores without checking.
    SDL_GetRenderDrawBlendMode(_renderer, &_blend);
    SDL_GetRenderDrawColor(_renderer, &_r, &_g, &_b, &_a);
    _ok = retarget(target);
}

TargetScope::~TargetScope() {
    SDL_RenderFlush(_renderer);
    SDL_SetRenderTarget(_renderer, _before);
    SDL_SetRenderDrawBlendMode(_renderer, _blend);
    SDL_SetRenderDrawColor(_renderer, _r, _g, _b, _a);
}

bool TargetScope::retarget(SDL_Texture* target) {
    SDL_RenderFlush(_renderer);
    return SDL_SetRenderTarget(_renderer, target) == 0;
}

} // namespace engine
