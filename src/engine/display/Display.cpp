/*
 * Builds display objects, sets their position and hands them to insert, which picks the parent or
 * the current stage. Picture files are looked up under the current core's resource folder. A
 * picture that can't be found is noted on that core, and the image makers then return null, while
 * a sheet is still returned. The caller shares ownership of what it gets back.
 */
#include "engine/display/Display.h"

#include <SDL_image.h>

#include <filesystem>
#include <map>

namespace engine::display {

// With neither a parent nor a current core the object stays unattached and lives only as long as
// the caller's handle.
void insert(Group* parent, const DisplayObjectPtr& obj) {
    if (parent) {
        parent->insert(obj);
    } else if (Core* core = Core::current()) {
        core->stage().insert(obj);
    }
}

std::string resourcePath(const std::string& path) {
    Core* core = Core::current();
    // Without a core the folder is the same as the core's own default, so "hills.png" becomes
    // "resources/hills.png" either way.
    std::string dir = core ? core->resourceDir : "resources";
    return dir + "/" + path;
}

bool imageExists(const std::string& path) {
    // Two dots anywhere refuse the path, even inside a file name such as "a..b.png".
    if (path.empty() || path.find("..") != std::string::npos) return false;
    std::error_code ec;
    // The overload with an error code makes a failed file query read as false instead of throwing.
    return std::filesystem::is_regular_file(resourcePath(path), ec);
}

// The picture is decoded once just to learn its size, which is then cached by full path, so a
// changed resource folder gets entries of its own. Failures are not cached: a file that appears
// later is found on the next call.
std::optional<std::pair<int, int>> imageSize(const std::string& path) {
    static std::map<std::string, std::pair<int, int>> cache;
    std::string full = resourcePath(path);
    auto it = cache.find(full);
    if (it != cache.end()) return it->second;
    if (!imageExists(path)) return std::nullopt;
    SDL_Surface* s = IMG_Load(full.c_str());
    if (!s) return std::nullopt;
    std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    cache[full] = size;
    return size;
}

GroupPtr newGroup(Group* parent) {
    auto g = std::make_shared<Group>();
    insert(parent, g);
    return g;
}

RectPtr newRect(Group* parent, float x, float y, float w, float h) {
    auto r = std::make_shared<RectObject>(w, h);
    r->x = x, r->y = y;
    insert(parent, r);
    return r;
}

RectPtr newRoundedRect(Group* parent, float x, float y, float w, float h, float radius) {
    auto r = std::make_shared<RectObject>(w, h, radius);
    r->x = x, r->y = y;
    insert(parent, r);
    return r;
}

CirclePtr newCircle(Group* parent, float x, float y, float radius) {
    auto c = std::make_shared<CircleObject>(radius);
    c->x = x, c->y = y;
    insert(parent, c);
    return c;
}

LinePtr newLine(Group* parent, float x1, float y1, float x2, float y2) {
    auto l = std::make_shared<LineObject>();
    l->x = x1, l->y = y1;
    // Points are relative to the object's position: a line from (10, 20) to (40, 60) sits at (10,
    // 20) with the points (0, 0) and (30, 40).
    l->append(0, 0);
    l->append(x2 - x1, y2 - y1);
    insert(parent, l);
    return l;
}

TextPtr newText(Group* parent, const std::string& text, float x, float y, const std::string& font, float size,
                float wrapWidth, TextAlign align) {
    auto t = std::make_shared<TextObject>(TextObject::Options{text, font, size, wrapWidth, align, false});
    t->x = x, t->y = y;
    insert(parent, t);
    return t;
}

TextPtr newBitmapText(Group* parent, const std::string& text, const std::string& face, float size, float x,
                      float y) {
    // The final true marks the face as a bitmap one, and the wrap width is fixed at 0.
    auto t = std::make_shared<TextObject>(TextObject::Options{text, face, size, 0, TextAlign::Left, true});
    t->x = x, t->y = y;
    insert(parent, t);
    return t;
}

// Checks only that the file exists, not that it can be decoded. On null nothing was inserted, so
// the caller must test the result before using it.
ImagePtr newImageRect(Group* parent, const std::string& path, float w, float h) {
    if (!imageExists(path)) {
        if (Core* core = Core::current()) core->noteMissingImage(path);
        return nullptr;
    }
    auto img = std::make_shared<ImageObject>(path, w, h);
    insert(parent, img);
    return img;
}

// Needs the size first, so unlike newImageRect it also returns null for a file that exists but
// does not decode.
ImagePtr newImage(Group* parent, const std::string& path) {
    auto size = imageSize(path);
    if (!size) {
        if (Core* core = Core::current()) core->noteMissingImage(path);
        return nullptr;
    }
    return newImageRect(parent, path, float(size->first), float(size->second));
}

ImagePtr newImageFromPixels(Group* parent, const ImageDataPtr& pixels, float w, float h) {
    auto img = std::make_shared<ImageObject>(pixels, w, h);
    insert(parent, img);
    return img;
}

// Never returns null. When the picture is missing, the sheet keeps its initial sheetWidth and
// sheetHeight, and the path is noted.
ImageSheetPtr newImageSheet(const std::string& path, int frameWidth, int frameHeight, int numFrames) {
    auto sheet = std::make_shared<ImageSheet>();
    sheet->path = path;
    sheet->frameWidth = frameWidth;
    sheet->frameHeight = frameHeight;
    sheet->numFrames = numFrames;
    if (auto size = imageSize(path)) {
        sheet->sheetWidth = size->first;
        sheet->sheetHeight = size->second;
    } else {
        if (Core* core = Core::current()) core->noteMissingImage(path);
    }
    return sheet;
}

SpritePtr newSprite(Group* parent, const ImageSheetPtr& sheet, std::vector<SpriteSequence> sequences) {
    auto s = std::make_shared<SpriteObject>(sheet, std::move(sequences));
    insert(parent, s);
    return s;
}

ScrollViewPtr newScrollView(Group* parent, const ScrollView::Options& options) {
    auto v = std::make_shared<ScrollView>(options);
    // Runs after make_shared because shared_from_this does not work yet inside a constructor.
    v->build();
    insert(parent, v);
    return v;
}

TextFieldPtr newTextField(Group* parent, float x, float y, float w, float h) {
    auto f = std::make_shared<TextField>(w, h);
    f->x = x, f->y = y;
    insert(parent, f);
    return f;
}

float contentWidth() {
    return Stage::CONTENT_WIDTH;
}
float contentHeight() {
    return Stage::CONTENT_HEIGHT;
}

} // namespace engine::display
