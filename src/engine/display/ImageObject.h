#pragma once
#include <optional>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/ImageData.h"

namespace engine {

// A picture drawn into a rectangle of the given size.
class ImageObject : public DisplayObject {
public:
    ImageObject(std::string path, float w, float h);
    ImageObject(ImageDataPtr pixels, float w, float h);

    const std::string& path() const { return _path; }
    const ImageDataPtr& pixels() const { return _pixels; }

    // A second picture multiplied into this one (same rectangle).
    std::optional<std::string> multiplyWith;
    // A mask picture: its brightness sets this picture's opacity; offset in content units.
    std::optional<std::string> maskPath;
    float maskX = 0, maskY = 0;
    float maskScaleX = 1, maskScaleY = 1;

private:
    std::string _path;
    ImageDataPtr _pixels;
};

using ImagePtr = std::shared_ptr<ImageObject>;

} // namespace engine
