/*
 * Turns one catalogue entry into PNG bytes. makePng checks the size, makes a canvas, lets paint
 * draw on it and hands the surface to encodePng. paint chooses the route: a scene for a
 * background, icon art when the rule names icons, otherwise shapes and text picked by kind. Varied
 * colours and scene layouts come from hashes of names, so the same input gives the same picture on
 * each run. Rendered icons and opened fonts stay cached in the maker between calls; fontMutex
 * guards the font work but not the icon cache, so a maker serves one thread at a time.
 */
#include "PictureMaker.h"

#include "game/base/UIData.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace assetgen {

using game::AssetEntry;
using game::AssetKind;
using Colour = Canvas::Colour;

namespace {

// SDL_ttf shares one FreeType library between all fonts, so its calls take turns.
std::mutex fontMutex;

const Colour BLACK{0, 0, 0, 255};
const Colour WHITE{255, 255, 255, 255};

// 32-bit FNV-1a. Unsigned overflow wraps, so a name hashes to the same value on every platform; a
// change here recolours the name-coloured placeholders and reshuffles the scenes.
std::uint32_t hashOf(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// Hue is in degrees and wraps at 360; sat and val run from 0 to 1. The hue picks one of six
// sectors, c is the strongest channel and x the middle one. For hsv(120, 1, 1), hp is 2 and x is
// 0, which gives pure green.
Colour hsv(float hue, float sat, float val) {
    float c = val * sat, hp = std::fmod(hue, 360.f) / 60.f, x = c * (1 - std::abs(std::fmod(hp, 2.f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1)
        r = c, g = x;
    else if (hp < 2)
        r = x, g = c;
    else if (hp < 3)
        g = c, b = x;
    else if (hp < 4)
        g = x, b = c;
    else if (hp < 5)
        r = x, b = c;
    else
        r = c, b = x;
    float m = val - c;
    auto byte = [&](float v) { return static_cast<std::uint8_t>(std::lround((v + m) * 255)); };
    return {byte(r), byte(g), byte(b), 255};
}

// A distinct, muted colour for each name, so neighbouring placeholders tell apart.
Colour colourOfName(const std::string& name) {
    return hsv(float(hashOf(name) % 360), 0.45f, 0.62f);
}

// The game's own rarity colours as far as its table goes; the rarities above it (recipes with a
// quality and a suffix) take red, teal and gold.
Colour rarityColour(int rarity) {
    constexpr int GAME = game::UIData::RARITY_COUNT;
    if (rarity <= GAME) {
        engine::Color c = game::uiData.rarityIconColor(std::max(rarity, 1) - 1);
        auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
        };
        return {byte(c.r), byte(c.g), byte(c.b), 255};
    }
    static const Colour ABOVE[] = {{210, 50, 50}, {40, 190, 200}, {235, 200, 60}};
    constexpr int N = sizeof(ABOVE) / sizeof(ABOVE[0]);
    // The first rarity above the game's table gets index 0, and min holds everything past the
    // third at gold.
    return ABOVE[std::min(rarity - GAME, N) - 1];
}

Colour kindColour(const AssetEntry& e) {
    // Words in the name that say what colour the real picture has.
    static const std::pair<const char*, Colour> WORDS[] = {
        {"Red", {185, 50, 50}},      {" R.png", {185, 50, 50}},   {"Cancel", {185, 50, 50}},
        {" G.png", {60, 150, 70}},   {"_G.png", {60, 150, 70}},   {"Ready.png", {60, 150, 70}},
        {"Confirm", {60, 150, 70}},  {"Exp_Fill", {60, 150, 70}}, {" Y.png", {205, 170, 40}},
        {"Silver", {165, 170, 180}}, {"Coin", {215, 170, 40}},    {"Key", {175, 115, 55}},
        {"Exclaim", {230, 125, 25}}, {"Black", {20, 20, 20}},     {"Select", {60, 90, 190}}};
    // Only these kinds look at the words. The first row that matches anywhere in the path wins, so
    // a path with both Silver and Key comes out silver; moving a row can change colours.
    switch (e.kind) {
    case AssetKind::Panel:
    case AssetKind::Frame:
    case AssetKind::Icon:
    case AssetKind::Button:
    case AssetKind::ButtonPressed:
        for (const auto& [word, colour] : WORDS)
            if (e.path.find(word) != std::string::npos) return colour;
        break;
    default:
        break;
    }
    switch (e.kind) {
    case AssetKind::Panel:
        return {45, 55, 80};
    case AssetKind::Frame:
        return {215, 185, 95};
    case AssetKind::Icon:
        return {40, 130, 150};
    case AssetKind::Mark:
        return WHITE;
    case AssetKind::Button:
    case AssetKind::ButtonPressed:
        return {55, 105, 170};
    case AssetKind::RarityFrame:
    case AssetKind::Card:
        return rarityColour(e.rarity);
    case AssetKind::Effect:
        return {255, 235, 160};
    default:
        return colourOfName(e.path);
    }
}

// "Iron Ore" -> "IO", "Sword" -> "Sw"; short labels stay as they are.
std::string initialsOf(const std::string& label) {
    if (label.size() <= 3) return label;
    std::string out;
    bool start = true;
    for (char c : label) {
        if (c == ' ' || c == '_' || c == '-') {
            start = true;
        } else if (start && std::isalnum(static_cast<unsigned char>(c))) {
            out += c;
            start = false;
        }
    }
    // A single word leaves one initial, so its second byte is added; the early return guarantees
    // at least four bytes here. A label without letters or digits ends up empty, and text then
    // draws nothing.
    if (out.size() == 1) out += label[1];
    return out.substr(0, 3);
}

// Collects the bytes IMG_SavePNG_RW writes.
struct MemorySink {
    std::vector<unsigned char>* bytes;
    size_t position = 0;
};

// Gives SDL_image an output stream that grows a vector in place of a file. The stream points at
// sink, a local, so it must be closed before this function returns.
std::vector<unsigned char> encodePng(SDL_Surface* surface) {
    std::vector<unsigned char> bytes;
    MemorySink sink{&bytes};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) throw std::runtime_error("out of memory");
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return Sint64(static_cast<MemorySink*>(ctx->hidden.unknown.data1)->bytes->size());
    };
    // Seeking past the end leaves the vector alone; the next write grows it and the gap is filled
    // with zeros. A position before the start is refused.
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        auto* s = static_cast<MemorySink*>(ctx->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? Sint64(s->position)
                                              : Sint64(s->bytes->size());
        if (base + offset < 0) return -1;
        s->position = size_t(base + offset);
        return Sint64(s->position);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // Overwrites at the current position and grows the vector only for what reaches past its end,
    // so a seek back to patch earlier bytes works. The result counts objects, not bytes, as SDL2
    // expects.
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto* s = static_cast<MemorySink*>(ctx->hidden.unknown.data1);
        size_t n = size * count;
        if (s->bytes->size() < s->position + n) s->bytes->resize(s->position + n);
        std::memcpy(s->bytes->data() + s->position, data, n);
        s->position += n;
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The 1 passes ownership of the stream: SDL_image closes it and the close callback above frees
    // it, so freeing it again here would be a double free.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0)
        throw std::runtime_error(std::string("cannot encode PNG: ") + IMG_GetError());
    return bytes;
}

// Code points of a UTF-8 string; invalid bytes come back as they are.
std::vector<Uint32> codePoints(const std::string& s) {
    std::vector<Uint32> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length n, and 0x7f >> n masks off its marker bits. For
        // C3 A9, n is 2, C3 & 1F is 3, and 3 << 6 joined with 29 gives E9.
        int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        Uint32 cp = n == 1 ? c : c & (0x7f >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(cp);
        i += n;
    }
    return out;
}

} // namespace

// TTF_Init must have run before. Size 24 is opened at once so that a bad font file fails here and
// not in the middle of a run; the font stays cached.
PictureMaker::PictureMaker(const std::string& fontFile, const ArtMap& art) : _fontFile(fontFile), _art(art) {
    std::lock_guard<std::mutex> lock(fontMutex);
    if (!font(24)) throw std::runtime_error("cannot open the font " + fontFile + ": " + TTF_GetError());
}

PictureMaker::~PictureMaker() {
    std::lock_guard<std::mutex> lock(fontMutex);
    // font caches failed sizes as null, hence the check. Closing a font touches the shared
    // library, so the lock is needed, and TTF_Quit may only come after the last maker is gone.
    for (auto& [size, f] : _fonts)
        if (f) TTF_CloseFont(f);
    for (auto& [key, surface] : _icons)
        SDL_FreeSurface(surface);
}

SDL_Surface* PictureMaker::icon(const std::string& name, int size) {
    size = std::max(4, size);
    auto key = std::make_pair(name, size);
    if (auto it = _icons.find(key); it != _icons.end()) return it->second;
    const std::string& svg = _art.svg(name);
    // The sized SVG loader does not close its source, so the stream is closed here.
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!source) throw std::runtime_error("cannot read the icon " + name + ": " + SDL_GetError());
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(source, size, size);
    SDL_RWclose(source);
    if (!loaded) throw std::runtime_error("cannot draw the icon " + name + ": " + IMG_GetError());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) throw std::runtime_error("cannot convert the icon " + name + ": " + SDL_GetError());
    // The cache owns the surface until the destructor frees it; callers borrow the pointer and
    // must not free it. Failures throw before this line, so a failed icon is tried again next
    // time.
    _icons.emplace(key, argb);
    return argb;
}

