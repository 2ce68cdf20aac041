// The drawing operations of Consumable: its icon and info card.
#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game/economy/Consumable.h"
#include "game/economy/ItemIconGroup.h"
#include "game/economy/Player.h"
#include "game/frame/GameApp.h"
#include "game/frame/UIData.h"
#include "game/ui/ItemIcon.h"

namespace game {

namespace {

constexpr const char* COUNT_KEY = "amountCount";

void insertInto(engine::Group* group, const engine::DisplayObjectPtr& obj) {
    if (group) {
        group->insert(obj);
    } else if (auto* core = engine::Core::current()) {
        core->stage().insert(obj);
    }
}

// The units of that consumable the player holds in the item list.
int heldAmount(const std::string& name) {
    auto* app = GameApp::currentPtr();
    if (!app || !app->world.player) return 0;
    for (const auto& entry : app->world.player->itemList)
        if (auto stack = std::dynamic_pointer_cast<Consumable>(entry); stack && stack->name == name)
            return stack->amount;
    return 0;
}

std::string amountLabel(const std::string& name, int count, bool isRecipe) {
    return isRecipe ? std::to_string(heldAmount(name)) + "/" + std::to_string(count) : std::to_string(count);
}

} // namespace

std::shared_ptr<ItemIconGroup> Consumable::newIcon(float x, float y, engine::Group* group,
                                                   TouchHandler onEvent, int id, float scale) {
    return newIcon(x, y, group, std::move(onEvent), id, scale, false);
}

std::shared_ptr<ItemIconGroup> Consumable::newIcon(float x, float y, engine::Group* group,
                                                   TouchHandler onEvent, int id, float scale, bool isRecipe) {
    namespace d = engine::display;
    auto iconGroup = std::make_shared<ItemIconGroup>(weak_from_this());
    iconGroup->x = x, iconGroup->y = y;
    iconGroup->name = name;
    iconGroup->type = "Consumable";

    d::newImageRect(iconGroup.get(), ItemIcon::framePath(rarity), ICON_SIZE, ICON_SIZE);
    // A missing picture shows the default one rather than an empty frame.
    if (!d::newImageRect(iconGroup.get(), image, ICON_SIZE, ICON_SIZE))
        d::newImageRect(iconGroup.get(), DEFAULT_IMAGE, ICON_SIZE, ICON_SIZE);

    iconGroup->amountText = d::newBitmapText(iconGroup.get(), amountLabel(name, amount, isRecipe),
                                             BITMAP_FONT_NUMBERS, 34, 34, 27);
    iconGroup->amountText->anchorX = 1;
    iconGroup->set<int>(COUNT_KEY, amount);

    iconGroup->installTouch(std::move(onEvent));
    iconGroup->touchRect->set<std::string>("name", name);
    iconGroup->setId(id);

    iconGroup->scale(scale, scale);
    insertInto(group, iconGroup);
    icon = iconGroup;
    return iconGroup;
}

void Consumable::updateAmount(int delta, bool isRecipe) {
    amount += delta;
    if (!icon || !icon->amountText) return;
    const int count = icon->getOr<int>(COUNT_KEY, amount - delta) + delta;
    icon->set<int>(COUNT_KEY, count);
    icon->amountText->setText(amountLabel(name, count, isRecipe));
}

engine::GroupPtr Consumable::newGraphic(float x, float y, engine::Group* displayGroup, TouchHandler onEvent,
                                        int id, float scale) {
    return newGraphic(x, y, displayGroup, std::move(onEvent), id, scale, false);
}

engine::GroupPtr Consumable::newGraphic(float x, float y, engine::Group* displayGroup, TouchHandler, int,
                                        float scale, bool isCustomer) {
    namespace d = engine::display;
    auto card = std::make_shared<engine::Group>();
    card->x = x, card->y = y;
    graphic = card;

    if (auto bg = d::newImageRect(card.get(), "UI/Item_Info_Bg_Small_" + std::to_string(rarity) + ".png", 330,
                                  180)) {
        bg->anchorY = 0;
        bg->y = -H_ / 4;
    }

    const float iconX = -0.1875f * W_, iconY = -0.14f * H_;
    ItemIcon::Params iconParams;
    iconParams.item = this;
    iconParams.parent = card.get();
    iconParams.bgX = -0.185f * W_, iconParams.bgY = iconY;
    iconParams.x = iconX, iconParams.y = iconY;
    ItemIcon::newItemIcon(iconParams);

    if (isCustomer) {
        auto stack = d::newBitmapText(card.get(), std::to_string(amount), BITMAP_FONT_NUMBERS, 34, iconX + 34,
                                      iconY + 27);
        stack->anchorX = 1;
    }

    // A second description line lifts the name and the first line to make room.
    const float lift = desc2.empty() ? 0.f : 8.f;
    const float nameX = -0.11f * W_, nameY = -0.17f * H_ - lift;
    auto shadow = d::newText(card.get(), name, nameX + 1.5f, nameY + 1.5f, titleFont, 34);
    shadow->setFillColor(0, 0, 0);
    auto title = d::newText(card.get(), name, nameX, nameY, titleFont, 34);
    title->setFillColor(fontColor);
    for (auto& text : {shadow, title}) {
        text->anchorX = 0;
        text->xScale = fontScale;
        adjustNameSize(*text);
    }

    auto line1 = d::newText(card.get(), desc1, nameX, nameY + 32, textFont, 16);
    line1->anchorX = 0;
    line1->setFillColor(fontColor);
    if (!desc2.empty()) {
        auto line2 = d::newText(card.get(), desc2, nameX, nameY + 52, textFont, 16);
        line2->anchorX = 0;
        line2->setFillColor(fontColor);
    }

    card->scale(scale, scale);
    insertInto(displayGroup, card);
    return card;
}

} // namespace game
