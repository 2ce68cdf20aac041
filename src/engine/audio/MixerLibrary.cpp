/*
 * Loads the SDL2_mixer shared object at run time and fills a table of function pointers from it.
 * load() stores the table in one function-local static once every symbol is found, and later calls
 * to load() or loaded() return a pointer to that same table. A failed load stores nothing, so the
 * next call tries again from the start.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace engine {

namespace {
constexpr const char* LIBRARY = "libSDL2_mixer-2.0.so.0";

std::optional<MixerLibrary>& library() {
    static std::optional<MixerLibrary> lib;
    return lib;
}

// F is deduced from the table's field, so the cast gives dlsym's untyped address the signature
// declared in SDL_mixer.h. Only the first missing name reaches error, as later ones find it
// filled.
template <typename F> bool find(void* handle, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out && error.empty()) error = std::string(LIBRARY) + " has no " + name;
    return out != nullptr;
}
} // namespace

const MixerLibrary* MixerLibrary::loaded() {
    return library() ? &*library() : nullptr;
}

const MixerLibrary* MixerLibrary::load(std::string& error) {
    if (library()) return &*library();
    // RTLD_NOW makes unresolved symbols fail here, where it can be reported, instead of at a first
    // call later.
    void* handle = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror() may return null, which must not be turned into a std::string.
        const char* why = dlerror();
        error = why ? why : std::string("cannot load ") + LIBRARY;
        return nullptr;
    }
    MixerLibrary lib{};
    // find() writes only into an empty error, so text from an earlier failure has to go first.
    error.clear();
    bool ok = true;
    ok &= find(handle, "Mix_Init", lib.Init, error);
    ok &= find(handle, "Mix_Quit", lib.Quit, error);
    ok &= find(handle, "Mix_OpenAudio", lib.OpenAudio, error);
    ok &= find(handle, "Mix_CloseAudio", lib.CloseAudio, error);
    ok &= find(handle, "Mix_AllocateChannels", lib.AllocateChannels, error);
    ok &= find(handle, "Mix_ChannelFinished", lib.ChannelFinished, error);
    ok &= find(handle, "Mix_HookMusicFinished", lib.HookMusicFinished, error);
    ok &= find(handle, "Mix_LoadWAV", lib.LoadWAV, error);
    ok &= find(handle, "Mix_LoadMUS", lib.LoadMUS, error);
    ok &= find(handle, "Mix_FreeChunk", lib.FreeChunk, error);
    ok &= find(handle, "Mix_FreeMusic", lib.FreeMusic, error);
    ok &= find(handle, "Mix_PlayChannel", lib.PlayChannel, error);
    ok &= find(handle, "Mix_FadeInChannel", lib.FadeInChannel, error);
    ok &= find(handle, "Mix_PlayMusic", lib.PlayMusic, error);
    ok &= find(handle, "Mix_FadeInMusic", lib.FadeInMusic, error);
    ok &= find(handle, "Mix_HaltChannel", lib.HaltChannel, error);
    ok &= find(handle, "Mix_HaltMusic", lib.HaltMusic, error);
    ok &= find(handle, "Mix_RewindMusic", lib.RewindMusic, error);
    ok &= find(handle, "Mix_Playing", lib.Playing, error);
    ok &= find(handle, "Mix_PlayingMusic", lib.PlayingMusic, error);
    ok &= find(handle, "Mix_GetChunk", lib.GetChunk, error);
    ok &= find(handle, "Mix_Volume", lib.Volume, error);
    ok &= find(handle, "Mix_VolumeMusic", lib.VolumeMusic, error);
    if (!ok) {
        // Closing is fine only because the local table is dropped too; on success the handle stays
        // open, since the stored pointers lead into it.
        dlclose(handle);
        return nullptr;
    }
    library() = lib;
    return &*library();
}

} // namespace engine