void PictureMaker::drawIcon(Canvas& canvas, const std::string& name, float cx, float cy, float size,
                            Colour colour, bool rimmed) {
    SDL_Surface* s = icon(name, static_cast<int>(std::lround(size)));
    int x = static_cast<int>(std::lround(cx - s->w / 2.f)),
        y = static_cast<int>(std::lround(cy - s->h / 2.f));
    if (rimmed) { // a drop shadow lifts it off any ground
        int d = std::max(1, s->w / 40);
        canvas.draw(s, x + d, y + d, BLACK.withAlpha(0.55f));
    }
    canvas.draw(s, x, y, colour);
}

// Callers hold fontMutex.
TTF_Font* PictureMaker::font(int size) {
    auto it = _fonts.find(size);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(_fontFile.c_str(), size);
    // A null result is cached too, so a size that fails is not opened again for each text.
    _fonts.emplace(size, f);
    return f;
}

bool PictureMaker::hasGlyphs(TTF_Font* f, const std::string& s) const {
    for (Uint32 cp : codePoints(s))
        if (!TTF_GlyphIsProvided32(f, cp)) return false;
    return true;
}

void PictureMaker::text(Canvas& canvas, const std::string& content, float x, float y, float w, float h,
                        Colour colour, Style style) {
    if (content.empty() || h < 6 || w < 6) return;
    // Sizes step by two so one opened font serves many pictures.
    int size = std::max(6, static_cast<int>(h / 1.2f) & ~1);
    // A box 40 high starts at size 32 (40 / 1.2 is 33, made even). The rendered surface owns its
    // pixels, so only the font calls in the next block need the lock; conversion and drawing run
    // without it.
    SDL_Surface* rendered = nullptr;
    {
        std::lock_guard<std::mutex> lock(fontMutex);
        TTF_Font* f = font(size);
        if (!f) return;
        const std::string shown = hasGlyphs(f, content) ? content : std::string(1, '?');
        int tw = 0, th = 0;
        // Measures, then shrinks in proportion: size 32 that comes out 150 wide in a box of 100
        // goes to 20 (21.3, made even). Stepping down by at least 2 makes the loop end. At 6 it
        // stops, so very long text may overrun the box.
        for (;;) {
            f = font(size);
            if (!f || TTF_SizeUTF8(f, shown.c_str(), &tw, &th) != 0) return;
            if (tw <= w || size <= 6) break;
            size = std::max(6, std::min(size - 2, static_cast<int>(size * w / tw) & ~1));
        }
        rendered = TTF_RenderUTF8_Blended(f, shown.c_str(), {255, 255, 255, 255});
    }
    if (!rendered) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return;
    int px = static_cast<int>(x + (w - argb->w) / 2), py = static_cast<int>(y + (h - argb->h) / 2);
    // Never below 1: the outline loops step by d, and a step of 0 would not end.
    int d = std::max(1, size / 16);
    if (style == Style::Outline) {
        for (int dy = -d; dy <= d; dy += d)
            for (int dx = -d; dx <= d; dx += d)
                if (dx || dy) canvas.draw(argb, px + dx, py + dy, BLACK.withAlpha(0.8f));
    } else {
        canvas.draw(argb, px + d, py + d, BLACK.withAlpha(0.6f));
    }
    canvas.draw(argb, px, py, colour);
    SDL_FreeSurface(argb);
}

