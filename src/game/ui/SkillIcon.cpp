/*
 * Tries the wanted picture, then a fallback, then a bare rectangle, so the caller gets an object
 * even when no image loads.
 */
#include "game/ui/SkillIcon.h"

#include "engine/display/Display.h"

namespace game {

engine::DisplayObjectPtr SkillIcon::newSkillIcon(const Params& params) {
    namespace d = engine::display;
    std::string first;
    std::string fallback = DEFAULT_PICTURE;
    if (params.image) {
        // An empty image string still wins over skillName256: it skips the first try and goes
        // straight to DEFAULT_PICTURE.
        first = *params.image;
    } else if (params.skillName256) {
        first = "Skills/" + *params.skillName256 + "_256.png";
        fallback = DEFAULT_ANIMATION;
    }
    // Without a parent the picture is handed back unattached.
    engine::DisplayObjectPtr picture;
    if (!first.empty()) picture = d::newImageRect(nullptr, first, params.size, params.size);
    if (!picture) picture = d::newImageRect(nullptr, fallback, params.size, params.size);
    if (!picture) picture = std::make_shared<engine::RectObject>(params.size, params.size);
    // Should the picture have a parent despite the null group, it is taken out, so a null
    // params.parent really means unattached.
    if (picture->parent()) picture->parent()->detach(picture.get());
    if (params.parent) params.parent->insert(picture);
    picture->x = params.x, picture->y = params.y;
    return picture;
}

} // namespace game
