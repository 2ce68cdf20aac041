#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Core.h"
#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextObject.h"
#include "engine/system/Json.h"
#include "game/Records.h"
#include "game/content/AssetCatalogue.h"

namespace gametest {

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

// The pictures the game asked for and found no file of, once each in the order first asked, from
// entry `from` of the engine's list on (so a test can take what one step asked for).
inline std::vector<std::string> missingPictures(const engine::Core& core, std::size_t from = 0) {
    const auto& all = core.missingImages();
    if (from >= all.size()) return {};
    return {all.begin() + std::ptrdiff_t(from), all.end()};
}

// The pictures drawn anywhere in a group, by file, that the asset catalogue does not list: images,
// the pictures multiplied into them or masking them, and the sheets of sprites.
inline std::vector<std::string> uncataloguedPictures(const engine::Group& group) {
    std::vector<std::string> out;
    const auto note = [&out](const std::string& path) {
        if (!path.empty() && !game::findAsset(path)) out.push_back(path); // empty: made of pixels
    };
    for (const auto& child : group.children()) {
        if (auto* g = dynamic_cast<const engine::Group*>(child.get())) {
            for (const auto& p : uncataloguedPictures(*g))
                out.push_back(p);
        } else if (auto* image = dynamic_cast<const engine::ImageObject*>(child.get())) {
            note(image->path());
            if (image->multiplyWith) note(*image->multiplyWith);
            if (image->maskPath) note(*image->maskPath);
        } else if (auto* sprite = dynamic_cast<const engine::SpriteObject*>(child.get())) {
            if (sprite->sheet()) note(sprite->sheet()->path);
        }
    }
    return out;
}

// The visible objects of a kind drawn anywhere in a group (a hidden group hides what it holds).
template <class T> std::vector<std::shared_ptr<T>> visibleOfKind(const engine::Group& group) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& child : group.children()) {
        if (child->isRemoved() || !child->isVisible || child->alpha <= 0) continue;
        if (auto found = std::dynamic_pointer_cast<T>(child)) out.push_back(found);
        if (auto* g = dynamic_cast<const engine::Group*>(child.get()))
            for (auto& inner : visibleOfKind<T>(*g))
                out.push_back(std::move(inner));
    }
    return out;
}

// Whether two boxes on screen share more than an edge.
inline bool overlaps(const engine::Bounds& a, const engine::Bounds& b) {
    return !a.empty && !b.empty && a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

} // namespace gametest