// Head and body are each a dark ellipse under a lighter one 2 pixels smaller, which leaves an
// outline. In a box 100 by 100 the body spans 46 to 90 down and the head 15 to 49, so the head,
// drawn last, overlaps the shoulders.
void PictureMaker::figure(Canvas& canvas, float x, float y, float w, float h, Colour colour) {
    float s = std::min(w, h);
    Colour edge = colour.scaled(0.5f);
    float headR = s * 0.17f, headY = y + h * 0.32f, cx = x + w / 2;
    canvas.fillEllipse(cx, y + h * 0.68f, w * 0.34f, h * 0.22f, edge);
    canvas.fillEllipse(cx, y + h * 0.68f, w * 0.34f - 2, h * 0.22f - 2, colour);
    canvas.fillEllipse(cx, headY, headR, headR, edge);
    canvas.fillEllipse(cx, headY, headR - 2, headR - 2, colour.scaled(1.15f));
}

// The body is o smaller than the canvas. At rest it sits top left with its shadow showing by o;
// pressed, it moves into the shadow's place and no shadow is drawn. For 200 by 80, o is 3 and the
// body 197 by 77.
void PictureMaker::paintButton(Canvas& canvas, const AssetEntry& e, bool pressed) {
    float w = float(canvas.width()), h = float(canvas.height()), s = std::min(w, h);
    float o = std::max(2.f, std::round(s * 0.04f));
    float x = pressed ? o : 0, y = pressed ? o : 0, bw = w - o, bh = h - o;
    Colour base = kindColour(e).scaled(pressed ? 0.6f : 1.f);
    float radius = e.width == e.height ? bw / 2 : bh * 0.3f;
    if (!pressed) canvas.fillRoundRect(o, o, bw, bh, radius, BLACK.withAlpha(0.35f)); // drop shadow
    canvas.fillRoundRect(x, y, bw, bh, radius, base.scaled(0.55f));
    float rim = std::max(2.f, s * 0.05f);
    canvas.fillRoundRect(x + rim, y + rim, bw - 2 * rim, bh - 2 * rim, radius - rim, base);
    Colour shine = WHITE.withAlpha(pressed ? 0.08f : 0.22f);
    if (e.width == e.height) // a round button shines in an oval, which stays inside it
        canvas.fillEllipse(x + bw / 2, y + bh * 0.32f, bw * 0.32f, bh * 0.17f, shine);
    else
        canvas.fillRoundRect(x + rim, y + rim, bw - 2 * rim, (bh - 2 * rim) * 0.45f, radius - rim, shine);
    text(canvas, e.label, x + bw * 0.14f, y + bh * 0.2f, bw * 0.72f, bh * 0.6f,
         pressed ? WHITE.scaled(0.75f) : WHITE);
}

