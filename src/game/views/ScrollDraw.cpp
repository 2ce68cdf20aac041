// The drawing of Scroll: its large and small cards (its icon is the reward icon).
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Scroll.h"
#include "game/ui/ItemIcon.h"
#include "game/views/ItemDraw.h"
#include "game/views/ItemDrawParts.h"
#include "game/views/ItemMarks.h"

namespace game {

namespace {

constexpr float TITLE_WIDTH_LIMIT = 240;
constexpr float TEACH_WIDTH_LIMIT = 300;
// " Scroll" and " recipe" are both seven characters.
constexpr std::size_t TAIL_LENGTH = 7;

// Drops the last seven characters: "Fire Scroll" gives "Fire". A text of seven characters or fewer
// gives an empty string, which also keeps the subtraction from going below zero.
std::string cutTail(const std::string& text) {
    return text.size() > TAIL_LENGTH ? text.substr(0, text.size() - TAIL_LENGTH) : std::string();
}

engine::TextPtr leftText(engine::Group* card, const std::string& text, float x, float y, const char* font,
                         float size, const engine::Color& color) {
    auto t = engine::display::newText(card, text, x, y, font, size);
    t->anchorX = 0;
    t->setFillColor(color);
    return t;
}

// The shadowed title name + " Scroll"; when it does not fit even shrunk, "Scroll" goes to a second
// line of secondSize. Returns the y below the title.
float drawTitle(engine::Group* card, const std::string& name, float x, float y, float size,
                float secondSize) {
    const std::string full = name + " Scroll";
    auto shadow = leftText(card, full, x + 1.5f, y + 1.5f, titleFont, size, {0, 0, 0, 1});
    auto title = leftText(card, full, x, y, titleFont, size, fontColor);
    // The shadow gets the same scale and shrinking as the title; otherwise the two would drift
    // apart along the line.
    for (auto& text : {shadow, title}) {
        text->xScale = fontScale;
        adjustNameSize(*text);
    }
    // Measured after the shrinking, since only a name still too wide needs the second line. One
    // line returns y + 32, two lines y + 26 + 24 = y + 50, and the caller places its next text
    // there.
    if (title->width <= TITLE_WIDTH_LIMIT) return y + 32;
    shadow->setText(cutTail(full));
    title->setText(cutTail(full));
    const float secondY = y + 26;
    leftText(card, "Scroll", x + 1.5f, secondY + 1.5f, titleFont, secondSize, {0, 0, 0, 1});
    leftText(card, "Scroll", x, secondY, titleFont, secondSize, fontColor);
    return secondY + 24;
}

engine::GroupPtr newScrollBase(Scroll& scroll, float x, float y, const std::string& background) {
    namespace d = engine::display;
    auto card = std::make_shared<engine::Group>();
    card->x = x, card->y = y;
    if (auto bg = d::newImageRect(card.get(), background, 330, 180)) {
        // Anchored at its top edge, so the background hangs down from a quarter of the screen
        // height above the card's origin.
        bg->anchorY = 0;
        bg->y = -H_ / 4;
    }
    ItemIcon::Params iconParams;
    iconParams.item = &scroll;
    iconParams.parent = card.get();
    // The frame and the picture share one centre, and the star below is placed from it.
    iconParams.bgX = iconParams.x = -0.185f * W_;
    iconParams.bgY = iconParams.y = -0.14f * H_;
    ItemIcon::newItemIcon(iconParams);
    // Depends on the player's crafters at the time of drawing; a card already made does not change
    // when the recipe is learned.
    if (game::showsUnfoundStar(scroll)) {
        if (auto star = d::newImageRect(card.get(), "UI/Material Star.png", 21.5f, 20.5f))
            star->x = iconParams.x - Item::ICON_SIZE / 2 + 12,
            star->y = iconParams.y - Item::ICON_SIZE / 2 + 12;
    }
    return card;
}

// Measured from the card's origin as fractions of the screen, like the icon's place, so the text
// keeps its position beside the picture.
constexpr float NAME_X = -0.11f * W_;
constexpr float NAME_Y = -0.17f * H_;

} // namespace

engine::GroupPtr itemdraw::newScrollCard(Scroll& scroll, float x, float y, engine::Group* group) {
    auto card = newScrollBase(scroll, x, y, "UI/Item_Info_Bg_" + std::to_string(scroll.rarity) + ".png");
    // The texts below start where the title ends, so a title of two lines pushes them down.
    const float lineY = drawTitle(card.get(), scroll.name, NAME_X, NAME_Y, 40, 24);

    const std::string teach = "Teaches a crafter " + scroll.name + " recipe";
    auto teachText = leftText(card.get(), teach, NAME_X, lineY, textFont, 16, fontColor);
    float requireY = lineY + 18;
    // When the sentence is too wide, its last word moves to a line of its own and the requirement
    // drops 18 further. With a one-line title and no wrap, the requirement sits at NAME_Y + 32 +
    // 18 = NAME_Y + 50; with a two-line title and a wrap, at NAME_Y + 50 + 36 = NAME_Y + 86.
    if (teachText->width > TEACH_WIDTH_LIMIT) {
        teachText->setText(cutTail(teach));
        leftText(card.get(), "recipe", NAME_X, requireY, textFont, 16, fontColor);
        requireY += 18;
    }
    leftText(card.get(), "Requires " + scroll.skillType + " Lv " + std::to_string(scroll.levelReq), NAME_X,
             requireY, textFont, 16, fontColor);

    insertInto(group, card);
    return card;
}

engine::GroupPtr newSmallScrollCard(Scroll& scroll, float x, float y, engine::Group* group, float scale) {
    auto card =
        newScrollBase(scroll, x, y, "UI/Item_Info_Bg_Small_" + std::to_string(scroll.rarity) + ".png");
    // The returned y is not needed, as nothing follows the title on the small card.
    drawTitle(card.get(), scroll.name, NAME_X, NAME_Y, 40, 26);
    card->scale(scale, scale);
    itemdraw::insertInto(group, card);
    return card;
}

} // namespace game
