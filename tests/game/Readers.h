#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Core.h"
#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextObject.h"
#include "engine/system/Json.h"
#include "game/content/AssetCatalogue.h"

namespace gametest {

// A record's keys in their stored order.
inline std::vector<std::string> keysOf(const engine::Json& record) {
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// The pictures drawn directly into a group, in drawing order.
inline std::vector<std::string> picturesIn(const engine::Group& group) {
    std::vector<std::string> paths;
    for (const auto& child : group.children())
        if (auto image = std::dynamic_pointer_cast<engine::ImageObject>(child))
            paths.push_back(image->path());
    return paths;
}

// The texts drawn directly into a group, in drawing order.
inline std::vector<std::string> textsIn(const engine::Group& group) {
    std::vector<std::string> texts;
    for (const auto& child : group.children())
        if (auto text = std::dynamic_pointer_cast<engine::TextObject>(child)) texts.push_back(text->text());
    return texts;
}

inline bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// On the stage and visible.
inline bool shown(const engine::DisplayObjectPtr& obj) {
    return obj && !obj->isRemoved() && obj->isVisible;
}

// The visible texts of a widget, in drawing order.
inline std::vector<std::string> visibleTexts(const engine::Group& group) {
    std::vector<std::string> out;
    for (const auto& child : group.children()) {
        if (!child->isVisible) continue;
        if (auto* g = dynamic_cast<engine::Group*>(child.get())) {
            for (const auto& t : visibleTexts(*g))
                out.push_back(t);
        } else if (!child->shownText().empty()) {
            out.push_back(child->shownText());
        }
    }
    return out;
}

namespace detail {
inline void picturesUnder(const engine::DisplayObject& object, std::vector<std::string>& paths) {
    if (auto* group = dynamic_cast<const engine::Group*>(&object)) {
        for (const auto& child : group->children())
            picturesUnder(*child, paths);
    } else if (auto* image = dynamic_cast<const engine::ImageObject*>(&object)) {
        paths.push_back(image->path()); // empty for pictures made of pixels
        if (image->multiplyWith) paths.push_back(*image->multiplyWith);
        if (image->maskPath) paths.push_back(*image->maskPath);
    } else if (auto* sprite = dynamic_cast<const engine::SpriteObject*>(&object)) {
        if (sprite->sheet()) paths.push_back(sprite->sheet()->path);
    }
}
} // namespace detail

// The pictures asked for that the asset catalogue does not have, sorted, each once: those the engine
// noted as missing since the core started (a failed newImage, newImageRect or newImageSheet) and,
// when root is given, those drawn under it (images, their multiply and mask pictures, sprite sheets)
// whose path the catalogue lacks. Empty when every picture asked for is one the game ships.
inline std::vector<std::string> missingPictures(const engine::Core& core,
                                                const engine::DisplayObject* root = nullptr) {
    std::vector<std::string> missing = core.missingImages();
    if (root) {
        std::vector<std::string> drawn;
        detail::picturesUnder(*root, drawn);
        for (const std::string& path : drawn)
            if (!path.empty() && !game::findAsset(path)) missing.push_back(path);
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    return missing;
}

} // namespace gametest