void PictureMaker::paintPortrait(Canvas& canvas, const AssetEntry& e, bool pressed) {
    float w = float(canvas.width()), h = float(canvas.height()), s = std::min(w, h);
    float o = pressed ? std::max(2.f, std::round(s * 0.03f)) : 0;
    float bw = w - (pressed ? o : 0), bh = h - (pressed ? o : 0);
    // The hue comes from the label and not the path, so entries with the same label match whether
    // pressed or not.
    Colour base = colourOfName(e.label).scaled(pressed ? 0.45f : 0.75f);
    float radius = s * 0.08f, rim = std::max(3.f, s * 0.045f);
    canvas.fillRoundRect(o, o, bw, bh, radius, Colour{200, 165, 80}.scaled(pressed ? 0.6f : 1.f));
    canvas.fillRoundRect(o + rim, o + rim, bw - 2 * rim, bh - 2 * rim, radius - rim, base);
    figure(canvas, o + rim, o + rim + bh * 0.04f, bw - 2 * rim, bh * 0.72f, base.scaled(1.6f));
    float band = std::max(12.f, bh * 0.14f);
    canvas.fillRoundRect(o + rim, o + bh - rim - band, bw - 2 * rim, band, 0, BLACK.withAlpha(0.55f));
    text(canvas, e.label, o + rim * 2, o + bh - rim - band, bw - 4 * rim, band, WHITE);
}

void PictureMaker::paintSheet(Canvas& canvas, const AssetEntry& e) {
    // Frames run row by row. With frames 256 square on a sheet 512 wide there are 2 columns, so
    // frame 3 lands at (256, 256). The inner max prevents division by a zero frameWidth, the outer
    // one a modulo by zero below.
    int columns = std::max(1, e.width / std::max(1, e.frameWidth));
    Colour base = colourOfName(e.label);
    for (int i = 0; i < e.frames; ++i) {
        float fx = float(i % columns * e.frameWidth), fy = float(i / columns * e.frameHeight);
        float fw = float(e.frameWidth), fh = float(e.frameHeight);
        canvas.strokeRoundRect(fx + 1, fy + 1, fw - 2, fh - 2, 8, 2, WHITE.withAlpha(0.35f));
        // Each frame leans a different way, so a switch of frame shows.
        float lean = (i % 4 == 1 ? 0.08f : i % 4 == 2 ? -0.08f : 0.f) * fw;
        if (i % 4 == 3) canvas.glow(fx + fw / 2, fy + fh * 0.45f, fw * 0.45f, Colour{255, 240, 170, 200});
        figure(canvas, fx + fw * 0.15f + lean, fy + fh * 0.12f, fw * 0.7f, fh * 0.7f, base);
        text(canvas, std::to_string(i + 1), fx + fw * 0.04f, fy + fh * 0.03f, fw * 0.3f, fh * 0.26f, WHITE,
             Style::Outline);
        text(canvas, e.label, fx + fw * 0.05f, fy + fh * 0.84f, fw * 0.9f, fh * 0.13f, WHITE, Style::Outline);
    }
}

