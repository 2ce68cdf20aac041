// The drawing operations of Item: the icon and the reward card.
#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game/economy/Item.h"
#include "game/economy/ItemIconGroup.h"
#include "game/frame/UIData.h"
#include "game/ui/ItemIcon.h"

namespace game {

namespace {

void insertInto(engine::Group* group, const engine::DisplayObjectPtr& obj) {
    if (group) {
        group->insert(obj);
    } else if (auto* core = engine::Core::current()) {
        core->stage().insert(obj);
    }
}

} // namespace

std::shared_ptr<ItemIconGroup> Item::newIcon(float x, float y, engine::Group* group, TouchHandler onEvent,
                                             int id, float scale) {
    namespace d = engine::display;
    auto iconGroup = std::make_shared<ItemIconGroup>(weak_from_this());
    iconGroup->x = x, iconGroup->y = y;
    iconGroup->name = name;
    iconGroup->type = type;

    if (type == "Scroll" && canAnyoneLearn())
        d::newImageRect(iconGroup.get(), ItemIcon::LEARNABLE_OUTLINE, 90, 90);

    ItemIcon::Params iconParams;
    iconParams.item = this;
    iconParams.parent = iconGroup.get();
    iconParams.size = ICON_SIZE;
    ItemIcon::newItemIcon(iconParams);

    std::string mark;
    if (iconQualityLevel() > 0) {
        mark = "+" + std::to_string(iconQualityLevel());
    } else if (type == "Gold" || type == "Key") {
        mark = getAmountText();
    }
    if (!mark.empty()) {
        iconGroup->amountText = d::newBitmapText(iconGroup.get(), mark, BITMAP_FONT_NUMBERS, 34, 34, 27);
        iconGroup->amountText->anchorX = 1;
    }

    if (showsUnfoundStar()) {
        if (auto star = d::newImageRect(iconGroup.get(), "UI/Material Star.png", 21.5f, 20.5f))
            star->x = -ICON_SIZE / 2 + 12, star->y = -ICON_SIZE / 2 + 12;
    }

    iconGroup->installTouch(std::move(onEvent));
    iconGroup->touchRect->set<std::string>("name", name);
    iconGroup->setId(id);

    iconGroup->scale(scale, scale);
    insertInto(group, iconGroup);
    icon = iconGroup;
    return iconGroup;
}

engine::GroupPtr Item::newGraphic(float x, float y, engine::Group* displayGroup, TouchHandler, int,
                                  float scale) {
    namespace d = engine::display;
    auto card = std::make_shared<engine::Group>();
    card->x = x, card->y = y;
    graphic = card;

    if (auto bg = d::newImageRect(card.get(), "UI/Item_Info_Bg_Small_" + std::to_string(rarity) + ".png", 330,
                                  180)) {
        bg->anchorY = 0;
        bg->y = -H_ / 4;
    }

    ItemIcon::Params iconParams;
    iconParams.item = this;
    iconParams.bgX = -0.185f * W_, iconParams.bgY = -0.14f * H_;
    iconParams.x = -0.1875f * W_, iconParams.y = -0.14f * H_;
    ItemIcon::newItemIcon(iconParams);

    const float nameX = -0.11f * W_, nameY = -0.17f * H_;
    auto shadow = d::newText(card.get(), name, nameX + 1.5f, nameY + 1.5f, titleFont, 34);
    shadow->setFillColor(0, 0, 0);
    auto title = d::newText(card.get(), name, nameX, nameY, titleFont, 34);
    title->setFillColor(fontColor);
    for (auto& text : {shadow, title}) {
        text->anchorX = 0;
        text->xScale = fontScale;
        adjustNameSize(*text);
    }

    auto amount = d::newText(card.get(), getAmountText(), nameX, nameY + 32, textFont, 16);
    amount->anchorX = 0;
    amount->setFillColor(fontColor);

    card->scale(scale, scale);
    insertInto(displayGroup, card);
    return card;
}

} // namespace game
