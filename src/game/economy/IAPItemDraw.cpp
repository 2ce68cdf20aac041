// The drawing operations of IAPItem: the tool's icon and card.
#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game/base/UIData.h"
#include "game/economy/IAPItem.h"
#include "game/economy/ItemIconGroup.h"
#include "game/ui/ItemIcon.h"

namespace game {

namespace {

constexpr engine::Color TOUCH_IDLE{1, 1, 1, 0.01f};
constexpr engine::Color TOUCH_PRESSED{1, 1, 0, 0.2f};

} // namespace

std::shared_ptr<ItemIconGroup> IAPItem::newIcon(float x, float y, engine::Group* group, TouchHandler onEvent,
                                                int id, float scale) {
    namespace d = engine::display;
    auto iconGroup = newIconGroup(x, y);
    newIconPicture(*iconGroup);

    iconGroup->touchRect = d::newRoundedRect(iconGroup.get(), 0, 0, ICON_SIZE, ICON_SIZE, 12);
    iconGroup->touchRect->setFillColor(TOUCH_IDLE);
    // The handler does not keep the rectangle alive; if it is gone when a touch arrives, the tint
    // is skipped and the event is still passed on.
    std::weak_ptr<engine::RectObject> area = iconGroup->touchRect;
    // The icon group hands every touch on; the tint is the tool's own.
    iconGroup->installTouch([area, onEvent](engine::TouchEvent& event) {
        // Every phase other than began and moved puts the idle tint back.
        if (auto rect = area.lock())
            rect->setFillColor(event.phase == "began" || event.phase == "moved" ? TOUCH_PRESSED : TOUCH_IDLE);
        // The caller's handler decides the result; without one it is true.
        return onEvent ? onEvent(event) : true;
    });
    iconGroup->touchRect->set<std::string>("name", name);
    iconGroup->setId(id);

    // Scaling the group as a whole lets picture and touch area shrink or grow together.
    iconGroup->scale(scale, scale);
    insertInto(group, iconGroup);
    return iconGroup;
}

engine::GroupPtr IAPItem::newGraphic(float x, float y, engine::Group* displayGroup, TouchHandler, int,
                                     float scale) {
    namespace d = engine::display;
    auto card = std::make_shared<engine::Group>();
    card->x = x, card->y = y;

    // The constructor sets rarity to 4, which selects UI/Item_Info_Bg_4.png; if no picture comes
    // back, the card is still built without a background.
    if (auto bg = d::newImageRect(card.get(), "UI/Item_Info_Bg_" + std::to_string(rarity) + ".png",
                                  CARD_WIDTH, CARD_HEIGHT)) {
        // With the anchor at the top edge, y places the top of the background and not its middle.
        bg->anchorY = 0;
        bg->y = -H_ / 4;
    }

    newCardPicture(*card);

    const float nameX = -0.11f * W_, nameY = -0.17f * H_;
    // The tool's name keeps its full size.
    newCardTitle(*card, nameX, nameY, false);
    // The description shares the title's x and starts 32 units below it.
    newCardLine(*card, desc, nameX, nameY + 32);

    card->scale(scale, scale);
    insertInto(displayGroup, card);
    return card;
}

} // namespace game
