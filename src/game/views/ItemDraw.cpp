// The drawing of Item: the shared pieces, the icon and the reward card, and the choice by kind.
#include "game/views/ItemDraw.h"

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game/base/UIData.h"
#include "game/ui/ItemIcon.h"
#include "game/views/ItemDrawParts.h"
#include "game/views/ItemMarks.h"

namespace game {

namespace itemdraw {

// With neither a group nor a running core the object stays without a parent, and only the caller's
// pointer keeps it.
void insertInto(engine::Group* group, const engine::DisplayObjectPtr& obj) {
    if (group) {
        group->insert(obj);
    } else if (auto* core = engine::Core::current()) {
        core->stage().insert(obj);
    }
}

ItemIconGroupPtr newIconGroup(const ItemPtr& item, float x, float y) {
    auto iconGroup = std::make_shared<ItemIconGroup>(item);
    iconGroup->x = x, iconGroup->y = y;
    iconGroup->name = item->name;
    return iconGroup;
}

void newIconPicture(Item& item, ItemIconGroup& iconGroup) {
    ItemIcon::Params iconParams;
    iconParams.item = &item;
    iconParams.parent = &iconGroup;
    iconParams.size = Item::ICON_SIZE;
    ItemIcon::newItemIcon(iconParams);
}

// The last steps of an icon, run after its picture and marks are in place. installTouch has to
// come first, since the name is then stored on touchRect, which newRewardIcon does not set itself.
void finishIcon(Item& item, const ItemIconGroupPtr& iconGroup, engine::Group* group, TouchHandler onEvent,
                int id, float scale) {
    iconGroup->installTouch(std::move(onEvent));
    iconGroup->touchRect->set<std::string>("name", item.name);
    iconGroup->setId(id);

    iconGroup->scale(scale, scale);
    insertInto(group, iconGroup);
}

// The stack amount is placed from these two values as well, so it follows the picture when they
// change.
float cardIconX() {
    return -0.1875f * W_;
}

float cardIconY() {
    return -0.14f * H_;
}

void newCardPicture(Item& item, engine::Group& card) {
    ItemIcon::Params iconParams;
    iconParams.item = &item;
    iconParams.parent = &card;
    // The background's centre is slightly right of the picture's: with W_ at 640 they are at
    // -118.4 and -120.
    iconParams.bgX = -0.185f * W_, iconParams.bgY = cardIconY();
    iconParams.x = cardIconX(), iconParams.y = cardIconY();
    ItemIcon::newItemIcon(iconParams);
}

// Returned unscaled and not yet inserted; the caller adds its texts, then scales and inserts the
// card, as newRewardCard does.
engine::GroupPtr newSmallCard(Item& item, float x, float y) {
    namespace d = engine::display;
    auto card = std::make_shared<engine::Group>();
    card->x = x, card->y = y;

    if (auto bg = d::newImageRect(card.get(), "UI/Item_Info_Bg_Small_" + std::to_string(item.rarity) + ".png",
                                  330, 180)) {
        bg->anchorY = 0;
        bg->y = -H_ / 4;
    }
    newCardPicture(item, *card);
    return card;
}

void newCardTitle(const Item& item, engine::Group& card, float nameX, float nameY, bool fit) {
    namespace d = engine::display;
    // The shadow is made first so that it lies beneath the title, 1.5 units right and down. Both
    // get the same anchor, scale and fitting, otherwise the two would drift apart.
    auto shadow = d::newText(&card, item.name, nameX + 1.5f, nameY + 1.5f, titleFont, 34);
    shadow->setFillColor(0, 0, 0);
    auto title = d::newText(&card, item.name, nameX, nameY, titleFont, 34);
    title->setFillColor(fontColor);
    for (auto& text : {shadow, title}) {
        text->anchorX = 0;
        text->xScale = fontScale;
        if (fit) adjustNameSize(*text);
    }
}

void newCardStackAmount(engine::Group& card, int amount) {
    auto stack = engine::display::newBitmapText(&card, std::to_string(amount), BITMAP_FONT_NUMBERS, 34,
                                                cardIconX() + 34, cardIconY() + 27);
    // The right edge is fixed 34 units right of the picture's centre, so further digits grow to
    // the left.
    stack->anchorX = 1;
}

void newCardLine(engine::Group& card, const std::string& text, float x, float y) {
    auto line = engine::display::newText(&card, text, x, y, textFont, 16);
    line->anchorX = 0;
    line->setFillColor(fontColor);
}

ItemIconGroupPtr newRewardIcon(const ItemPtr& item, float x, float y, engine::Group* group,
                               TouchHandler onEvent, int id, float scale) {
    namespace d = engine::display;
    auto iconGroup = newIconGroup(item, x, y);
    iconGroup->type = item->type;

    // Added before the picture so that it lies behind it; at 90 units it shows as a border around
    // the icon.
    if (item->type == "Scroll" && showsLearnableOutline(*item))
        d::newImageRect(iconGroup.get(), ItemIcon::LEARNABLE_OUTLINE, 90, 90);

    newIconPicture(*item, *iconGroup);

    std::string mark;
    // A quality level comes before an amount: a Key with level 2 shows "+2", one with level 0 its
    // amount. Other types without a level get no mark.
    if (item->iconQualityLevel() > 0) {
        mark = "+" + std::to_string(item->iconQualityLevel());
    } else if (item->type == "Gold" || item->type == "Key") {
        mark = item->getAmountText();
    }
    if (!mark.empty()) {
        iconGroup->amountText = d::newBitmapText(iconGroup.get(), mark, BITMAP_FONT_NUMBERS, 34, 34, 27);
        iconGroup->amountText->anchorX = 1;
    }

    if (game::showsUnfoundStar(*item)) {
        // The star's centre is 12 units in from the left and top edges, at (-28, -28) on an
        // 80-unit icon.
        if (auto star = d::newImageRect(iconGroup.get(), "UI/Material Star.png", 21.5f, 20.5f))
            star->x = -Item::ICON_SIZE / 2 + 12, star->y = -Item::ICON_SIZE / 2 + 12;
    }

    finishIcon(*item, iconGroup, group, std::move(onEvent), id, scale);
    return iconGroup;
}

engine::GroupPtr newRewardCard(Item& item, float x, float y, engine::Group* group, float scale) {
    auto card = newSmallCard(item, x, y);
    const float nameX = -0.11f * W_, nameY = -0.17f * H_;
    newCardTitle(item, *card, nameX, nameY);
    newCardLine(*card, item.getAmountText(), nameX, nameY + 32);

    card->scale(scale, scale);
    insertInto(group, card);
    return card;
}

} // namespace itemdraw

// The kinds are tried in turn and anything left over is drawn as a reward. Scrolls have no branch
// here and end there too, where their outline is added. onEvent is moved only in the branch that
// returns, so it is still whole for the later ones.
ItemIconGroupPtr newIcon(const ItemPtr& item, float x, float y, engine::Group* group, TouchHandler onEvent,
                         int id, float scale, bool isRecipe, bool useTemp) {
    if (!item) return nullptr;
    if (auto material = std::dynamic_pointer_cast<Material>(item))
        return itemdraw::newMaterialIcon(material, x, y, group, std::move(onEvent), id, scale, isRecipe,
                                         useTemp);
    if (auto consumable = std::dynamic_pointer_cast<Consumable>(item))
        return itemdraw::newConsumableIcon(consumable, x, y, group, std::move(onEvent), id, scale, isRecipe);
    if (auto tool = std::dynamic_pointer_cast<IAPItem>(item))
        return itemdraw::newToolIcon(tool, x, y, group, std::move(onEvent), id, scale);
    return itemdraw::newRewardIcon(item, x, y, group, std::move(onEvent), id, scale);
}

// The same choice for cards, except that a scroll has its own branch, which passes neither scale
// nor isCustomer. Whatever matches no branch gets the reward card.
engine::GroupPtr newCard(Item& item, float x, float y, engine::Group* group, float scale, bool isCustomer) {
    if (auto* material = dynamic_cast<Material*>(&item))
        return itemdraw::newMaterialCard(*material, x, y, group, scale, isCustomer);
    if (auto* consumable = dynamic_cast<Consumable*>(&item))
        return itemdraw::newConsumableCard(*consumable, x, y, group, scale, isCustomer);
    if (auto* scroll = dynamic_cast<Scroll*>(&item)) return itemdraw::newScrollCard(*scroll, x, y, group);
    if (auto* tool = dynamic_cast<IAPItem*>(&item)) return itemdraw::newToolCard(*tool, x, y, group, scale);
    return itemdraw::newRewardCard(item, x, y, group, scale);
}

void adjustNameSize(engine::TextObject& textObject) {
    // The width is read again before each step. A text 260 wide at 34 is set to 34 once more, then
    // to 32 (about 245), 30 (about 229) and 28 (about 214), where it fits under 220 and the loop
    // ends. A text that already fits is left alone, and one still too wide at 24 stays at 24.
    for (float size = 34; size >= 24 && textObject.width > Item::NAME_WIDTH_LIMIT; size -= 2)
        textObject.setFontSize(size);
}

} // namespace game
