/*
 * Frees a kept texture and gives its pixels back to the budget; an empty reference is merely
 * reset.
 */
#include "engine/render/KeptTextures.h"

namespace engine {

void KeptTextures::release(TextureRef& t) {
    if (t.texture) {
        _pixels -= int64_t(t.width) * t.height;
        SDL_DestroyTexture(t.texture);
    }
    t = TextureRef{};
}

} // namespace engine
