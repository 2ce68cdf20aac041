/*
 * Builds a picture from either a file path or shared in-memory pixels, leaving the other source
 * empty.
 */
#include "engine/display/ImageObject.h"

namespace engine {

ImageObject::ImageObject(std::string path, float w, float h) : DisplayObject(Kind::Image), _path(std::move(path)) {
    width = w, height = h;
}

ImageObject::ImageObject(ImageDataPtr pixels, float w, float h)
    : DisplayObject(Kind::Image), _pixels(std::move(pixels)) {
    width = w, height = h;
}

} // namespace engine
