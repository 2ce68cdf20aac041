// The drawing operations of Item: the icon and the reward card.
#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game//economy/Item.h"
#include "game/base/UIData.h"
#include "game/economy/ItemIconGroup.h"
#include "game/ui/ItemIcon.h"
#include "game/views/ItemMarks.h"

namespace game {

// A null group means the stage of the current core. With neither a group nor a core, the object is
// attached nowhere and lives only as long as the pointers its builder and caller hold.
void Item::insertInto(engine::Group* group, const engine::DisplayObjectPtr& obj) {
    if (group) {
        group->insert(obj);
    } else if (auto* core = engine::Core::current()) {
        core->stage().insert(obj);
    }
}

// The group gets a weak reference to the item, because finishIcon stores the group in the item's
// icon field and a strong one would tie the two into a cycle. The reference is empty unless a
// shared_ptr already owns the item.
std::shared_ptr<ItemIconGroup> Item::newIconGroup(float x, float y) {
    auto iconGroup = std::make_shared<ItemIconGroup>(weak_from_this());
    iconGroup->x = x, iconGroup->y = y;
    iconGroup->name = name;
    return iconGroup;
}

void Item::newIconPicture(ItemIconGroup& iconGroup) {
    ItemIcon::Params iconParams;
    iconParams.item = this;
    iconParams.parent = &iconGroup;
    iconParams.size = ICON_SIZE;
    ItemIcon::newItemIcon(iconParams);
}

// The last step of building an icon, called once the pictures and texts are in the group, so that
// the scale covers them together.
void Item::finishIcon(const std::shared_ptr<ItemIconGroup>& iconGroup, engine::Group* group,
                      TouchHandler onEvent, int id, float scale) {
    iconGroup->installTouch(std::move(onEvent));
    iconGroup->touchRect->set<std::string>("name", name);
    iconGroup->setId(id);

    iconGroup->scale(scale, scale);
    insertInto(group, iconGroup);
    // Only the latest icon is remembered. A second one built from the same item replaces it here,
    // and Material::updateAmountText then changes that one alone.
    icon = iconGroup;
}

float Item::cardIconX() {
    return -0.1875f * W_;
}

float Item::cardIconY() {
    return -0.14f * H_;
}

// The two x offsets differ by 0.0025 of W_: at a W_ of 400, bgX is -74 and x is -75. Both y
// offsets are the same.
void Item::newCardPicture(engine::Group& card) {
    ItemIcon::Params iconParams;
    iconParams.item = this;
    iconParams.parent = &card;
    iconParams.bgX = -0.185f * W_, iconParams.bgY = cardIconY();
    iconParams.x = cardIconX(), iconParams.y = cardIconY();
    ItemIcon::newItemIcon(iconParams);
}

engine::GroupPtr Item::newSmallCard(float x, float y) {
    namespace d = engine::display;
    auto card = std::make_shared<engine::Group>();
    card->x = x, card->y = y;
    graphic = card;

    // A picture that could not be made leaves the card without a background, and the rest is still
    // built on it.
    if (auto bg = d::newImageRect(card.get(), "UI/Item_Info_Bg_Small_" + std::to_string(rarity) + ".png", 330,
                                  180)) {
        bg->anchorY = 0;
        bg->y = -H_ / 4;
    }
    newCardPicture(*card);
    return card;
}

// The text is drawn twice, first in black 1.5 units right and down, then in fontColor on top. Both
// copies go through the same loop, since a different anchor, scale or fit would pull the shadow
// away from the title.
void Item::newCardTitle(engine::Group& card, float nameX, float nameY, bool fit) {
    namespace d = engine::display;
    auto shadow = d::newText(&card, name, nameX + 1.5f, nameY + 1.5f, titleFont, 34);
    shadow->setFillColor(0, 0, 0);
    auto title = d::newText(&card, name, nameX, nameY, titleFont, 34);
    title->setFillColor(fontColor);
    for (auto& text : {shadow, title}) {
        text->anchorX = 0;
        text->xScale = fontScale;
        if (fit) adjustNameSize(*text);
    }
}

// The offsets 34 and 27 from the picture's centre match those of the amount on an icon, so the
// number sits in the same corner on both.
void Item::newCardStackAmount(engine::Group& card, int amount) {
    auto stack = engine::display::newBitmapText(&card, std::to_string(amount), BITMAP_FONT_NUMBERS, 34,
                                                cardIconX() + 34, cardIconY() + 27);
    stack->anchorX = 1;
}

void Item::newCardLine(engine::Group& card, const std::string& text, float x, float y) {
    auto line = engine::display::newText(&card, text, x, y, textFont, 16);
    line->anchorX = 0;
    line->setFillColor(fontColor);
}

std::shared_ptr<ItemIconGroup> Item::newIcon(float x, float y, engine::Group* group, TouchHandler onEvent,
                                             int id, float scale) {
    namespace d = engine::display;
    auto iconGroup = newIconGroup(x, y);
    iconGroup->type = type;

    // Inserted before the picture, so the outline lies behind it.
    if (type == "Scroll" && showsLearnableOutline(*this))
        d::newImageRect(iconGroup.get(), ItemIcon::LEARNABLE_OUTLINE, 90, 90);

    newIconPicture(*iconGroup);

    std::string mark;
    // A quality level wins over an amount: level 3 gives "+3" even for a type that would show its
    // amount. Without either, mark stays empty and no text is made, so amountText must be checked
    // before use.
    if (iconQualityLevel() > 0) {
        mark = "+" + std::to_string(iconQualityLevel());
    } else if (type == "Gold" || type == "Key") {
        mark = getAmountText();
    }
    if (!mark.empty()) {
        iconGroup->amountText = d::newBitmapText(iconGroup.get(), mark, BITMAP_FONT_NUMBERS, 34, 34, 27);
        iconGroup->amountText->anchorX = 1;
    }

    // The star's centre lies 12 units in from the left and top edges: at an ICON_SIZE of 80, both
    // coordinates are -28.
    if (game::showsUnfoundStar(*this)) {
        if (auto star = d::newImageRect(iconGroup.get(), "UI/Material Star.png", 21.5f, 20.5f))
            star->x = -ICON_SIZE / 2 + 12, star->y = -ICON_SIZE / 2 + 12;
    }

    finishIcon(iconGroup, group, std::move(onEvent), id, scale);
    return iconGroup;
}

engine::GroupPtr Item::newGraphic(float x, float y, engine::Group* displayGroup, TouchHandler, int,
                                  float scale) {
    auto card = newSmallCard(x, y);
    const float nameX = -0.11f * W_, nameY = -0.17f * H_;
    newCardTitle(*card, nameX, nameY);
    newCardLine(*card, getAmountText(), nameX, nameY + 32);

    // Scaled only after every part is placed, as the offsets above are in unscaled card units.
    card->scale(scale, scale);
    insertInto(displayGroup, card);
    return card;
}

} // namespace game