// Paints from back to front, each layer covering what lies behind it, so the layers must be listed
// from far to near. Each layer needs a count above zero and at least one icon, since both divide
// below.
void PictureMaker::paintScene(Canvas& canvas, const AssetEntry& e, const ArtMap::Scene& scene) {
    float w = float(canvas.width()), h = float(canvas.height());
    canvas.verticalGradient(scene.top, scene.bottom);
    canvas.glow(w * 0.78f, h * 0.2f, h * 0.28f, WHITE.withAlpha(0.55f)); // the sun behind the haze
    // Far rolling hills in the sky's own colour, darker, so every scene has a horizon.
    Colour hills = scene.top.mixed(scene.bottom, 0.55f);
    canvas.fillEllipse(w * 0.2f, h * 0.78f, w * 0.45f, h * 0.32f, hills);
    canvas.fillEllipse(w * 0.75f, h * 0.8f, w * 0.5f, h * 0.28f, hills.scaled(0.92f));
    // Seeded by the path: two backgrounds with the same scene differ, yet each comes out the same
    // on every run.
    std::uint32_t seed = hashOf(e.path);
    // A linear congruential step. The upper 24 bits are used, as the low ones repeat soon, and 24
    // bits fit a float exactly, so the result is at least 0 and never reaches 1. Adding or moving
    // a call changes the values after it.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (size_t l = 0; l < scene.layers.size(); ++l) {
        const auto& layer = scene.layers[l];
        float size = layer.size * h, step = w / float(layer.count);
        // The loop includes count so that the row reaches both edges. With w 800 and count 4, step
        // is 200: icon 0 centres within 50 pixels of the left edge, icon 4 within 50 of the right.
        for (int i = 0; i <= layer.count; ++i) {
            const std::string& name = layer.icons[size_t(i) % layer.icons.size()];
            float s = size * (0.8f + 0.4f * next());
            float cx = step * (float(i) + 0.5f * next() - 0.25f), feet = layer.y * h;
            // Lifting the centre by half the size makes icons of different heights stand on one
            // line. They get no shadow, so they merge with the ground of the same colour drawn
            // next.
            drawIcon(canvas, name, cx, feet - s / 2, s, layer.colour, false);
        }
        // The ground the layer stands on, up to its feet.
        canvas.fillRoundRect(-w * 0.1f, layer.y * h - size * 0.06f, w * 1.2f, h, size * 0.06f, layer.colour);
    }
}

void PictureMaker::paintFigureSheet(Canvas& canvas, const AssetEntry& e, const ArtMap::Art& art) {
    int columns = std::max(1, e.width / std::max(1, e.frameWidth));
    const std::string& name = art.icons.front();
    for (int i = 0; i < e.frames; ++i) {
        float fw = float(e.frameWidth), fh = float(e.frameHeight);
        float cx = float(i % columns * e.frameWidth) + fw / 2,
              cy = float(i / columns * e.frameHeight) + fh / 2;
        float size = std::min(fw, fh) * 0.78f;
        Colour colour = art.colour;
        // Frames in the order the battle names them: Idle, Attack (a lunge), Recoil (knocked back, hit
        // red), Skill (a flash); a hand sheet: Up, Down.
        switch (i % 4) {
        case 1:
            cx += fw * 0.1f, cy -= fh * 0.03f;
            // A two-frame sheet takes back the sideways lunge and ends up 5 percent of the frame
            // height lower (3 up, 8 down).
            if (e.frames == 2) cy += fh * 0.08f, cx -= fw * 0.1f; // the hand presses down
            break;
        case 2:
            cx -= fw * 0.08f, cy += fh * 0.02f, size *= 0.94f;
            colour = colour.mixed(Colour{230, 60, 50, 255}, 0.55f);
            break;
        case 3:
            canvas.glow(cx, cy, fw * 0.48f, Colour{255, 240, 170, 220});
            colour = colour.mixed(WHITE, 0.5f);
            break;
        default:
            break;
        }
        canvas.fillEllipse(cx, cy + size * 0.46f, size * 0.34f, size * 0.07f, BLACK.withAlpha(0.3f));
        drawIcon(canvas, name, cx, cy, size, colour);
    }
}

