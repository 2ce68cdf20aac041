#pragma once
#include <string>

#include "engine/display/Group.h"

namespace game {

class Item;

// The rarity frame and picture of an item, with its chain of fallback pictures.
class ItemIcon {
public:
    static constexpr float FRAME_SIZE = 80;
    static constexpr const char* DEFAULT_PICTURE = "Equipment/Default_Item.png";
    static constexpr const char* LEARNABLE_OUTLINE = "Scrolls/Scroll_Stroke_G.png";

    struct Params {
        Item* item = nullptr;            // required
        engine::Group* parent = nullptr; // required
        float size = 80;                 // of the picture and the scroll outline; the frame stays 80
        float bgX = 0, bgY = 0;          // the frame
        float x = 0, y = 0;              // the picture and the outline
    };

    // Draws frame, outline (a learnable scroll) and picture into the parent, the picture last.
    // When the item's own picture does not load, its failoverImages are tried in order, then the
    // default picture; the item's `image` then becomes the path used last, so later drawings go
    // straight to it. A picture that loads leaves `image` as it was.
    static void newItemIcon(const Params& params);

    static std::string framePath(int rarity);
};

} // namespace game
