// The drawing operations of Consumable: its icon and info card.
#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game/assembly/GameApp.h"
#include "game/base/UIData.h"
#include "game/economy/Consumable.h"
#include "game/economy/ItemIconGroup.h"
#include "game/economy/Player.h"
#include "game/ui/ItemIcon.h"

namespace game {

namespace {

// The icon keeps its own count under this key, so updateAmount can carry on from the number shown.
constexpr const char* COUNT_KEY = "amountCount";

// The units of that consumable the player holds in the item list.
int heldAmount(const std::string& name) {
    // Without a running app or a player the count is 0, so a recipe label still has a number to
    // show.
    auto* app = GameApp::currentPtr();
    if (!app || !app->world.player) return 0;
    for (const auto& entry : app->world.player->itemList)
        if (auto stack = std::dynamic_pointer_cast<Consumable>(entry); stack && stack->name == name)
            return stack->amount;
    return 0;
}

// A recipe shows held units against needed ones: 3 held and 5 needed gives "3/5". Otherwise the
// count stands alone.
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
    auto iconGroup = newIconGroup(x, y);
    iconGroup->type = "Consumable";

    d::newImageRect(iconGroup.get(), ItemIcon::framePath(rarity), ICON_SIZE, ICON_SIZE);
    // A missing picture shows the default one rather than an empty frame.
    if (!d::newImageRect(iconGroup.get(), image, ICON_SIZE, ICON_SIZE))
        d::newImageRect(iconGroup.get(), DEFAULT_IMAGE, ICON_SIZE, ICON_SIZE);

    iconGroup->amountText = d::newBitmapText(iconGroup.get(), amountLabel(name, amount, isRecipe),
                                             BITMAP_FONT_NUMBERS, 34, 34, 27);
    iconGroup->amountText->anchorX = 1;
    // Stores the same amount the label was just made from, so the two agree from the start.
    iconGroup->set<int>(COUNT_KEY, amount);

    finishIcon(iconGroup, group, std::move(onEvent), id, scale);
    return iconGroup;
}

// The amount changes even when no icon is up; then there is no label to redraw. With an amount of
// 5 shown and a delta of -2, the amount and the stored count both become 3.
void Consumable::updateAmount(int delta, bool isRecipe) {
    amount += delta;
    if (!icon || !icon->amountText) return;
    // The amount already includes delta, so the fallback takes it off again before it is added: 3
    // - (-2) + (-2) = 3.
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
    auto card = newSmallCard(x, y);
    // Only a customer's card shows the size of the stack.
    if (isCustomer) newCardStackAmount(*card, amount);

    // A second description line lifts the name and the first line to make room.
    const float lift = desc2.empty() ? 0.f : 8.f;
    // The description lines are placed from nameY, so the lift moves them along with the name;
    // subtracting it moves them up, as y grows downwards.
    const float nameX = -0.11f * W_, nameY = -0.17f * H_ - lift;
    newCardTitle(*card, nameX, nameY);

    newCardLine(*card, desc1, nameX, nameY + 32);
    if (!desc2.empty()) newCardLine(*card, desc2, nameX, nameY + 52);

    // Scaled once the contents are in place, so the offsets above are in unscaled units.
    card->scale(scale, scale);
    insertInto(displayGroup, card);
    return card;
}

} // namespace game
