// The drawing operations of Material: its picture, icon and info card.
#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game/assembly/GameApp.h"
#include "game/base/UIData.h"
#include "game/economy/ItemIconGroup.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/ui/ItemIcon.h"

namespace game {

namespace {

// The icon group keeps its count as a number under this key, so updateAmountText can add to it
// without parsing a text such as "7/3".
constexpr const char* COUNT_KEY = "amountCount";
constexpr const char* STAR_IMAGE = "UI/Material Star.png";

// Gives 0 when there is no running app or no player yet, so a recipe icon can still be drawn and
// reads "0/3".
int heldAmount(const std::string& name) {
    auto* app = GameApp::currentPtr();
    return app && app->world.player ? app->world.player->getAmount(name) : 0;
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives "3". Going through an
// integer also keeps the decimals of std::to_string(double) off the icon.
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

// Draws the frame and then the picture itself instead of calling newIconPicture. The order
// matters, since the picture has to lie on the frame.
std::shared_ptr<ItemIconGroup> Material::newIcon(float x, float y, engine::Group* group, TouchHandler onEvent,
                                                 int id, float scale, bool isRecipe, bool useTemp) {
    namespace d = engine::display;
    auto iconGroup = newIconGroup(x, y);
    iconGroup->type = "Material";

    // The picture was chosen at construction, so no fallback here.
    d::newImageRect(iconGroup.get(), ItemIcon::framePath(rarity), ICON_SIZE, ICON_SIZE);
    d::newImageRect(iconGroup.get(), image, ICON_SIZE, ICON_SIZE);

    double count = amount;
    std::string text = std::to_string(amount);
    // useTemp wins when both flags are set. A recipe icon shows units held against units needed:
    // with 7 held and a tempAmnt of 3 the text is "7/3", while the stored count is 3.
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

    finishIcon(iconGroup, group, std::move(onEvent), id, scale);
    return iconGroup;
}

// Adds amnt to the count shown on the latest icon and leaves amount and tempAmnt as they are. For
// a recipe the held part is looked up again: "7/3" with an amnt of 2 becomes "7/5" if 7 are still
// held. Does nothing before an icon with an amount text exists.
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

// Follows Item::newGraphic, but the line under the title lists the bonus stats instead of the
// amount. The amount appears only on a customer's card, as a number over the picture.
engine::GroupPtr Material::newGraphic(float x, float y, engine::Group* displayGroup, TouchHandler, int,
                                      float scale, bool isCustomer) {
    namespace d = engine::display;
    auto card = newSmallCard(x, y);
    // The same centre newCardPicture uses, so the star lands on the corner of the picture and not
    // of the card.
    const float iconX = cardIconX(), iconY = cardIconY();

    if (bossItem) {
        if (auto star = d::newImageRect(card.get(), STAR_IMAGE, 21.5f, 20.5f))
            star->x = iconX - ICON_SIZE / 2 + 12, star->y = iconY - ICON_SIZE / 2 + 12;
    }
    if (isCustomer) newCardStackAmount(*card, amount);

    const float nameX = -0.11f * W_, nameY = -0.17f * H_;
    newCardTitle(*card, nameX, nameY);

    newCardLine(*card, compileBonusStats(bonusStats), nameX, nameY + 32);

    card->scale(scale, scale);
    insertInto(displayGroup, card);
    return card;
}

} // namespace game
