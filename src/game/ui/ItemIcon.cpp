/*
 * Draws an item's rarity frame, scroll outline and picture straight into the given parent and
 * keeps no handle to them. Drawing can also change the item, because a fallback picture replaces
 * its image path.
 */
#include "game/ui/ItemIcon.h"

#include "engine/display/Display.h"
#include "game/economy/Item.h"
#include "game/views/ItemMarks.h"

namespace game {

std::string ItemIcon::framePath(int rarity) {
    return "UI/Item Icon_" + std::to_string(rarity) + ".png";
}

void ItemIcon::newItemIcon(const Params& params) {
    namespace d = engine::display;
    Item* item = params.item;
    if (!item) return;
    engine::Group* parent = params.parent;
    if (!parent) return;

    // A frame that does not load is skipped, and the picture is still drawn.
    if (auto frame = d::newImageRect(parent, framePath(item->rarity), FRAME_SIZE, FRAME_SIZE))
        frame->x = params.bgX, frame->y = params.bgY;

    if (item->type == "Scroll" && showsLearnableOutline(*item)) {
        if (auto outline = d::newImageRect(parent, LEARNABLE_OUTLINE, params.size, params.size))
            outline->x = params.x, outline->y = params.y;
    }

    auto picture = d::newImageRect(parent, item->image, params.size, params.size);
    if (!picture) {
        std::string used;
        for (const auto& path : item->failoverImages) {
            used = path;
            picture = d::newImageRect(parent, path, params.size, params.size);
            if (picture) break;
        }
        if (!picture) {
            used = DEFAULT_PICTURE;
            picture = d::newImageRect(parent, DEFAULT_PICTURE, params.size, params.size);
        }
        // If the first fallback fails and the second loads, the second path is kept. If even the
        // default fails, its path is kept all the same and no picture appears.
        item->image = used;
    }
    if (picture) picture->x = params.x, picture->y = params.y;
}

} // namespace game
