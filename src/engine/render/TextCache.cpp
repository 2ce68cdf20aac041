/*
 * Turns text into white textures, one entry per owning display object. text() and line() ask
 * current() for an entry that still matches; failing that, render() draws the lines into a new
 * texture and replace() stores it, destroying the old one. find() only looks, and endFrame() drops
 * entries whose owner is gone or removed. The textures belong to the cache.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/display/FontLibrary.h"
#include "engine/render/ScaledCopies.h"
#include "engine/system/Console.h"

namespace engine {

TextCache::TextCache(SDL_Renderer* renderer) : _renderer(renderer) {}

TextCache::~TextCache() {
    clear();
}

void TextCache::clear() {
    for (auto& [key, e] : _entries)
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    _entries.clear();
}

TextCache::Entry* TextCache::current(const DisplayObject& owner, uint64_t revision,
                                     const std::string& signature, int pixelSize) {
    auto it = _entries.find(&owner);
    if (it == _entries.end()) return nullptr;
    Entry& e = it->second;
    // A freed object's address may be reused by a new one: the owner must still be the same.
    bool same = !e.owner.expired() && e.owner.lock().get() == &owner;
    // Any difference makes the entry stale, but it stays in the map until replace() overwrites it
    // or endFrame() drops it.
    if (!same || e.revision != revision || e.signature != signature || e.tex.pixelSize != pixelSize)
        return nullptr;
    return &e;
}

TextCache::Entry& TextCache::replace(const DisplayObject& owner, uint64_t revision,
                                     const std::string& signature, TextTexture tex) {
    Entry& e = _entries[&owner];
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    e.owner = owner.weak_from_this();
    e.revision = revision;
    e.signature = signature;
    e.tex = tex;
    return e;
}

const TextTexture* TextCache::text(const TextObject& t, int pixelSize) {
    Entry* e = current(t, t.revision(), "", pixelSize);
    if (!e) {
        // The lines come from the layout the object was measured with, so the texture fits its rectangle.
        float wrap = t.isBitmap() ? 0 : t.wrapWidth();
        auto lines = FontLibrary::instance().layoutLines(t.text(), t.font(), t.fontSize(), wrap);
        int minWidth = 0;
        // Brings the wrap width from font units to pixels, so alignment works across the full wrap
        // box and not just the widest line. A wrap of 200 at font size 20, drawn at 30 pixels,
        // gives 300.
        if (wrap > 0 && t.fontSize() > 0) minWidth = int(std::lround(wrap * float(pixelSize) / t.fontSize()));
        e = &replace(t, t.revision(), "", render(lines, t.font(), pixelSize, t.align(), minWidth));
    }
    return e->tex.texture ? &e->tex : nullptr;
}

const TextTexture* TextCache::line(const DisplayObject& owner, const std::string& line,
                                   const std::string& font, int pixelSize) {
    // The revision is fixed at 0 here, so this string alone detects a changed font or text. The
    // newline keeps the two apart: font "a" with line "bc" differs from "ab" with "c".
    std::string signature = font + '\n' + line;
    Entry* e = current(owner, 0, signature, pixelSize);
    if (!e) e = &replace(owner, 0, signature, render({line}, font, pixelSize, TextAlign::Left, 0));
    return e->tex.texture ? &e->tex : nullptr;
}

const TextTexture* TextCache::find(const DisplayObject* owner) const {
    auto it = _entries.find(owner);
    return it == _entries.end() ? nullptr : &it->second.tex;
}

TextTexture TextCache::render(const std::vector<std::string>& lines, const std::string& fontName,
                              int pixelSize, TextAlign align, int minWidth) {
    ++_renders;
    TextTexture out;
    // Set before any early return, so that an empty result still matches in current(). Blank text
    // or a failed render is then stored and not tried again on every call, until the text, font or
    // size changes.
    out.pixelSize = pixelSize;
    TTF_Font* font = FontLibrary::instance().open(fontName, pixelSize);
    if (!font || !_renderer) return out;

    std::vector<SDL_Surface*> rendered;
    int widest = 0;
    bool any = false;
    for (const auto& l : lines) {
        SDL_Surface* s = nullptr;
        if (!l.empty()) {
            SDL_Surface* raw = TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255});
            if (raw) {
                s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(raw);
            }
        }
        if (s) widest = std::max(widest, s->w), any = true;
        // Empty or failed lines are stored as null to keep the index equal to the line number,
        // which sets the vertical position below.
        rendered.push_back(s);
    }
    // Every line takes one skip of height, blank ones too: three lines at a skip of 20 make a
    // texture 60 high.
    int skip = std::max(1, TTF_FontLineSkip(font));
    int w = std::max(widest, minWidth), h = skip * int(lines.size());
    if (any && w > 0 && h > 0) {
        // Only the coverage is kept: every pixel is white, so no dark fringe shows under a tint.
        std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0x00FFFFFFu);
        for (size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            int x0 = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (w - s->w) / 2 : w - s->w;
            int y0 = int(i) * skip;
            // A line's surface can be taller than the skip; rows past the bottom of the texture
            // are cut off.
            for (int y = 0; y < s->h && y0 + y < h; ++y) {
                const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                    size_t(y) * size_t(s->pitch));
                uint32_t* dst = pixels.data() + size_t(y0 + y) * size_t(w);
                for (int x = 0; x < s->w; ++x) {
                    int dx = x0 + x;
                    if (dx < 0 || dx >= w) continue;
                    // Neighbouring lines may overlap when a surface is taller than the skip.
                    // Keeping the larger alpha stops the transparent rows of one line from erasing
                    // the glyphs of the line above: 0 over 255 stays 255.
                    uint32_t a = std::max(src[x] >> 24, dst[dx] >> 24);
                    dst[dx] = a << 24 | 0x00FFFFFFu;
                }
            }
        }
        out.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (out.texture) {
            SDL_UpdateTexture(out.texture, nullptr, pixels.data(), w * 4);
            SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
            // Size and id are filled in only once a texture exists; otherwise the result keeps a
            // null texture, which text() and line() report as null.
            out.width = w, out.height = h;
            out.id = newTextureId();
        } else {
            Console::warn(std::string("could not make a text texture: ") + SDL_GetError());
        }
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return out;
}

void TextCache::endFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // Ownership is checked through the weak pointer, never the map key, which may point at a
        // freed object. The lock also keeps the owner alive while isRemoved() is asked.
        auto owner = it->second.owner.lock();
        if (!owner || owner->isRemoved()) {
            if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
