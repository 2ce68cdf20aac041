#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Core.h"
#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/ScrollView.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/TextObject.h"

// Making display objects. A null parent puts the object on top of the current stage.
namespace engine::display {

// Into `parent`, or on top of the current stage without one (nowhere without a stage).
void insert(Group* parent, const DisplayObjectPtr& obj);

GroupPtr newGroup(Group* parent = nullptr);
RectPtr newRect(Group* parent, float x, float y, float w, float h);
RectPtr newRoundedRect(Group* parent, float x, float y, float w, float h, float radius);
CirclePtr newCircle(Group* parent, float x, float y, float radius);
LinePtr newLine(Group* parent, float x1, float y1, float x2, float y2);
TextPtr newText(Group* parent, const std::string& text, float x, float y, const std::string& font, float size,
                float wrapWidth = 0, TextAlign align = TextAlign::Left);
// Text in one of the game's bitmap faces: drawn white, coloured by the fill (tint).
TextPtr newBitmapText(Group* parent, const std::string& text, const std::string& face, float size, float x,
                      float y);
// A picture sized to a rectangle; null when the file does not exist, so a fallback can run.
ImagePtr newImageRect(Group* parent, const std::string& path, float w, float h);
ImagePtr newImage(Group* parent, const std::string& path); // natural size
ImagePtr newImageFromPixels(Group* parent, const ImageDataPtr& pixels, float w, float h);
SpritePtr newSprite(Group* parent, const ImageSheetPtr& sheet, std::vector<SpriteSequence> sequences);
ImageSheetPtr newImageSheet(const std::string& path, int frameWidth, int frameHeight, int numFrames);
ScrollViewPtr newScrollView(Group* parent, const ScrollView::Options& options);
TextFieldPtr newTextField(Group* parent, float x, float y, float w, float h);

bool imageExists(const std::string& path);
std::optional<std::pair<int, int>> imageSize(const std::string& path);
std::string resourcePath(const std::string& path);

// The content area (Stage::CONTENT_WIDTH by CONTENT_HEIGHT).
float contentWidth();
float contentHeight();

} // namespace engine::display
