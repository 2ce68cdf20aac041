/*
 * Walks the display tree and turns each object into triangles in output pixels for SDL to draw.
 * Transform and alpha multiply on the way down, and each shape fills the shared _vertices and
 * _indices, which submit sends off and empties for the next one. While _record is set, clips and
 * geometry go into a list of calls instead of to SDL; a group kept as a picture compares such
 * lists to learn whether its picture still holds. Text fields are only collected during the walk
 * and drawn after it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/display/ImageObject.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/TextObject.h"
#include "engine/render/DrawLog.h"
#include "engine/render/FillStamps.h"
#include "engine/render/GroupPictures.h"
#include "engine/render/PictureEffects.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
// A native-looking text field: light frame, a little room inside, grey placeholder.
const Color FIELD_BOX{1, 1, 1, 1};
const Color FIELD_FRAME{0.6f, 0.6f, 0.6f, 1};
const Color FIELD_PLACEHOLDER{0.6f, 0.6f, 0.6f, 1};
constexpr float FIELD_FRAME_WIDTH = 1;
constexpr float FIELD_PADDING = 4;
constexpr float CARET_WIDTH = 1;
// Sharp bends of a line are cut off here (in half widths) instead of spiking far out.
constexpr float MITER_LIMIT = 4;

uint8_t toByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// The outline of a rectangle with rounded corners, clockwise on screen from the top-left corner.
// Always 4 * (segments + 1) points when radius > 0, so two outlines pair up into a ring.
void roundedOutline(float l, float t, float r, float b, float radius, int segments, std::vector<float>& out) {
    out.clear();
    // Without a radius, or with no segments, the outline is just the four corners.
    if (radius <= 0 || segments <= 0) {
        out.insert(out.end(), {l, t, r, t, r, b, l, b});
        return;
    }
    // Centre x, centre y and start angle of each corner's arc. With y pointing down, 180 degrees
    // is the left edge and 270 the top, so the first arc runs from left to top.
    const float centres[4][3] = {{l + radius, t + radius, 180},
                                 {r - radius, t + radius, 270},
                                 {r - radius, b - radius, 0},
                                 {l + radius, b - radius, 90}};
    for (const auto& c : centres) {
        // Both ends of the arc are included, which gives segments + 1 points a corner.
        for (int k = 0; k <= segments; ++k) {
            float a = (c[2] + 90.f * float(k) / float(segments)) * PI / 180.f;
            out.push_back(c[0] + radius * std::cos(a));
            out.push_back(c[1] + radius * std::sin(a));
        }
    }
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer, TextureCache& pictures, TextCache& texts)
    : _renderer(renderer), _pictures(pictures), _texts(texts),
      _copies(std::make_unique<ScaledCopies>(renderer)),
      // The canvas's format: a group's picture is drawn as the canvas would be.
      _groups(std::make_unique<GroupPictures>(renderer, SDL_PIXELFORMAT_XRGB8888)),
      _stamps(std::make_unique<FillStamps>(renderer)) {
    SDL_RendererInfo info;
    // The flags are looked at only after SDL has filled them in; without a renderer or its info,
    // _software is false.
    _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() = default;

void Renderer::clearCaches() {
    _copies->clear();
    _groups->clear();
    _stamps->clear();
}

void Renderer::draw(const Stage& stage, const OutputScale& scale) {
    _scale = scale;
    _primitives = 0;
    _fields.clear();
    // Read anew in each frame, as the output may have been resized since. boundingPixels, the
    // stamps and the group pictures all rely on it.
    SDL_GetRendererOutputSize(_renderer, &_outputW, &_outputH);
    _clip.reset();
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Fills without a texture are blended by this mode, while a texture carries a blend mode of
    // its own.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    const SDL_Color clearColour{toByte(background.r), toByte(background.g), toByte(background.b),
                                toByte(background.a)};
    SDL_SetRenderDrawColor(_renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    SDL_RenderClear(_renderer);
    if (_log) {
        _log->clear();
        _log->addClear(clearColour);
    }

    // The walk starts with the content-to-pixel scale, so the transforms of all objects below lead
    // straight to output pixels.
    drawObject(stage, Affine::scale(scale.x, scale.y), 1);

    // Text fields float above everything, as a native field would, whatever clips their group.
    setClip(std::nullopt);
    for (const auto& f : _fields)
        drawField(f);
    setClip(std::nullopt);
    // The entries point at objects of the stage, so none may be kept beyond this call.
    _fields.clear();
    _copies->endFrame();
    _groups->endFrame();
    _stamps->endFrame();
}

void Renderer::drawObject(const DisplayObject& obj, const Affine& parent, float parentAlpha) {
    if (!obj.isVisible || obj.isRemoved()) return;
    float alpha = parentAlpha * obj.alpha;
    // Alpha multiplies down the tree: a child at 0.5 in a group at 0.5 is drawn at 0.25. At zero
    // the whole subtree is skipped, its text fields too.
    if (alpha <= 0) return;
    Affine t = parent * obj.localTransform();
    switch (obj.kind()) {
    case DisplayObject::Kind::Group:
        if (auto* g = dynamic_cast<const Group*>(&obj)) {
            // There is only one _record, so a cached group inside a group being recorded adds its
            // calls to the outer list and gets no picture of its own.
            if (g->cacheAsPicture && caching() && !_record) {
                drawComposed(*g, t, alpha);
            } else {
                drawChildren(*g, t, alpha);
            }
        }
        break;
    case DisplayObject::Kind::Rect:
        if (auto* r = dynamic_cast<const RectObject*>(&obj)) drawRect(*r, t, alpha);
        break;
    case DisplayObject::Kind::Circle:
        if (auto* c = dynamic_cast<const CircleObject*>(&obj)) drawCircle(*c, t, alpha);
        break;
    case DisplayObject::Kind::Line:
        if (auto* l = dynamic_cast<const LineObject*>(&obj)) drawLine(*l, t, alpha);
        break;
    case DisplayObject::Kind::Image:
        if (auto* i = dynamic_cast<const ImageObject*>(&obj)) drawImage(*i, t, alpha);
        break;
    case DisplayObject::Kind::Sprite:
        if (auto* s = dynamic_cast<const SpriteObject*>(&obj)) drawSprite(*s, t, alpha);
        break;
    case DisplayObject::Kind::Text:
        if (auto* x = dynamic_cast<const TextObject*>(&obj)) drawText(*x, t, alpha);
        break;
    case DisplayObject::Kind::TextField:
        // Transform and alpha are stored with the field, because the walk has moved on by the time
        // it is drawn.
        if (auto* f = dynamic_cast<const TextField*>(&obj)) _fields.push_back({f, t, alpha});
        break;
    }
}

void Renderer::drawChildren(const Group& g, const Affine& t, float alpha) {
    std::optional<SDL_Rect> saved;
    if (g.clip()) {
        // A failed pushClip has left the clip as it was, so there is nothing to restore on this
        // way out.
        if (!pushClip(t, *g.clip(), saved)) return; // nothing of it can show
    }
    // Children are drawn in list order, so later ones cover earlier ones.
    for (const auto& child : g.children())
        drawObject(*child, t, alpha);
    if (g.clip()) setClip(saved);
}

// Records what the group would draw, then shows it in one of four ways: its kept picture as it is,
// that picture moved, a newly composed picture, or the recorded calls themselves. Comparing calls
// instead of objects means that a change in a child shows up in what it draws, with no need for
// the child to report it.
void Renderer::drawComposed(const Group& g, const Affine& t, float alpha) {
    GroupPictures::Entry& e = _groups->begin(g);
    const std::optional<SDL_Rect> before = _clip;
    // The clip in force goes in first, so a replay starts under it and a changed clip makes the
    // lists differ. drawMoved reads it back from the front of the list.
    e.calls.addClip(_clip);
    _record = &e.calls;
    drawChildren(g, t, alpha);
    _record = nullptr;
    // Recording changes the tracked clip but not SDL's, so the tracked one is put back to match
    // what SDL still has.
    _clip = before;
    // The picture while the calls are those it was drawn from; a new one once they hold for a frame.
    bool asPicture = e.picture.texture && e.calls.sameAs(e.pictured);
    int dx = 0, dy = 0;
    // Tried when the calls are the pictured ones shifted by whole pixels. drawMoved returns false
    // only before it has drawn anything, so the steps below can still draw the whole group.
    if (!asPicture && e.picture.texture && e.calls.sameMovedBy(e.pictured, dx, dy) && drawMoved(e, dx, dy)) {
        _groups->noteMoved();
        // drawMoved sets clips of its own directly in SDL, so the group's surrounding clip has to
        // be set again.
        SDL_RenderSetClipRect(_renderer, _clip ? &*_clip : nullptr);
        if (_log) _log->addClip(_clip);
        return;
    }
    // Calls that differ from the previous ones are replayed, so a group that keeps changing does
    // not pay for a new picture each time. If compose fails, the replay below takes over as well.
    if (!asPicture && e.calls.sameAs(e.previous)) asPicture = _groups->compose(e, _outputW, _outputH);
    SDL_RenderSetClipRect(_renderer, _clip ? &*_clip : nullptr);
    if (asPicture) {
        // White at full alpha leaves the picture's colours unchanged, and without blending it
        // replaces the pixels beneath.
        wholePicture(e.area, SDL_Color{255, 255, 255, 255});
        SDL_SetTextureBlendMode(e.picture.texture, SDL_BLENDMODE_NONE);
        submit(e.picture.texture, e.picture.id);
        return;
    }
    e.calls.replay(_renderer);
    // A replay does not pass through submit, so its geometry is counted here.
    _primitives += e.calls.geometryCount();
    SDL_RenderSetClipRect(_renderer, _clip ? &*_clip : nullptr);
    if (_log) {
        _log->append(e.calls);
        _log->addClip(_clip);
    }
}

// Draws the group's picture at its new place and repeats the recorded calls only in the strips
// that its backdrop does not cover. True means that the group is done, which includes the case
// where no part of it shows; false means that nothing was drawn and the caller must find another
// way.
bool Renderer::drawMoved(const GroupPictures::Entry& e, int dx, int dy) {
    if (!GroupPictures::oneToOne(e.calls)) return false;
    const auto& calls = e.calls.calls();
    size_t base = 0;
    // The first geometry call is taken as the backdrop that the rest of the group lies on.
    while (base < calls.size() && calls[base].kind != DrawLog::Call::Kind::Geometry)
        ++base;
    if (base == calls.size()) return false;
    auto meet = [](const SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect out;
        return SDL_IntersectRect(&a, &b, &out) ? std::optional<SDL_Rect>(out) : std::nullopt;
    };
    // What the output shows of the group: within its clip (the only one, oneToOne says).
    SDL_Rect shown{0, 0, _outputW, _outputH};
    if (const auto& clip = calls.front().clip) {
        auto m = meet(shown, *clip);
        if (!m) return true; // nothing of it shows
        shown = *m;
    }
    const SDL_Vertex* v = e.calls.vertices().data() + calls[base].firstVertex;
    // Corners 0 and 2 are top-left and bottom-right, the order in which quad and wholePicture add
    // them.
    const SDL_Rect baseRect{int(v[0].position.x), int(v[0].position.y),
                            int(v[2].position.x - v[0].position.x), int(v[2].position.y - v[0].position.y)};
    const SDL_Rect picture{e.area.x + dx, e.area.y + dy, e.area.w, e.area.h};
    auto covered = meet(baseRect, shown);
    if (covered) {
        SDL_Rect inPicture;
        // The overlap with the picture must give covered back unchanged. If covered spans 0 to 100
        // and the moved picture starts at 20, the overlap is 20 to 100, and the picture cannot be
        // used.
        if (!SDL_IntersectRect(&*covered, &picture, &inPicture) || !SDL_RectEquals(&inPicture, &*covered))
            return false; // the picture lacks a part of it
        // The whole picture where it has moved, cut to the part that shows: pixel for pixel either way.
        SDL_RenderSetClipRect(_renderer, &*covered);
        if (_log) _log->addClip(covered);
        wholePicture(picture, SDL_Color{255, 255, 255, 255});
        SDL_SetTextureBlendMode(e.picture.texture, SDL_BLENDMODE_NONE);
        submit(e.picture.texture, e.picture.id);
    }
    // The bands of the output beside the moved picture: there the calls blend over what lies beneath.
    const int l = std::max(shown.x, baseRect.x), r = std::min(shown.x + shown.w, baseRect.x + baseRect.w);
    const int t = std::max(shown.y, baseRect.y), b = std::min(shown.y + shown.h, baseRect.y + baseRect.h);
    std::vector<SDL_Rect> bands;
    auto band = [&](int x0, int y0, int x1, int y1) {
        if (x1 > x0 && y1 > y0) bands.push_back({x0, y0, x1 - x0, y1 - y0});
    };
    if (!covered) {
        band(shown.x, shown.y, shown.x + shown.w, shown.y + shown.h);
    } else {
        // The top and bottom strips take the full width and the side strips only the height
        // between them. For a shown area of 100 x 100 with 10 to 90 covered both ways, that is two
        // strips of 100 x 10 and two of 10 x 80. No strip overlaps another, or translucent calls
        // would blend twice there.
        band(shown.x, shown.y, shown.x + shown.w, t);
        band(shown.x, b, shown.x + shown.w, shown.y + shown.h);
        band(shown.x, t, l, b);
        band(r, t, shown.x + shown.w, b);
    }
    const auto& vertices = e.calls.vertices();
    const auto& indices = e.calls.indices();
    for (const SDL_Rect& area : bands) {
        SDL_RenderSetClipRect(_renderer, &area);
        if (_log) _log->addClip(area);
        // The backdrop is left out, as the strips lie outside its rectangle.
        for (size_t i = base + 1; i < calls.size(); ++i) {
            const DrawLog::Call& c = calls[i];
            // Recorded clips are passed over, since the strip itself is the clip now and already
            // lies within the group's own.
            if (c.kind != DrawLog::Call::Kind::Geometry) continue;
            // SDL keeps the blend mode on the texture, so another draw may have changed it since
            // the call was recorded.
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_RenderGeometry(_renderer, c.texture, vertices.data() + c.firstVertex, c.vertexCount,
                               indices.data() + c.firstIndex, c.indexCount);
            ++_primitives;
            if (_log)
                _log->addGeometry(c.texture,
                                  std::vector<SDL_Vertex>(vertices.begin() + c.firstVertex,
                                                          vertices.begin() + c.firstVertex + c.vertexCount),
                                  std::vector<int>(indices.begin() + c.firstIndex,
                                                   indices.begin() + c.firstIndex + c.indexCount),
                                  c.textureId);
        }
    }
    return true;
}

std::optional<SDL_Rect> Renderer::boundingPixels(const Affine& t, float x0, float y0, float x1,
                                                 float y1) const {
    Bounds b;
    float px, py;
    // All four corners are needed, because under a rotation any of them may be the outermost one.
    // The result is the upright box around the turned rectangle, as SDL clips only to upright
    // rectangles.
    t.apply(x0, y0, px, py), b.add(px, py);
    t.apply(x1, y0, px, py), b.add(px, py);
    t.apply(x0, y1, px, py), b.add(px, py);
    t.apply(x1, y1, px, py), b.add(px, py);
    long l = std::max(0L, std::lround(b.xMin)), top = std::max(0L, std::lround(b.yMin));
    long r = std::min(long(_outputW), std::lround(b.xMax)),
         bottom = std::min(long(_outputH), std::lround(b.yMax));
    // Nested clips narrow each other: a clip from 0 to 100 inside one from 50 to 200 leaves 50 to
    // 100.
    if (_clip) {
        l = std::max(l, long(_clip->x)), top = std::max(top, long(_clip->y));
        r = std::min(r, long(_clip->x + _clip->w)), bottom = std::min(bottom, long(_clip->y + _clip->h));
    }
    if (r <= l || bottom <= top) return std::nullopt;
    return SDL_Rect{int(l), int(top), int(r - l), int(bottom - top)};
}

bool Renderer::pushClip(const Affine& t, const Bounds& clip, std::optional<SDL_Rect>& saved) {
    saved = _clip;
    auto rect = boundingPixels(t, clip.xMin, clip.yMin, clip.xMax, clip.yMax);
    // An empty area must not reach setClip, where no rectangle means no clipping and the group
    // would show in full.
    if (!rect) return false;
    setClip(rect);
    return true;
}

void Renderer::setClip(const std::optional<SDL_Rect>& clip) {
    _clip = clip;
    // While recording, SDL keeps its old clip and only _clip moves, so nested clips are still
    // worked out correctly.
    if (_record) {
        _record->addClip(_clip);
        return;
    }
    SDL_RenderSetClipRect(_renderer, _clip ? &*_clip : nullptr);
    if (_log) _log->addClip(_clip);
}

SDL_Color Renderer::toSdl(const Color& c, float alpha) {
    return SDL_Color{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * alpha)};
}

SDL_Color Renderer::effectColour(const DisplayObject& obj, const Color& c, float alpha) const {
    if (obj.effect == FillEffect::None) return toSdl(c, alpha);
    // The effect changes the colour channels only; opacity comes from the colour's own alpha times
    // the alpha passed down.
    return toSdl(PictureEffects::apply(c, obj.effect, obj.effectParam), alpha);
}

int Renderer::segmentsFor(const Affine& t, float radius) {
    // The root of the determinant is the mean scale of both axes: a stretch of 2 by 4.5 counts as
    // 3.
    float pixels = radius * std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
    // About one segment per 4 pixels of arc: smooth at any window size, cheap when small.
    int n = int(std::ceil(2 * PI * pixels / 4));
    // A radius of 50 pixels has an arc of about 314 pixels and gets 79 segments. The limits keep
    // small circles round and bound the work for huge ones.
    return std::clamp(n, 16, 256);
}

void Renderer::addVertex(const Affine& t, float x, float y, SDL_Color c, float u, float v) {
    SDL_Vertex vx;
    t.apply(x, y, vx.position.x, vx.position.y);
    vx.color = c;
    vx.tex_coord = SDL_FPoint{u, v};
    _vertices.push_back(vx);
}

// The indices count from 0, so _vertices must be empty when this is called.
void Renderer::wholePicture(const SDL_Rect& at, SDL_Color c) {
    addVertex(Affine{}, float(at.x), float(at.y), c, 0, 0);
    addVertex(Affine{}, float(at.x + at.w), float(at.y), c, 1, 0);
    addVertex(Affine{}, float(at.x + at.w), float(at.y + at.h), c, 1, 1);
    addVertex(Affine{}, float(at.x), float(at.y + at.h), c, 0, 1);
    _indices.insert(_indices.end(), {0, 1, 2, 0, 2, 3});
}

void Renderer::submit(SDL_Texture* tex, uint64_t textureId) {
    SDL_Rect area;
    Uint8 alpha = 255;
    // Only fills without a texture are looked up as stamps. When one matches, area and alpha tell
    // where and how strongly to draw it, and the shape's own vertices are dropped.
    const TextureRef* stamp =
        !tex && caching() ? _stamps->stamp(_vertices, _indices, _clip, _outputW, _outputH, area, alpha)
                          : nullptr;
    if (stamp) {
        // The fill's stamp, pixel for pixel where the fill would be.
        _vertices.clear();
        _indices.clear();
        wholePicture(area, SDL_Color{255, 255, 255, alpha});
        tex = stamp->texture, textureId = stamp->id;
    }
    if (!_vertices.empty() && !_indices.empty()) {
        // The texture's id is recorded with the geometry, next to the texture itself.
        if (_record) {
            _record->addGeometry(tex, _vertices, _indices, textureId);
        } else {
            SDL_RenderGeometry(_renderer, tex, _vertices.data(), int(_vertices.size()), _indices.data(),
                               int(_indices.size()));
            ++_primitives;
            if (_log) _log->addGeometry(tex, _vertices, _indices, textureId);
        }
    }
    // Emptied even when nothing was drawn, because the next shape numbers its vertices from 0.
    _vertices.clear();
    _indices.clear();
}

void Renderer::quad(const Affine& t, float x0, float y0, float x1, float y1, SDL_Color c,
                    const TextureRef* tex, float u0, float v0, float u1, float v1) {
    // Returns before any vertex is added, so nothing is left over for the next shape.
    if (c.a == 0) return;
    addVertex(t, x0, y0, c, u0, v0);
    addVertex(t, x1, y0, c, u1, v0);
    addVertex(t, x1, y1, c, u1, v1);
    addVertex(t, x0, y1, c, u0, v1);
    if (t.b == 0 && t.c == 0) {
        // Upright: whole pixels, keeping the size, so a picture drawn at its own size is copied
        // pixel for pixel (sharp text, and the software renderer's fast path).
        SDL_Vertex* v = &_vertices[_vertices.size() - 4];
        // Position and size are rounded apart. Edges at 10.4 and 30.6 give left 10, width 20 and
        // right 30; rounding each edge would give 31 and stretch a picture 20 pixels wide by one.
        float left = std::round(v[0].position.x), top = std::round(v[0].position.y);
        float right = left + std::round(v[1].position.x - v[0].position.x);
        float bottom = top + std::round(v[3].position.y - v[0].position.y);
        v[0].position = v[3].position = SDL_FPoint{left, top};
        v[1].position = v[2].position = SDL_FPoint{right, top};
        v[2].position.y = v[3].position.y = bottom;
        if (const TextureRef* copy = tex && caching() ? scaledCopy(*tex, v, u0, v0, u1, v1) : nullptr) {
            // Drawn pixel for pixel: upright, unmirrored, the whole copy.
            tex = copy;
            float l = std::min(left, right), r = std::max(left, right);
            float tp = std::min(top, bottom), b = std::max(top, bottom);
            // Any mirroring is already in the copy, so the corners go from the smaller to the
            // larger coordinate and the texture is used in full. Keeping the swapped corners would
            // mirror it back.
            v[0].position = {l, tp}, v[1].position = {r, tp}, v[2].position = {r, b}, v[3].position = {l, b};
            v[0].tex_coord = {0, 0}, v[1].tex_coord = {1, 0}, v[2].tex_coord = {1, 1},
            v[3].tex_coord = {0, 1};
        }
    }
    SDL_Texture* texture = tex ? tex->texture : nullptr;
    // An opaque picture at full alpha covers what is under it: a plain copy, the same pixels as a blend.
    if (texture && tex->opaque)
        SDL_SetTextureBlendMode(texture, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    _indices.insert(_indices.end(), {0, 1, 2, 0, 2, 3});
    // Id 0 stands for no texture, and scaledCopy makes no copies for it either.
    submit(texture, tex ? tex->id : 0);
}

// Finds a copy of the picture already scaled to the size it is drawn at. It expects the four
// upright, rounded corners from quad, and null means that the original should be drawn as before.
const TextureRef* Renderer::scaledCopy(const TextureRef& tex, const SDL_Vertex* v, float u0, float v0,
                                       float u1, float v1) {
    if (tex.id == 0 || tex.width <= 0 || tex.height <= 0) return nullptr;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    // Only nearest-pixel scaling is copied; a texture with another mode, or whose mode cannot be
    // read, is drawn from the original.
    if (SDL_GetTextureScaleMode(tex.texture, &mode) != 0 || mode != SDL_ScaleModeNearest) return nullptr;
    const float left = v[0].position.x, right = v[1].position.x, top = v[0].position.y,
                bottom = v[3].position.y;
    int flip = SDL_FLIP_NONE;
    // A negative size leaves the right corner left of the left one, and that order is all that
    // tells of mirroring here.
    if (right < left) flip |= SDL_FLIP_HORIZONTAL;
    if (bottom < top) flip |= SDL_FLIP_VERTICAL;
    const int l = int(std::min(left, right)), r = int(std::max(left, right));
    const int tp = int(std::min(top, bottom)), b = int(std::max(top, bottom));
    // The part of the picture as the software renderer reads it from the texture coordinates.
    const int px = int(std::min(u0, u1) * float(tex.width)), py = int(std::min(v0, v1) * float(tex.height));
    // For a picture 128 wide, u from 0.25 to 0.5 gives px = 32 and a width of 64 - 32 = 32.
    const SDL_Rect part{px, py, int(std::max(u0, u1) * float(tex.width)) - px,
                        int(std::max(v0, v1) * float(tex.height)) - py};
    if (part.w <= 0 || part.h <= 0 || r <= l || b <= tp) return nullptr;
    if (part.w == r - l && part.h == b - tp && flip == SDL_FLIP_NONE) return nullptr; // its own size already
    if (flip == SDL_FLIP_NONE) {
        // SDL scales the whole rectangle, then clips, when it reaches past the output; inside it, a
        // rectangle cut by the clip is scaled from the part left, which a copy would not match.
        const bool pastOutput = l < 0 || tp < 0 || r > _outputW || b > _outputH;
        const bool inClip = !_clip || (l >= _clip->x && tp >= _clip->y && r <= _clip->x + _clip->w &&
                                       b <= _clip->y + _clip->h);
        // A rectangle that reaches past the output may be copied even if the clip cuts it; one
        // inside the output may be copied only if the clip leaves it whole.
        if (!pastOutput && !inClip) return nullptr;
    }
    return _copies->copy(tex, part, r - l, b - tp, SDL_RendererFlip(flip), v);
}

// An upright rectangle whose corners land on whole output pixels.
bool Renderer::onWholePixels(const Affine& t, float x0, float y0, float x1, float y1) {
    if (t.b != 0 || t.c != 0) return false;
    // The tolerance takes up rounding errors of the transform: 12.0004 counts as whole, 12.01 does
    // not.
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    float px, py;
    t.apply(x0, y0, px, py);
    if (!whole(px) || !whole(py)) return false;
    // Two opposite corners are enough, since an upright rectangle has no other x or y values.
    t.apply(x1, y1, px, py);
    return whole(px) && whole(py);
}

// Fills the outline as a fan of triangles around the mean of its points. That point must see every
// edge, which holds for a convex outline; a hollow one would be filled beyond its edge.
void Renderer::fillConvex(const Affine& t, const std::vector<float>& outline, SDL_Color c) {
    size_t n = outline.size() / 2;
    if (n < 3 || c.a == 0) return;
    float cx = 0, cy = 0;
    for (size_t i = 0; i < n; ++i)
        cx += outline[2 * i], cy += outline[2 * i + 1];
    addVertex(t, cx / float(n), cy / float(n), c);
    for (size_t i = 0; i < n; ++i)
        addVertex(t, outline[2 * i], outline[2 * i + 1], c);
    // Vertex 0 is the centre, and the remainder joins the last point to the first. Four points
    // give the triangles 0-1-2, 0-2-3, 0-3-4 and 0-4-1.
    for (int i = 0; i < int(n); ++i)
        _indices.insert(_indices.end(), {0, 1 + i, 1 + (i + 1) % int(n)});
    submit(nullptr);
}

void Renderer::fillRing(const Affine& t, const std::vector<float>& outer, const std::vector<float>& inner,
                        SDL_Color c) {
    size_t n = std::min(outer.size(), inner.size()) / 2;
    if (n < 3 || c.a == 0) return;
    for (size_t i = 0; i < n; ++i) {
        addVertex(t, outer[2 * i], outer[2 * i + 1], c);
        addVertex(t, inner[2 * i], inner[2 * i + 1], c);
    }
    for (int i = 0; i < int(n); ++i) {
        // Outer points have even numbers and inner ones odd. The first step joins 0, 2, 1 and 1,
        // 2, 3, and the last wraps around to 0 and 1. The triangles meet at their edges, so a
        // translucent ring has an even tone.
        int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * ((i + 1) % int(n)), i1 = o1 + 1;
        _indices.insert(_indices.end(), {o0, o1, i0, i0, o1, i1});
    }
    submit(nullptr);
}

void Renderer::shapeWithStroke(const DisplayObject& obj, const Affine& t, float alpha, float cx, float cy,
                               float halfW, float halfH, float radius, int segmentsPerCorner) {
    if (halfW <= 0 || halfH <= 0) return;
    // Corners cannot take more than half the shorter side: a box of 100 x 40 with radius 30 gets
    // 20.
    radius = std::clamp(radius, 0.f, std::min(halfW, halfH));
    int seg = radius > 0 ? std::max(2, segmentsPerCorner) : 0;
    float l = cx - halfW, top = cy - halfH, r = cx + halfW, b = cy + halfH;
    // The fill goes first and reaches the outline, so a translucent stroke shows it through its
    // inner half.
    if (obj.hasFill) {
        if (radius == 0 && onWholePixels(t, l, top, r, b)) {
            // The same pixels as the fan below, which the software canvas fills a triangle at a time.
            quad(t, l, top, r, b, effectColour(obj, obj.fill, alpha));
        } else {
            roundedOutline(l, top, r, b, radius, seg, _outer);
            fillConvex(t, _outer, effectColour(obj, obj.fill, alpha));
        }
    }
    if (obj.strokeWidth > 0) {
        // The frame straddles the outline: half inside, half outside.
        SDL_Color sc = effectColour(obj, obj.stroke, alpha);
        float d = obj.strokeWidth / 2;
        // The outer corners are rounder by half the stroke, which keeps the band equally wide
        // around them: radius 10 and stroke 4 give 12 outside and 8 inside. Sharp corners stay
        // sharp.
        roundedOutline(l - d, top - d, r + d, b + d, radius > 0 ? radius + d : 0, seg, _outer);
        // A stroke this thick leaves no hole, as with a half height of 3 and a stroke of 8, so the
        // outer outline is filled whole.
        if (halfW <= d || halfH <= d) {
            fillConvex(t, _outer, sc);
        } else {
            roundedOutline(l + d, top + d, r - d, b - d, radius > 0 ? std::max(radius - d, 0.f) : 0, seg,
                           _inner);
            fillRing(t, _outer, _inner, sc);
        }
    }
}

void Renderer::drawRect(const RectObject& rect, const Affine& t, float alpha) {
    float halfW = rect.width / 2, halfH = rect.height / 2;
    float cx = rect.anchorOffsetX() + halfW, cy = rect.anchorOffsetY() + halfH;
    // segmentsFor counts for a full circle, and each corner is a quarter of one.
    int seg = rect.cornerRadius > 0 ? segmentsFor(t, rect.cornerRadius) / 4 : 0;
    shapeWithStroke(rect, t, alpha, cx, cy, halfW, halfH, rect.cornerRadius, seg);
}

void Renderer::drawCircle(const CircleObject& circle, const Affine& t, float alpha) {
    float r = circle.radius();
    float cx = circle.anchorOffsetX() + r, cy = circle.anchorOffsetY() + r;
    // A circle is drawn as a square whose corner radius is half its side, so the four arcs meet
    // with no straight part between them.
    shapeWithStroke(circle, t, alpha, cx, cy, r, r, r, segmentsFor(t, r) / 4);
}

void Renderer::drawLine(const LineObject& line, const Affine& t, float alpha) {
    if (line.strokeWidth <= 0) return;
    SDL_Color c = effectColour(line, line.stroke, alpha);
    if (c.a == 0) return;
    // Points without repeats, so every segment has a direction.
    std::vector<float>& p = _outer;
    // _outer serves as scratch space here, which saves an allocation for each line. Whatever
    // outline it held is lost.
    p.clear();
    // An odd coordinate at the end has no partner and is ignored.
    for (size_t i = 0; i + 1 < line.points.size(); i += 2) {
        float x = line.points[i], y = line.points[i + 1];
        // A repeated point would make a segment of length zero, and normal would divide by it.
        if (p.size() >= 2 && std::fabs(p[p.size() - 2] - x) < 1e-6f && std::fabs(p.back() - y) < 1e-6f)
            continue;
        p.push_back(x), p.push_back(y);
    }
    int n = int(p.size() / 2);
    if (n < 2) return;
    float half = line.strokeWidth / 2;
    auto normal = [&](int seg, float& nx, float& ny) {
        float dx = p[2 * seg + 2] - p[2 * seg], dy = p[2 * seg + 3] - p[2 * seg + 1];
        float len = std::sqrt(dx * dx + dy * dy);
        // The segment's direction turned by a quarter and brought to length 1.
        nx = -dy / len, ny = dx / len;
    };
    // Mitred joints: each point gets one offset shared by the segments on both sides, so
    // a translucent line has no darker overlaps at its bends.
    for (int i = 0; i < n; ++i) {
        float nx, ny;
        // The last point starts no segment, so it uses the normal of the one that ends there.
        normal(std::min(i, n - 2), nx, ny);
        float ox = nx * half, oy = ny * half;
        if (i > 0 && i < n - 1) {
            float px, py;
            normal(i - 1, px, py);
            // The sum of both normals points along the middle of the bend.
            float mx = px + nx, my = py + ny;
            float len = std::sqrt(mx * mx + my * my);
            // Where the line turns straight back the normals cancel out and give no direction; the
            // offset of the next segment is kept then.
            if (len > 1e-4f) {
                mx /= len, my /= len;
                float cosHalf = mx * nx + my * ny;
                // The offset must be longer than half the width to reach both edges. At a right
                // angle cosHalf is 0.707, so a half width of 2 gives 2.83. The limit of 8 for that
                // width sets in once cosHalf falls below 0.25.
                float miter = std::min(half / std::max(cosHalf, 1e-4f), half * MITER_LIMIT);
                ox = mx * miter, oy = my * miter;
            }
        }
        float x = p[2 * i], y = p[2 * i + 1];
        addVertex(t, x + ox, y + oy, c);
        addVertex(t, x - ox, y - oy, c);
    }
    for (int i = 0; i + 1 < n; ++i) {
        // Each point added two vertices, one per side, so a segment joins its pair to the next one
        // with two triangles.
        int a = 2 * i, b = a + 1, c2 = a + 2, d = a + 3;
        _indices.insert(_indices.end(), {a, c2, b, b, c2, d});
    }
    submit(nullptr);
}

void Renderer::drawImage(const ImageObject& img, const Affine& t, float alpha) {
    // Only a size of zero is skipped. A negative one goes on and mirrors the picture, as its far
    // edge then lies left of or above the near one.
    if (img.width == 0 || img.height == 0) return;
    const Picture* pic = _pictures.image(img);
    if (!pic) return;
    // The fill tints the picture; without a fill it shows as it is.
    SDL_Color tint = img.hasFill ? toSdl(img.fill, alpha) : toSdl(Color{}, alpha);
    float x0 = img.anchorOffsetX(), y0 = img.anchorOffsetY();
    const TextureRef ref{pic->texture, pic->id, pic->width, pic->height, pic->opaque};
    quad(t, x0, y0, x0 + img.width, y0 + img.height, tint, &ref);
}

void Renderer::drawSprite(const SpriteObject& sprite, const Affine& t, float alpha) {
    const ImageSheetPtr& sheet = sprite.sheet();
    if (!sheet || sprite.width == 0 || sprite.height == 0) return;
    // The effect is part of the request, so the texture comes back with it applied; the tint below
    // is added only when drawing.
    const Picture* pic = _pictures.file(sheet->path, sprite.effect, sprite.effectParam);
    if (!pic) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sheet->frameWidth > 0 && sheet->frameHeight > 0) {
        // At least one column, as the frame number is divided by this even when the picture is
        // narrower than a frame.
        int columns = std::max(1, pic->width / sheet->frameWidth);
        int frame = sprite.sheetFrame();
        if (sheet->numFrames > 0) frame = std::clamp(frame, 1, sheet->numFrames);
        // Frames count from 1. In a picture 128 wide with frames of 32 x 32 there are 4 columns,
        // so frame 6 has index 5 and lies at column 1, row 1, which is pixel (32, 32).
        frame = std::max(frame, 1) - 1;
        float fx = float(frame % columns * sheet->frameWidth),
              fy = float(frame / columns * sheet->frameHeight);
        u0 = fx / float(pic->width), v0 = fy / float(pic->height);
        u1 = (fx + float(sheet->frameWidth)) / float(pic->width);
        v1 = (fy + float(sheet->frameHeight)) / float(pic->height);
    }
    SDL_Color tint = sprite.hasFill ? toSdl(sprite.fill, alpha) : toSdl(Color{}, alpha);
    float x0 = sprite.anchorOffsetX(), y0 = sprite.anchorOffsetY();
    const TextureRef ref{pic->texture, pic->id, pic->width, pic->height, pic->opaque};
    quad(t, x0, y0, x0 + sprite.width, y0 + sprite.height, tint, &ref, u0, v0, u1, v1);
}

void Renderer::drawText(const TextObject& text, const Affine& t, float alpha) {
    if (text.width <= 0 || text.height <= 0 || text.text().empty()) return;
    // Text is rendered at its height in output pixels, then drawn into its box in content units,
    // so little or no scaling remains.
    const TextTexture* tex = _texts.text(text, _scale.fontPixelSize(text.fontSize()));
    if (!tex) return;
    float x0 = text.anchorOffsetX(), y0 = text.anchorOffsetY();
    // Marked as not opaque, so quad leaves the texture's blend mode alone. The fill colour comes
    // in through the vertices.
    const TextureRef ref{tex->texture, tex->id, tex->width, tex->height, false};
    quad(t, x0, y0, x0 + text.width, y0 + text.height, effectColour(text, text.fill, alpha), &ref);
}

void Renderer::drawField(const PendingField& f) {
    const TextField& field = *f.field;
    const Affine& t = f.transform;
    float x0 = field.anchorOffsetX(), y0 = field.anchorOffsetY();
    float x1 = x0 + field.width, y1 = y0 + field.height;
    if (field.width <= 0 || field.height <= 0) return;
    quad(t, x0, y0, x1, y1, toSdl(FIELD_BOX, f.alpha));
    // Radius 0 gives four points for each outline, which fillRing pairs corner by corner.
    roundedOutline(x0, y0, x1, y1, 0, 0, _outer);
    // No more than half the field's size, or the inner corners would cross: a field 1 unit wide
    // gets a frame of 0.5.
    float fw = std::min({FIELD_FRAME_WIDTH, field.width / 2, field.height / 2});
    roundedOutline(x0 + fw, y0 + fw, x1 - fw, y1 - fw, 0, 0, _inner);
    fillRing(t, _outer, _inner, toSdl(FIELD_FRAME, f.alpha));

    // The text keeps inside the box; a long text scrolls so its end (and the caret) stays in view.
    auto inside = boundingPixels(t, x0 + fw, y0 + fw, x1 - fw, y1 - fw);
    // Box and frame are drawn by now; with no pixel of room inside, text and caret are left out.
    if (!inside) return;
    setClip(inside);
    std::string shown = field.displayText();
    bool placeholder = field.text.empty();
    int pixelSize = _scale.fontPixelSize(field.fontSize);
    // Turns texture pixels back into content units. A font size of 16 at a vertical scale of 2 is
    // rendered at 32 pixels, so a texture 120 wide takes 60 units.
    float unitsPerPixel = field.fontSize / float(pixelSize);
    float textW = 0;
    // Stands in while there is no text texture, so the caret has a height in an empty field.
    float textH = field.fontSize * 1.2f;
    float left = x0 + FIELD_PADDING;
    const TextTexture* tex = shown.empty() ? nullptr : _texts.line(field, shown, field.font, pixelSize);
    if (tex) {
        textW = float(tex->width) * unitsPerPixel;
        textH = float(tex->height) * unitsPerPixel;
    }
    float room = field.width - 2 * FIELD_PADDING - CARET_WIDTH;
    // A field 100 wide has room for 91. A text of 120 moves left by 29 and ends at 95, and the
    // caret ends at 96, just inside the padding. A placeholder does not scroll and shows its
    // beginning.
    if (!placeholder && textW > room) left -= textW - room;
    float top = y0 + (field.height - textH) / 2;
    if (tex) {
        Color colour = placeholder ? FIELD_PLACEHOLDER : field.textColor;
        const TextureRef ref{tex->texture, tex->id, tex->width, tex->height, false};
        quad(t, left, top, left + textW, top + textH, toSdl(colour, f.alpha), &ref);
    }
    if (field.hasFocus()) {
        // Nothing has been typed while the placeholder shows, so the caret stands at its start.
        float cx = placeholder ? left : left + textW;
        quad(t, cx, top, cx + CARET_WIDTH, top + textH, toSdl(field.textColor, f.alpha));
    }
    // Fields are drawn outside all groups, so the clip goes back to none and not to a saved one.
    setClip(std::nullopt);
}

} // namespace engine
