// The drawing operations of Material: its picture, icon and info card.
#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game/economy/ItemIconGroup.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/frame/GameApp.h"
#include "game/frame/UIData.h"
#include "game/ui/ItemIcon.h"

namespace game {

namespace {

constexpr const char* COUNT_KEY = "amountCount";
constexpr const char* STAR_IMAGE = "UI/Material Star.png";

void insertInto(engine::Group* group, const engine::DisplayObjectPtr& obj) {
    if (group) {
        group->insert(obj);
    } else if (auto* core = engine::Core::current()) {
        core->stage().insert(obj);
    }
}

int heldAmount(const std::string& name) {
    auto* app = GameApp::currentPtr();
    return app && app->world.player ? app->world.player->getAmount(name) : 0;
}

std::string wholeText(double value) {
    return std::to_string(static_cast<long long>(std::llround(value)));
}

} // namespace

void Material::getImage() {
    const std::string path = "Materials/" + itemType + "/" + name + ".png";
    image = engine::display::imageExists(path) ? path : std::string(DEFAULT_IMAGE);
}

std::shared_ptr<ItemIconGroup> Material::newIcon(float x, float y, engine::Group* group, TouchHandler onEvent,
                                                 int id, float scale) {
    return newIcon(x, y, group, std::move(onEvent), id, scale, false, false);
}

std::shared_ptr<ItemIconGroup> Material::newIcon(float x, float y, engine::Group* group, TouchHandler onEvent,
                                                 int id, float scale, bool isRecipe, bool useTemp) {
    namespace d = engine::display;
    auto iconGroup = std::make_shared<ItemIconGroup>(weak_from_this());
    iconGroup->x = x, iconGroup->y = y;
    iconGroup->name = name;
    iconGroup->type = "Material";

    // The picture was chosen at construction, so no fallback here.
    d::newImageRect(iconGroup.get(), ItemIcon::framePath(rarity), ICON_SIZE, ICON_SIZE);
    d::newImageRect(iconGroup.get(), image, ICON_SIZE, ICON_SIZE);

    double count = amount;
    std::string text = std::to_string(amount);
    if (useTemp) {
        count = tempAmnt;
        text = std::to_string(tempAmnt);
    } else if (isRecipe) {
        count = tempAmnt;
        text = std::to_string(heldAmount(name)) + "/" + std::to_string(tempAmnt);
    }
    iconGroup->amountText = d::newBitmapText(iconGroup.get(), text, BITMAP_FONT_NUMBERS, 34, 34, 27);
    iconGroup->amountText->anchorX = 1;
    iconGroup->set<double>(COUNT_KEY, count);

    if (bossItem) {
        if (auto star = d::newImageRect(iconGroup.get(), STAR_IMAGE, 21.5f, 20.5f))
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

void Material::updateAmountText(double amnt, bool isRecipe) {
    if (!icon || !icon->amountText) return;
    const double count = icon->getOr<double>(COUNT_KEY, amount) + amnt;
    icon->set<double>(COUNT_KEY, count);
    icon->amountText->setText(isRecipe ? std::to_string(heldAmount(name)) + "/" + wholeText(count)
                                       : wholeText(count));
}

engine::GroupPtr Material::newGraphic(float x, float y, engine::Group* displayGroup, TouchHandler onEvent,
                                      int id, float scale) {
    return newGraphic(x, y, displayGroup, std::move(onEvent), id, scale, false);
}

engine::GroupPtr Material::newGraphic(float x, float y, engine::Group* displayGroup, TouchHandler, int,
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

    if (bossItem) {
        if (auto star = d::newImageRect(card.get(), STAR_IMAGE, 21.5f, 20.5f))
            star->x = iconX - ICON_SIZE / 2 + 12, star->y = iconY - ICON_SIZE / 2 + 12;
    }
    if (isCustomer) {
        auto stack = d::newBitmapText(card.get(), std::to_string(amount), BITMAP_FONT_NUMBERS, 34, iconX + 34,
                                      iconY + 27);
        stack->anchorX = 1;
    }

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

    auto stats = d::newText(card.get(), compileBonusStats(bonusStats), nameX, nameY + 32, textFont, 16);
    stats->anchorX = 0;
    stats->setFillColor(fontColor);

    card->scale(scale, scale);
    insertInto(displayGroup, card);
    return card;
}

} // namespace game
