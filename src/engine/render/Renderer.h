#pragma once
#include <SDL_render.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Affine.h"
#include "engine/display/Stage.h"
#include "engine/render/GroupPictures.h"
#include "engine/render/OutputScale.h"
#include "engine/system/Color.h"

namespace engine {

class DrawLog;
class FillStamps;
class ScaledCopies;
struct TextureRef;
class TextureCache;
class TextCache;
class RectObject;
class CircleObject;
class LineObject;
class ImageObject;
class SpriteObject;
class TextObject;
class TextField;

// Draws the display tree as triangles through one SDL_Renderer, the same for a window and the
// canvas. Every vertex goes through the object's transform, so rotation, mirroring and scale
// apply to everything alike; alpha multiplies down the tree.
class Renderer {
public:
    Renderer(SDL_Renderer* renderer, TextureCache& pictures, TextCache& texts);
    ~Renderer();

    Color background{0, 0, 0, 1};

    // Clears the output and draws the stage into it; text fields come last, above everything.
    void draw(const Stage& stage, const OutputScale& scale);

    uint64_t primitivesDrawn() const { return _primitives; } // in the last frame

    // Each frame drawn from now on writes its SDL calls into log (null: no log), for benchmarks.
    void setLog(DrawLog* log) { _log = log; }

    // On a software output: pictures drawn again and again at one size not their own are scaled
    // once (ScaledCopies), fills drawn again and again are filled once (FillStamps), and groups
    // marked cacheAsPicture are composed once (GroupPictures).
    // Off: every call goes to SDL as the tree gives it. The canvas turns it on.
    void setCaching(bool on) { _caching = on; }
    bool caching() const { return _caching && _software; }
    // Frees the copies and pictures (the textures were lost, or tests).
    void clearCaches();
    const ScaledCopies& scaledCopies() const { return *_copies; }
    const GroupPictures& groupPictures() const { return *_groups; }
    const FillStamps& fillStamps() const { return *_stamps; }

private:
    struct PendingField {
        const TextField* field;
        Affine transform;
        float alpha;
    };

    void drawObject(const DisplayObject& obj, const Affine& parent, float parentAlpha);
    void drawChildren(const Group& g, const Affine& t, float alpha);
    void drawComposed(const Group& g, const Affine& t, float alpha);
    // A composed group moved by whole pixels (a shake): its picture, moved, and the calls only
    // where the moved picture leaves the output uncovered. False when the picture cannot serve.
    bool drawMoved(const GroupPictures::Entry& e, int dx, int dy);
    void drawRect(const RectObject& r, const Affine& t, float alpha);
    void drawCircle(const CircleObject& c, const Affine& t, float alpha);
    void drawLine(const LineObject& l, const Affine& t, float alpha);
    void drawImage(const ImageObject& img, const Affine& t, float alpha);
    void drawSprite(const SpriteObject& s, const Affine& t, float alpha);
    void drawText(const TextObject& txt, const Affine& t, float alpha);
    void drawField(const PendingField& f);

    // Geometry in an object's own coordinates, taken to pixels by t.
    void fillConvex(const Affine& t, const std::vector<float>& outline, SDL_Color c);
    void fillRing(const Affine& t, const std::vector<float>& outer, const std::vector<float>& inner,
                  SDL_Color c);
    void quad(const Affine& t, float x0, float y0, float x1, float y1, SDL_Color c,
              const TextureRef* tex = nullptr, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    // The scaled copy to draw in place of tex on the upright quad v (whole pixels), or null.
    const TextureRef* scaledCopy(const TextureRef& tex, const SDL_Vertex* v, float u0, float v0, float u1,
                                 float v1);
    void shapeWithStroke(const DisplayObject& obj, const Affine& t, float alpha, float cx, float cy,
                         float halfW, float halfH, float radius, int segmentsPerCorner);
    void addVertex(const Affine& t, float x, float y, SDL_Color c, float u = 0, float v = 0);
    // A whole texture at a rectangle of output pixels, pixel for pixel when the sizes agree.
    void wholePicture(const SDL_Rect& at, SDL_Color c);
    void submit(SDL_Texture* tex, uint64_t textureId = 0);

    static int segmentsFor(const Affine& t, float radius);
    static bool onWholePixels(const Affine& t, float x0, float y0, float x1, float y1);
    static SDL_Color toSdl(const Color& c, float alpha);
    SDL_Color effectColour(const DisplayObject& obj, const Color& c, float alpha) const;

    // Clip rectangle in pixels; empty optional = the whole output.
    bool pushClip(const Affine& t, const Bounds& clip, std::optional<SDL_Rect>& saved);
    void setClip(const std::optional<SDL_Rect>& clip);
    std::optional<SDL_Rect> boundingPixels(const Affine& t, float x0, float y0, float x1, float y1) const;

    SDL_Renderer* _renderer;
    TextureCache& _pictures;
    TextCache& _texts;
    OutputScale _scale;
    int _outputW = 0, _outputH = 0;
    std::optional<SDL_Rect> _clip;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<float> _outer, _inner;
    std::vector<PendingField> _fields;
    uint64_t _primitives = 0;
    DrawLog* _log = nullptr;
    bool _caching = false, _software = false;
    std::unique_ptr<ScaledCopies> _copies;
    std::unique_ptr<GroupPictures> _groups;
    std::unique_ptr<FillStamps> _stamps;
    DrawLog* _record = nullptr; // a composed group's calls are written here instead of drawn
};

} // namespace engine
