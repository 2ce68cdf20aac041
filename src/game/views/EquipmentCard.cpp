/*
 * Builds two kinds of equipment card, the full info card and the smaller known-recipe card, and
 * updates either in place. Both builders create the bonus and skill lines empty and let
 * setBonusAndSkill fill them, so first drawing and later updates share one rule. They also record
 * the icon position, name size and background path that updateImage and updateName need
 * afterwards. The card holds its item weakly, and updateBaseStats does nothing once the item is
 * gone.
 */
#include "game/views/EquipmentCard.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Equipment.h"
#include "game/ui/ItemIcon.h"
#include "game/views/ItemDraw.h"

namespace game {

namespace {

constexpr engine::Color TOUCH_IDLE{1, 1, 1, 0.01f};
constexpr engine::Color TOUCH_PRESSED{1, 1, 0, 0.2f};
constexpr engine::Color TOUCH_PRESSED_FAINT{1, 1, 0, 0.1f};
constexpr engine::Color SHADOW{0, 0, 0, 1};
constexpr float SHADOW_OFFSET = 1.5f;

// The info card; the background hangs from a quarter of the content height above the origin.
constexpr float INFO_TOP = -H_ / 4;
// Images are placed by their centre, so half the height is added to the wanted top edge.
constexpr float INFO_CENTRE_Y = INFO_TOP + EquipmentCard::HEIGHT / 2;
constexpr float INFO_ICON_X = -0.185f * W_;
constexpr float INFO_ICON_Y = -0.14f * H_;
constexpr float INFO_NAME_X = -0.11f * W_;
constexpr float INFO_NAME_Y = -0.17f * H_;
// With a suffix the name moves up by this much and the level line down by INFO_LEVEL_DROP, which
// makes room for the suffix between them.
constexpr float INFO_SUFFIX_RAISE = 0.02f * H_;
constexpr float INFO_SUFFIX_GAP = 24;
constexpr float INFO_LEVEL_GAP = 32;
constexpr float INFO_LEVEL_DROP = 0.01f * H_;
constexpr float INFO_CLASS_STEP = 0.07f * W_;
constexpr float INFO_LINES_X = -155;
constexpr float INFO_LINE_Y = 10;
constexpr float INFO_LINE_STEP = 22;
constexpr float INFO_TEXT_SIZE = 16;
constexpr float SUFFIX_SIZE = 24;
// The quality mark sits at the icon's lower right, as on the item icon.
constexpr float QUALITY_DX = 34;
constexpr float QUALITY_DY = 27;
constexpr float QUALITY_SIZE = 34;

// The known-recipe card: the icon at its upper left, the name and level beside it, the three lines
// under it.
constexpr float KNOWN_ICON_X = -0.065f * W_;
constexpr float KNOWN_ICON_Y = 0.1f * H_;
constexpr float KNOWN_MARGIN = 8;
// The card's edges are derived from the icon's, so moving KNOWN_ICON_X or KNOWN_ICON_Y moves the
// background, button and texts along with it.
constexpr float KNOWN_LEFT = KNOWN_ICON_X - Item::ICON_SIZE / 2 - KNOWN_MARGIN;
constexpr float KNOWN_TOP = KNOWN_ICON_Y - Item::ICON_SIZE / 2 - KNOWN_MARGIN;
constexpr float KNOWN_CENTRE_X = KNOWN_LEFT + EquipmentCard::KNOWN_WIDTH / 2;
constexpr float KNOWN_CENTRE_Y = KNOWN_TOP + EquipmentCard::KNOWN_HEIGHT / 2;
constexpr float KNOWN_NAME_X = KNOWN_ICON_X + Item::ICON_SIZE / 2 + 6;
constexpr float KNOWN_NAME_Y = KNOWN_ICON_Y - 14;
constexpr float KNOWN_LEVEL_Y = KNOWN_ICON_Y + 16;
constexpr float KNOWN_LINES_X = KNOWN_LEFT + KNOWN_MARGIN;
constexpr float KNOWN_LINE_Y = KNOWN_ICON_Y + Item::ICON_SIZE / 2 + 16;
constexpr float KNOWN_LINE_STEP = 19;
constexpr float KNOWN_NAME_SIZE = 30;
constexpr float KNOWN_TEXT_SIZE = 14;

engine::TextPtr leftText(engine::Group* card, const std::string& text, float x, float y, const char* font,
                         float size, const engine::Color& color = fontColor) {
    auto t = engine::display::newText(card, text, x, y, font, size);
    // From here x means the left edge, so lines of different length start at the same place.
    t->anchorX = 0;
    t->setFillColor(color);
    return t;
}

// An invisible button over the card that lights while pressed and hands every touch on.
engine::RectPtr touchButton(engine::Group* card, float x, float y, float w, float h, const engine::Color& lit,
                            TouchHandler onEvent) {
    auto button = engine::display::newRect(card, x, y, w, h);
    button->setFillColor(TOUCH_IDLE);
    // The button owns this listener, so a strong pointer to itself would keep it from ever being
    // freed.
    std::weak_ptr<engine::RectObject> ref = button;
    button->addTouchListener([ref, lit, onEvent](engine::TouchEvent& event) {
        // Any phase other than "began" and "moved" puts the idle colour back, so a finished or
        // cancelled touch leaves no highlight.
        if (auto b = ref.lock())
            b->setFillColor(event.phase == "began" || event.phase == "moved" ? lit : TOUCH_IDLE);
        // Called without a check, so onEvent must not be empty; the builders see to that before
        // calling.
        return onEvent(event);
    });
    return button;
}

// The skill line: the entries that did not fit the bonus line come first.
std::string skillLine(const std::optional<std::string>& overflow, const std::optional<ItemSkill>& skill) {
    const std::string skillText = skill ? EquipmentCard::compileItemSkill(skill) : "";
    // An overflow of "Def +3" with the skill Stun at level 2 gives "Def +3  'Stun' +2". With
    // neither, the line is empty.
    return overflow ? *overflow + "  " + skillText : skillText;
}

void drawIcon(Equipment& item, engine::Group* card, float x, float y) {
    ItemIcon::Params params;
    // The icon is given the bare item and is drawn straight into the card, with frame and picture
    // on the same point.
    params.item = &item;
    params.parent = card;
    params.bgX = params.x = x;
    params.bgY = params.y = y;
    ItemIcon::newItemIcon(params);
}

} // namespace

std::string EquipmentCard::compileBaseStats(const Equipment& item, bool notRecipe) {
    // Outside the recipe form each gap is one space wider: Atk and Matk stand four spaces apart
    // instead of three.
    const std::string e = notRecipe ? " " : "";
    const auto n = [](int v) { return std::to_string(v); };
    if (item.itemType == "Weapon") {
        std::string text =
            "Atk: " + n(item.atk) + "   " + e + "Matk: " + n(item.matk) + "   " + e + "Spd: " + n(item.spd);
        // Crit shows only for a weapon that has a value for it, and not in the recipe form.
        if (notRecipe && item.crit) text += "   " + e + "Crit: " + n(*item.crit);
        return text;
    }
    if (item.itemType == "Offhand") {
        // A Buckler shows its physical pair; any other offhand shows the magic pair.
        if (item.subParent == "Buckler")
            return "Deflect:  " + n(item.deflect) + "  " + e + "Def: " + n(item.def);
        return "Resist:  " + n(item.resist) + "  " + e + "Mdef: " + n(item.mdef);
    }
    // Everything that is neither weapon nor offhand ends here.
    return "Def: " + n(item.def) + "   " + e + "Mdef: " + n(item.mdef) + "   " + e + "Spd: " + n(item.spd);
}

std::string EquipmentCard::compileItemSkill(const std::optional<ItemSkill>& skill) {
    // With no skill this gives an empty name in quotes and +1, which is why skillLine tests for a
    // skill before calling.
    const std::string name = skill ? skill->name : "";
    const int level = skill ? skill->level : 1;
    return "'" + name + "' +" + std::to_string(level);
}

std::string EquipmentCard::classLabel(const std::string& heroClass) {
    if (heroClass == "Marauder") return "Mrd";
    if (heroClass == "Stalker") return "Stk";
    if (heroClass == "Shaman") return "Shm";
    if (heroClass == "Cleric") return "Clr";
    if (heroClass == "Dark Knight") return "Drk";
    // A class not listed above is shown by its full name too.
    return heroClass; // "All" is its own label
}

std::shared_ptr<EquipmentCard> EquipmentCard::newGraphic(Equipment& item, float x, float y,
                                                         engine::Group* displayGroup, TouchHandler onEvent,
                                                         int, bool notRecipe) {
    namespace d = engine::display;
    // The weak pointer is usable only if a shared_ptr already owns the item; otherwise item()
    // returns null from the start.
    std::shared_ptr<EquipmentCard> card(new EquipmentCard(item.weak_from_this()));
    card->x = x, card->y = y;
    // Kept because updateImage builds the path again for a new rarity: rarity 3 gives
    // "UI/Item_Info_Bg_3.png".
    card->_backgroundPrefix = "UI/Item_Info_Bg_";
    card->_backgroundX = 0, card->_backgroundY = INFO_CENTRE_Y;
    card->_iconX = INFO_ICON_X, card->_iconY = INFO_ICON_Y;

    card->background = d::newImageRect(
        card.get(), card->_backgroundPrefix + std::to_string(item.rarity) + ".png", WIDTH, HEIGHT);
    if (card->background) card->background->y = INFO_CENTRE_Y;

    drawIcon(item, card.get(), INFO_ICON_X, INFO_ICON_Y);
    if (item.hqLv > 0) {
        card->qualityText =
            d::newBitmapText(card.get(), "+" + std::to_string(item.hqLv), BITMAP_FONT_NUMBERS, QUALITY_SIZE,
                             INFO_ICON_X + QUALITY_DX, INFO_ICON_Y + QUALITY_DY);
        // Anchored at the right edge, so a two-digit quality grows to the left, over the icon.
        card->qualityText->anchorX = 1;
    }

    const bool hasSuffix = item.suffix.has_value();
    // Remembered so that updateName can start again from the same full size.
    card->_nameSize = hasSuffix ? SUFFIX_NAME_SIZE : NAME_SIZE;
    const float nameY = hasSuffix ? INFO_NAME_Y - INFO_SUFFIX_RAISE : INFO_NAME_Y;
    // The shadow is added before the name and so lies under it, 1.5 to the right and 1.5 down.
    card->nameShadow = leftText(card.get(), item.name, INFO_NAME_X + SHADOW_OFFSET, nameY + SHADOW_OFFSET,
                                titleFont, card->_nameSize, SHADOW);
    card->nameText = leftText(card.get(), item.name, INFO_NAME_X, nameY, titleFont, card->_nameSize);
    // Shadow and name hold the same text at the same size and get the same adjustment, so they
    // stay aligned.
    adjustNameSize(*card->nameShadow);
    adjustNameSize(*card->nameText);
    if (hasSuffix) {
        const float suffixY = nameY + INFO_SUFFIX_GAP;
        card->suffixShadow = leftText(card.get(), item.suffix->name, INFO_NAME_X + SHADOW_OFFSET,
                                      suffixY + SHADOW_OFFSET, titleFont, SUFFIX_SIZE, SHADOW);
        card->suffixText =
            leftText(card.get(), item.suffix->name, INFO_NAME_X, suffixY, titleFont, SUFFIX_SIZE);
    }

    // Measured from the unraised name position, so the level line moves only by its own drop when
    // there is a suffix.
    const float levelY = INFO_NAME_Y + INFO_LEVEL_GAP + (hasSuffix ? INFO_LEVEL_DROP : 0);
    card->levelText = leftText(card.get(), "Lv " + std::to_string(item.level) + " ", INFO_NAME_X, levelY,
                               textFont, INFO_TEXT_SIZE);
    // The level text takes the first column, so class k stands k + 1 steps to its right: the first
    // at 0.07 W, the second at 0.14 W.
    for (std::size_t k = 0; k < item.equippable.size(); ++k)
        card->classTexts.push_back(leftText(card.get(), classLabel(item.equippable[k]),
                                            INFO_NAME_X + float(k + 1) * INFO_CLASS_STEP, levelY, textFont,
                                            INFO_TEXT_SIZE));

    card->baseStatText = leftText(card.get(), compileBaseStats(item, notRecipe), INFO_LINES_X, INFO_LINE_Y,
                                  textFont, INFO_TEXT_SIZE);
    card->bonusStatText =
        leftText(card.get(), "", INFO_LINES_X, INFO_LINE_Y + INFO_LINE_STEP, textFont, INFO_TEXT_SIZE);
    card->skillText =
        leftText(card.get(), "", INFO_LINES_X, INFO_LINE_Y + 2 * INFO_LINE_STEP, textFont, INFO_TEXT_SIZE);
    // Must follow the creation of both lines, since it writes to them without checking.
    card->setBonusAndSkill(item.bonusStats, item.skill);

    // Without a handler there is no button at all. When there is one it is added last and covers
    // the whole card.
    if (onEvent)
        card->button =
            touchButton(card.get(), 0, INFO_CENTRE_Y, WIDTH, HEIGHT, TOUCH_PRESSED, std::move(onEvent));

    engine::display::insert(displayGroup, card);
    return card;
}

std::shared_ptr<EquipmentCard> EquipmentCard::knownRecipeCard(Equipment& item, float x, float y,
                                                              engine::Group* displayGroup,
                                                              TouchHandler onEvent, int id) {
    namespace d = engine::display;
    std::shared_ptr<EquipmentCard> card(new EquipmentCard(item.weak_from_this()));
    card->x = x, card->y = y;
    // Has to be set before setBonusAndSkill runs, which chooses the bonus limit and the fate of
    // the overflow by it.
    card->_isKnownCard = true;
    card->_nameSize = KNOWN_NAME_SIZE;
    card->_backgroundPrefix = "UI/Recipe_Info_Bg_";
    card->_backgroundWidth = KNOWN_WIDTH, card->_backgroundHeight = KNOWN_HEIGHT;
    card->_backgroundX = KNOWN_CENTRE_X, card->_backgroundY = KNOWN_CENTRE_Y;
    card->_iconX = KNOWN_ICON_X, card->_iconY = KNOWN_ICON_Y;

    card->background =
        d::newImageRect(card.get(), card->_backgroundPrefix + std::to_string(item.rarity) + ".png",
                        KNOWN_WIDTH, KNOWN_HEIGHT);
    if (card->background) card->background->x = KNOWN_CENTRE_X, card->background->y = KNOWN_CENTRE_Y;

    drawIcon(item, card.get(), KNOWN_ICON_X, KNOWN_ICON_Y);

    // This card always has a button. Without a handler it still lights up and reports the touch as
    // handled. It is added before the texts, so they are drawn over the highlight.
    card->button = touchButton(card.get(), KNOWN_CENTRE_X, KNOWN_CENTRE_Y, KNOWN_BUTTON_WIDTH, KNOWN_HEIGHT,
                               TOUCH_PRESSED_FAINT,
                               onEvent ? std::move(onEvent) : TouchHandler([](auto&) { return true; }));
    // The full name is stored here even when the card shows a shortened one, so a handler can
    // identify the recipe by it.
    card->button->set<std::string>("name", item.name);
    card->button->set<std::string>("subType", item.subType);
    card->button->set<int>("id", id);

    // Cut to a fixed length here, where the info card calls adjustNameSize instead.
    const std::string shortName =
        item.name.size() > KNOWN_NAME_LENGTH ? item.name.substr(0, KNOWN_NAME_LENGTH) : item.name;
    card->nameShadow = leftText(card.get(), shortName, KNOWN_NAME_X + SHADOW_OFFSET,
                                KNOWN_NAME_Y + SHADOW_OFFSET, titleFont, KNOWN_NAME_SIZE, SHADOW);
    card->nameText = leftText(card.get(), shortName, KNOWN_NAME_X, KNOWN_NAME_Y, titleFont, KNOWN_NAME_SIZE);
    // Both copies are scaled alike, or the shadow would drift away from the letters.
    card->nameShadow->xScale = card->nameText->xScale = fontScale;
    card->levelText = leftText(card.get(), "Lv " + std::to_string(item.level) + " ", KNOWN_NAME_X,
                               KNOWN_LEVEL_Y, textFont, INFO_TEXT_SIZE);

    card->baseStatText =
        leftText(card.get(), compileBaseStats(item), KNOWN_LINES_X, KNOWN_LINE_Y, textFont, KNOWN_TEXT_SIZE);
    card->bonusStatText =
        leftText(card.get(), "", KNOWN_LINES_X, KNOWN_LINE_Y + KNOWN_LINE_STEP, textFont, KNOWN_TEXT_SIZE);
    card->skillText = leftText(card.get(), "", KNOWN_LINES_X, KNOWN_LINE_Y + 2 * KNOWN_LINE_STEP, textFont,
                               KNOWN_TEXT_SIZE);
    card->setBonusAndSkill(item.bonusStats, item.skill);

    engine::display::insert(displayGroup, card);
    return card;
}

std::shared_ptr<Equipment> EquipmentCard::item() const {
    // Null when the item no longer exists or is not an Equipment, so callers must test the result.
    return std::dynamic_pointer_cast<Equipment>(_item.lock());
}

void EquipmentCard::setBonusAndSkill(const StatTable& stats, const std::optional<ItemSkill>& skill) {
    // The limit decides where the bonus line ends; what is left over comes back as overflowText
    // and goes in front of the skill.
    const auto bonus = Item::compileBonusStats(stats, _isKnownCard ? KNOWN_BONUS_LIMIT : BONUS_LIMIT);
    bonusStatText->setText(bonus.bonusText);
    // The known-recipe card drops what does not fit.
    skillText->setText(skillLine(_isKnownCard ? std::nullopt : bonus.overflowText, skill));
}

void EquipmentCard::updateBonusStats(const StatTable& stats, const std::optional<ItemSkill>& skill) {
    // The values come from the caller, not from the item, so a card can show stats its item does
    // not have.
    setBonusAndSkill(stats, skill);
}

void EquipmentCard::updateBaseStats(bool notRecipe) {
    const auto equipment = item();
    // With the item gone, the card keeps the texts it last showed.
    if (!equipment) return;
    baseStatText->setText(compileBaseStats(*equipment, notRecipe));
    levelText->setText("Lv " + std::to_string(equipment->level) + " ");
}

void EquipmentCard::updateName(const std::string& name) {
    for (const auto& text : {nameShadow, nameText}) {
        if (!text) continue;
        text->setText(name);
        // A shorter name than the last one may take the full size again.
        text->setFontSize(_nameSize);
        // The known-recipe card stays at its fixed name size.
        if (!_isKnownCard) adjustNameSize(*text);
    }
}

void EquipmentCard::updateImage(const std::string& image, int rarity) {
    namespace d = engine::display;
    // Only the latest picture is kept over the icon.
    if (imageFrame) imageFrame->removeSelf();
    if (imagePicture) imagePicture->removeSelf();
    // The frame is added before the picture, so the picture lies inside it and both cover the icon
    // drawn when the card was built.
    imageFrame =
        d::newImageRect(this, ItemIcon::framePath(rarity), ItemIcon::FRAME_SIZE, ItemIcon::FRAME_SIZE);
    if (imageFrame) imageFrame->x = _iconX, imageFrame->y = _iconY;
    imagePicture = d::newImageRect(this, image, Item::ICON_SIZE, Item::ICON_SIZE);
    // An unknown path falls back to the default picture; if that fails too, only the frame shows.
    if (!imagePicture)
        imagePicture = d::newImageRect(this, ItemIcon::DEFAULT_PICTURE, Item::ICON_SIZE, Item::ICON_SIZE);
    if (imagePicture) imagePicture->x = _iconX, imagePicture->y = _iconY;
    // The quality mark stays readable over the new picture.
    if (qualityText) qualityText->toFront();

    // The old background goes only once the new one has loaded, so a rarity without a picture
    // leaves the card as it was.
    if (auto next = d::newImageRect(this, _backgroundPrefix + std::to_string(rarity) + ".png",
                                    _backgroundWidth, _backgroundHeight)) {
        if (background) background->removeSelf();
        background = next;
        background->x = _backgroundX, background->y = _backgroundY;
        // A new child lands on top, where it would hide the texts and the icon.
        background->toBack();
    }
}

} // namespace game
