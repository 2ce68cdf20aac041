// The drawing of IAPItem: the tool's icon and card.
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/IAPItem.h"
#include "game/views/ItemDrawParts.h"

namespace game::itemdraw {

namespace {

constexpr engine::Color TOUCH_IDLE{1, 1, 1, 0.01f};
constexpr engine::Color TOUCH_PRESSED{1, 1, 0, 0.2f};

} // namespace

// Unlike the reward icon, this one makes its own rounded touch area before installTouch, because
// the listener has to reach it to change the tint. The tool must not be null.
ItemIconGroupPtr newToolIcon(const std::shared_ptr<IAPItem>& tool, float x, float y, engine::Group* group,
                             TouchHandler onEvent, int id, float scale) {
    namespace d = engine::display;
    auto iconGroup = newIconGroup(tool, x, y);
    newIconPicture(*tool, *iconGroup);

    iconGroup->touchRect = d::newRoundedRect(iconGroup.get(), 0, 0, Item::ICON_SIZE, Item::ICON_SIZE, 12);
    iconGroup->touchRect->setFillColor(TOUCH_IDLE);
    // Held weakly so that the listener does not keep the rectangle alive. Once it is gone the tint
    // is skipped, and the touch is still passed on.
    std::weak_ptr<engine::RectObject> area = iconGroup->touchRect;
    // The icon group hands every touch on; the tint is the tool's own.
    iconGroup->installTouch([area, onEvent](engine::TouchEvent& event) {
        // Every phase other than began and moved restores the idle colour, so the tint ends with
        // the touch however it ends.
        if (auto rect = area.lock())
            rect->setFillColor(event.phase == "began" || event.phase == "moved" ? TOUCH_PRESSED : TOUCH_IDLE);
        return onEvent ? onEvent(event) : true;
    });
    iconGroup->touchRect->set<std::string>("name", tool->name);
    iconGroup->setId(id);

    iconGroup->scale(scale, scale);
    insertInto(group, iconGroup);
    return iconGroup;
}

engine::GroupPtr newToolCard(IAPItem& tool, float x, float y, engine::Group* group, float scale) {
    namespace d = engine::display;
    auto card = std::make_shared<engine::Group>();
    card->x = x, card->y = y;

    if (auto bg = d::newImageRect(card.get(), "UI/Item_Info_Bg_" + std::to_string(tool.rarity) + ".png",
                                  IAPItem::CARD_WIDTH, IAPItem::CARD_HEIGHT)) {
        // With the anchor at the top edge, y places the top of the background a quarter of H_
        // above the card's origin. Without the image the card simply has no background.
        bg->anchorY = 0;
        bg->y = -H_ / 4;
    }

    newCardPicture(tool, *card);

    // Name and description share this left edge, the description 32 units lower.
    const float nameX = -0.11f * W_, nameY = -0.17f * H_;
    // The tool's name keeps its full size.
    newCardTitle(tool, *card, nameX, nameY, false);
    newCardLine(*card, tool.desc, nameX, nameY + 32);

    card->scale(scale, scale);
    insertInto(group, card);
    return card;
}

} // namespace game::itemdraw
