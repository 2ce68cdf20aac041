#pragma once
#include <SDL_render.h>

namespace engine {

// Draws into a texture for as long as it lives; then the renderer's target, draw blend mode and
// draw colour are as they were before.
class TargetScope {
public:
    TargetScope(SDL_Renderer* renderer, SDL_Texture* target);
    ~TargetScope();
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

    bool ok() const { return _ok; }
    // Draws into another texture from now on.
    bool retarget(SDL_Texture* target);

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _before;
    SDL_BlendMode _blend = SDL_BLENDMODE_BLEND;
    Uint8 _r = 0, _g = 0, _b = 0, _a = 0;
    bool _ok = false;
};

} // namespace engine