// Draws the entries whose rule names icons; paint makes sure there is at least one, which front
// needs. The first icon is the subject, and a second one is used only in the default case, as a
// badge.
void PictureMaker::paintArt(Canvas& canvas, const AssetEntry& e, const ArtMap::Art& art) {
    float w = float(canvas.width()), h = float(canvas.height()), s = std::min(w, h);
    const std::string& name = art.icons.front();
    switch (e.kind) {
    case AssetKind::Icon: {
        Colour ground = art.ground.value_or(art.colour.scaled(0.45f));
        float r = s / 2 - 1;
        canvas.fillEllipse(w / 2, h / 2, r, r, ground.scaled(0.5f));
        canvas.fillEllipse(w / 2, h / 2, r * 0.9f, r * 0.9f, ground);
        canvas.fillEllipse(w / 2, h / 2 - r * 0.35f, r * 0.62f, r * 0.4f, WHITE.withAlpha(0.12f));
        drawIcon(canvas, name, w / 2, h / 2, r * 1.2f, art.colour);
        break;
    }
    case AssetKind::Button:
    case AssetKind::ButtonPressed: {
        // The label is blanked on a copy so that paintButton draws only the body and the icon
        // takes the text's place; the path stays, as the colour may come from it.
        AssetEntry bare = e;
        bare.label.clear();
        bool pressed = e.kind == AssetKind::ButtonPressed;
        paintButton(canvas, bare, pressed);
        // Must match the o in paintButton, or the icon would not move with the body. The body is
        // about 4 percent of s smaller than the canvas, so its centre lies 2 percent up and left:
        // with s 100 the offset is -2 at rest and +2 pressed.
        float o = pressed ? std::max(2.f, std::round(s * 0.04f)) : 0;
        drawIcon(canvas, name, w / 2 - s * 0.02f + o, h / 2 - s * 0.02f + o, s * 0.58f,
                 pressed ? art.colour.scaled(0.75f) : art.colour);
        break;
    }
    case AssetKind::Portrait:
    case AssetKind::PortraitPressed: {
        bool pressed = e.kind == AssetKind::PortraitPressed;
        float o = pressed ? std::max(2.f, std::round(s * 0.03f)) : 0;
        float bw = w - o, bh = h - o, rim = std::max(3.f, s * 0.045f);
        Colour base = art.colour.scaled(0.35f);
        canvas.fillRoundRect(o, o, bw, bh, s * 0.08f, Colour{200, 165, 80}.scaled(pressed ? 0.6f : 1.f));
        canvas.fillRoundRect(o + rim, o + rim, bw - 2 * rim, bh - 2 * rim, s * 0.08f - rim,
                             base.scaled(pressed ? 0.6f : 1.f));
        canvas.glow(o + bw / 2, o + bh * 0.42f, std::min(bw, bh) * 0.45f, art.colour.withAlpha(0.35f));
        float size = std::min(bw - 2 * rim, bh * 0.7f) * 0.85f;
        drawIcon(canvas, name, o + bw / 2, o + bh * 0.44f, size, art.colour.scaled(pressed ? 0.6f : 1.f));
        // On a tall, narrow portrait the width sets the band: a body 100 by 300 gives 22 and not
        // 42.
        float band = std::max(12.f, std::min(bh * 0.14f, bw * 0.22f));
        canvas.fillRoundRect(o + rim, o + bh - rim - band, bw - 2 * rim, band, 0, BLACK.withAlpha(0.55f));
        text(canvas, e.label, o + rim * 2, o + bh - rim - band, bw - 4 * rim, band,
             pressed ? WHITE.scaled(0.75f) : WHITE);
        break;
    }
    case AssetKind::Character:
        if (e.path.find("_over") != std::string::npos)
            canvas.glow(w / 2, h / 2, s / 2, Colour{255, 230, 150, 200});
        canvas.fillEllipse(w / 2, h * 0.9f, w * 0.3f, h * 0.05f, BLACK.withAlpha(0.3f));
        drawIcon(canvas, name, w / 2, h / 2, s * 0.84f, art.colour);
        break;
    case AssetKind::SpriteSheet:
        paintFigureSheet(canvas, e, art);
        break;
    case AssetKind::Effect: {
        Colour ground = art.ground.value_or(art.colour);
        canvas.glow(w / 2, h / 2, s / 2, ground.scaled(1.6f).withAlpha(0.9f));
        drawIcon(canvas, name, w / 2, h / 2, s * 0.62f, art.colour);
        break;
    }
    default: { // an item: the screens lay it on its rarity frame, so it stands on nothing
        if (art.ground)
            canvas.fillRoundRect(w * 0.04f, h * 0.04f, w * 0.92f, h * 0.92f, s * 0.16f, *art.ground);
        drawIcon(canvas, name, w / 2, h / 2, s * 0.8f, art.colour);
        if (art.icons.size() > 1) {
            canvas.fillEllipse(w * 0.72f, h * 0.72f, s * 0.24f, s * 0.24f, BLACK.withAlpha(0.7f));
            drawIcon(canvas, art.icons[1], w * 0.72f, h * 0.72f, s * 0.36f, WHITE);
        }
        break;
    }
    }
}

