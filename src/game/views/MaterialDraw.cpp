// The drawing of Material: its icon and info card.
#include <cmath>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/ui/ItemIcon.h"
#include "game/views/ItemDraw.h"
#include "game/views/ItemDrawParts.h"

namespace game {

namespace {

// The number behind the amount text, kept on the icon as a double so that updateAmountText need
// not parse the text back.
constexpr const char* COUNT_KEY = "amountCount";
constexpr const char* STAR_IMAGE = "UI/Material Star.png";

// Gives 0 when no game or player is running, so a recipe icon then reads "0/3" for three needed.
int heldAmount(const std::string& name) {
    auto* shell = Shell::currentPtr();
    return shell && shell->world.player ? shell->world.player->getAmount(name) : 0;
}

// Rounds to the nearest whole number, halves away from zero: 2.5 shows as "3".
std::string wholeText(double value) {
    return std::to_string(static_cast<long long>(std::llround(value)));
}

} // namespace

namespace itemdraw {

ItemIconGroupPtr newMaterialIcon(const std::shared_ptr<Material>& material, float x, float y,
                                 engine::Group* group, TouchHandler onEvent, int id, float scale,
                                 bool isRecipe, bool useTemp) {
    namespace d = engine::display;
    const float size = Item::ICON_SIZE;
    auto iconGroup = newIconGroup(material, x, y);
    iconGroup->type = "Material";

    // The picture was chosen at construction, so no fallback here.
    d::newImageRect(iconGroup.get(), ItemIcon::framePath(material->rarity), size, size);
    d::newImageRect(iconGroup.get(), material->image, size, size);

    // Three readings of the amount, with useTemp winning over isRecipe. For amount 12, tempAmnt 3
    // and 7 held by the player, the plain icon shows "12", useTemp shows "3" and a recipe shows
    // "7/3". The count stored below is then 12, 3 and 3: for a recipe it is the needed number, not
    // the held one.
    double count = material->amount;
    std::string text = std::to_string(material->amount);
    if (useTemp) {
        count = material->tempAmnt;
        text = std::to_string(material->tempAmnt);
    } else if (isRecipe) {
        count = material->tempAmnt;
        text = std::to_string(heldAmount(material->name)) + "/" + std::to_string(material->tempAmnt);
    }
    iconGroup->amountText = d::newBitmapText(iconGroup.get(), text, BITMAP_FONT_NUMBERS, 34, 34, 27);
    // Anchored at its right edge, so longer numbers grow to the left and stay inside the icon's
    // right side.
    iconGroup->amountText->anchorX = 1;
    iconGroup->set<double>(COUNT_KEY, count);

    if (material->bossItem) {
        if (auto star = d::newImageRect(iconGroup.get(), STAR_IMAGE, 21.5f, 20.5f))
            star->x = -size / 2 + 12, star->y = -size / 2 + 12;
    }

    // Comes last because it also inserts the icon, which should have all its pieces and its type
    // by then.
    finishIcon(*material, iconGroup, group, std::move(onEvent), id, scale);
    return iconGroup;
}

engine::GroupPtr newMaterialCard(Material& material, float x, float y, engine::Group* group, float scale,
                                 bool isCustomer) {
    namespace d = engine::display;
    auto card = newSmallCard(material, x, y);
    const float iconX = cardIconX(), iconY = cardIconY();

    if (material.bossItem) {
        // The same corner offset as on the icon, measured from where the card places the picture.
        if (auto star = d::newImageRect(card.get(), STAR_IMAGE, 21.5f, 20.5f))
            star->x = iconX - Item::ICON_SIZE / 2 + 12, star->y = iconY - Item::ICON_SIZE / 2 + 12;
    }
    if (isCustomer) newCardStackAmount(*card, material.amount);

    const float nameX = -0.11f * W_, nameY = -0.17f * H_;
    newCardTitle(material, *card, nameX, nameY);

    newCardLine(*card, Item::compileBonusStats(material.bonusStats), nameX, nameY + 32);

    // Scales the finished group, so the places above are all in unscaled card units.
    card->scale(scale, scale);
    insertInto(group, card);
    return card;
}

} // namespace itemdraw

// Adds to the stored count and rewrites the text from it. Fractions are kept between calls: 3 plus
// 0.4 twice is held as 3.8 and shown as "4". On a recipe icon `amnt` changes the needed number
// while the held one is read afresh, so "7/3" with 3 added becomes "7/6". An icon without a stored
// count starts from the material's amount.
void updateAmountText(ItemIconGroup& icon, const Material& material, double amnt, bool isRecipe) {
    if (!icon.amountText) return;
    const double count = icon.getOr<double>(COUNT_KEY, material.amount) + amnt;
    icon.set<double>(COUNT_KEY, count);
    icon.amountText->setText(isRecipe ? std::to_string(heldAmount(material.name)) + "/" + wholeText(count)
                                      : wholeText(count));
}

} // namespace game
