// The drawing of Consumable: its icon and info card.
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Consumable.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/ui/ItemIcon.h"
#include "game/views/ItemDraw.h"
#include "game/views/ItemDrawParts.h"

namespace game {

namespace {

// The icon remembers the form it was built with, so showAmount shows the same form again.
constexpr const char* RECIPE_KEY = "isRecipe";

// The units of that consumable the player holds in the item list.
int heldAmount(const std::string& name) {
    auto* shell = Shell::currentPtr();
    if (!shell || !shell->world.player) return 0;
    for (const auto& entry : shell->world.player->itemList)
        if (auto stack = std::dynamic_pointer_cast<Consumable>(entry); stack && stack->name == name)
            return stack->amount;
    return 0;
}

std::string amountLabel(const std::string& name, int count, bool isRecipe) {
    return isRecipe ? std::to_string(heldAmount(name)) + "/" + std::to_string(count) : std::to_string(count);
}

} // namespace

namespace itemdraw {

ItemIconGroupPtr newConsumableIcon(const std::shared_ptr<Consumable>& consumable, float x, float y,
                                   engine::Group* group, TouchHandler onEvent, int id, float scale,
                                   bool isRecipe) {
    namespace d = engine::display;
    const float size = Item::ICON_SIZE;
    auto iconGroup = newIconGroup(consumable, x, y);
    iconGroup->type = "Consumable";

    d::newImageRect(iconGroup.get(), ItemIcon::framePath(consumable->rarity), size, size);
    // A missing picture shows the default one rather than an empty frame.
    if (!d::newImageRect(iconGroup.get(), consumable->image, size, size))
        d::newImageRect(iconGroup.get(), Item::DEFAULT_IMAGE, size, size);

    iconGroup->amountText =
        d::newBitmapText(iconGroup.get(), amountLabel(consumable->name, consumable->amount, isRecipe),
                         BITMAP_FONT_NUMBERS, 34, 34, 27);
    iconGroup->amountText->anchorX = 1;
    iconGroup->set<bool>(RECIPE_KEY, isRecipe);

    finishIcon(*consumable, iconGroup, group, std::move(onEvent), id, scale);
    return iconGroup;
}

engine::GroupPtr newConsumableCard(Consumable& consumable, float x, float y, engine::Group* group,
                                   float scale, bool isCustomer) {
    auto card = newSmallCard(consumable, x, y);
    if (isCustomer) newCardStackAmount(*card, consumable.amount);

    // A second description line lifts the name and the first line to make room.
    const float lift = consumable.desc2.empty() ? 0.f : 8.f;
    const float nameX = -0.11f * W_, nameY = -0.17f * H_ - lift;
    newCardTitle(consumable, *card, nameX, nameY);

    newCardLine(*card, consumable.desc1, nameX, nameY + 32);
    if (!consumable.desc2.empty()) newCardLine(*card, consumable.desc2, nameX, nameY + 52);

    card->scale(scale, scale);
    insertInto(group, card);
    return card;
}

} // namespace itemdraw

void showAmount(ItemIconGroup& icon, const Consumable& consumable) {
    if (!icon.amountText) return;
    icon.amountText->setText(
        amountLabel(consumable.name, consumable.amount, icon.getOr<bool>(RECIPE_KEY, false)));
}

} // namespace game