// Tries scene, varied colour, icons and shapes in that order, and the first that fits ends the
// call. The rule may be null. A scene counts only for a Background; another kind with such a rule
// goes on to the next test.
void PictureMaker::paint(Canvas& canvas, const AssetEntry& e, const ArtMap::Art* art) {
    if (art && !art->scene.empty() && e.kind == AssetKind::Background)
        return paintScene(canvas, e, _art.scene(art->scene));
    if (art && art->vary) {
        // Works on a copy, as the rule belongs to the caller. Clearing vary is what ends the
        // recursion: the second call skips this block and goes on with the rule's colour mixed
        // with one hashed from the label.
        ArtMap::Art own = *art;
        own.colour = own.colour.mixed(hsv(float(hashOf(e.label) % 360), 0.55f, 0.95f), 0.5f);
        own.vary = false;
        return paint(canvas, e, &own);
    }
    if (art && !art->icons.empty()) return paintArt(canvas, e, *art);
    float w = float(canvas.width()), h = float(canvas.height()), s = std::min(w, h);
    // A drawn shape stands on the ground its rule names, else on the colour of its kind.
    Colour base = art && art->ground ? *art->ground : kindColour(e);
    switch (e.kind) {
    case AssetKind::Panel: {
        // Both measures are capped so that large panels keep slim edges: a shorter side of 100
        // gives radius 15 and rim 5, while 400 gives 28 and 6.
        float radius = std::min(s * 0.15f, 28.f), rim = std::max(1.f, std::min(s * 0.05f, 6.f));
        canvas.fillRoundRect(0, 0, w, h, radius, base.scaled(1.8f));
        canvas.fillRoundRect(rim, rim, w - 2 * rim, h - 2 * rim, radius - rim, base.withAlpha(0.92f));
        // A bevel: a light line along the inside of the rim.
        canvas.strokeRoundRect(rim, rim, w - 2 * rim, h - 2 * rim, radius - rim, std::max(1.f, rim / 2),
                               WHITE.withAlpha(0.12f));
        // Screens write their own titles on panels; a one-sign label (a tab's "!") is its picture.
        if (e.label.size() == 1) text(canvas, e.label, w * 0.2f, h * 0.3f, w * 0.6f, h * 0.4f, WHITE);
        break;
    }
    case AssetKind::Frame: {
        float rim = std::max(3.f, s * 0.07f);
        canvas.strokeRoundRect(0, 0, w, h, s * 0.12f, rim, base);
        canvas.strokeRoundRect(rim, rim, w - 2 * rim, h - 2 * rim, s * 0.12f - rim, 1.5f, base.scaled(0.5f));
        break;
    }
    case AssetKind::Icon: {
        float r = s / 2 - 1;
        canvas.fillEllipse(w / 2, h / 2, r, r, base.scaled(0.55f));
        canvas.fillEllipse(w / 2, h / 2, r * 0.9f, r * 0.9f, base);
        canvas.fillEllipse(w / 2, h / 2 - r * 0.3f, r * 0.6f, r * 0.45f, WHITE.withAlpha(0.15f));
        text(canvas, e.label, w / 2 - r * 0.7f, h / 2 - r * 0.5f, r * 1.4f, r, WHITE);
        break;
    }
    case AssetKind::Mark:
        text(canvas, e.label, w * 0.05f, h * 0.1f, w * 0.9f, h * 0.8f, WHITE, Style::Outline);
        break;
    case AssetKind::Button:
        paintButton(canvas, e, false);
        break;
    case AssetKind::ButtonPressed:
        paintButton(canvas, e, true);
        break;
    case AssetKind::RarityFrame: {
        // A shorter side of 100 gives rim 8 and radius 12. The inner radius is the outer one less
        // the rim, 4 here, so both curves share a centre and the rim keeps its width round the
        // corner.
        float radius = s * 0.12f, rim = s * 0.08f;
        canvas.fillRoundRect(0, 0, w, h, radius, base);
        canvas.fillRoundRect(rim, rim, w - 2 * rim, h - 2 * rim, radius - rim,
                             base.scaled(0.35f).withAlpha(0.9f));
        canvas.strokeRoundRect(rim, rim, w - 2 * rim, h - 2 * rim, radius - rim, 2, base.scaled(1.4f));
        break;
    }
    case AssetKind::Card: {
        float rim = std::max(4.f, s * 0.025f);
        canvas.fillRoundRect(0, 0, w, h, 24, base);
        canvas.fillRoundRect(rim, rim, w - 2 * rim, h - 2 * rim, 24 - rim,
                             base.scaled(0.3f).withAlpha(0.94f));
        break;
    }
    case AssetKind::Background: {
        canvas.verticalGradient(base.scaled(1.25f), base.scaled(0.45f));
        // Both centres lie below the bottom edge, so only the tops show, as hills whose crests lie
        // 75 and 80 percent of the way down.
        canvas.fillEllipse(w * 0.3f, h * 1.05f, w * 0.55f, h * 0.3f, base.scaled(0.35f).withAlpha(0.5f));
        canvas.fillEllipse(w * 0.8f, h * 1.1f, w * 0.45f, h * 0.3f, base.scaled(0.3f).withAlpha(0.5f));
        text(canvas, e.label, w * 0.15f, h * 0.4f, w * 0.7f, h * 0.16f, WHITE.withAlpha(0.45f));
        break;
    }
    case AssetKind::Portrait:
        paintPortrait(canvas, e, false);
        break;
    case AssetKind::PortraitPressed:
        paintPortrait(canvas, e, true);
        break;
    case AssetKind::Character: {
        figure(canvas, w * 0.1f, 0, w * 0.8f, h * 0.86f, base);
        if (e.label.empty()) break; // no caption, no empty band under the figure
        float band = std::max(10.f, h * 0.13f);
        canvas.fillRoundRect(w * 0.05f, h - band, w * 0.9f, band, band * 0.3f, BLACK.withAlpha(0.6f));
        text(canvas, e.label, w * 0.08f, h - band, w * 0.84f, band, WHITE);
        break;
    }
    case AssetKind::Item: {
        float radius = s * 0.18f, rim = std::max(2.f, s * 0.04f);
        canvas.fillRoundRect(w * 0.04f, h * 0.04f, w * 0.92f, h * 0.92f, radius, base.scaled(0.5f));
        canvas.fillRoundRect(w * 0.04f + rim, h * 0.04f + rim, w * 0.92f - 2 * rim, h * 0.92f - 2 * rim,
                             radius - rim, base);
        // The full name is added only where there is room and where it says more than initialsOf,
        // which returns labels of up to three bytes whole. The initials then move up to make
        // space.
        bool named = s >= 96 && e.label.size() > 3;
        text(canvas, initialsOf(e.label), w * 0.15f, h * (named ? 0.14f : 0.22f), w * 0.7f, h * 0.48f, WHITE);
        if (named) text(canvas, e.label, w * 0.1f, h * 0.68f, w * 0.8f, h * 0.17f, WHITE);
        break;
    }
    case AssetKind::SpriteSheet:
        paintSheet(canvas, e);
        break;
    case AssetKind::Effect: {
        canvas.glow(w / 2, h / 2, s / 2, base);
        canvas.glow(w / 2, h / 2, s / 4, WHITE);
        text(canvas, e.label, w * 0.1f, h * 0.38f, w * 0.8f, h * 0.24f, WHITE, Style::Outline);
        break;
    }
    case AssetKind::Sound:
    case AssetKind::Music:
        throw std::runtime_error("not a picture: " + e.path);
    }
}

std::vector<unsigned char> PictureMaker::makePng(const AssetEntry& entry, const ArtMap::Art* art) {
    if (entry.width <= 0 || entry.height <= 0) throw std::runtime_error("no size for " + entry.path);
    Canvas canvas(entry.width, entry.height);
    paint(canvas, entry, art);
    return encodePng(canvas.surface());
}

} // namespace assetgen
