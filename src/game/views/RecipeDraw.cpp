// The drawing of Recipe: the template card of the crafting menu.
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Recipe.h"
#include "game/ui/ItemIcon.h"
#include "game/views/ItemDraw.h"
#include "game/views/ItemDrawParts.h"

namespace game {

namespace {

// At alpha 0.01 the idle button is practically unseen; pressing tints it yellow.
constexpr engine::Color TOUCH_IDLE{1, 1, 1, 0.01f};
constexpr engine::Color TOUCH_PRESSED{1, 1, 0, 0.2f};
constexpr const char* BACKGROUND = "UI/Recipe_Info_Bg_1.png";
constexpr const char* RECIPE_BUTTON = "UI/UI rectangle_Small.png";
constexpr const char* EXP_FILL = "UI/Exp_Fill.png";
constexpr const char* EXP_BORDER = "UI/Exp_Border.png";

// Places on the 190 by 180 card, centred on its origin.
constexpr float ICON_Y = -28;
// Centred at y -25, the area runs from -85 to 35 and from -90 to 90 across. It takes in the icon
// and the name at 30 but ends above the experience bar at 64.
constexpr float TOUCH_WIDTH = 180;
constexpr float TOUCH_HEIGHT = 120;
constexpr float TOUCH_Y = -25;
// The button covers x 5.5 to 90.5 and y -84.5 to -39.5, which overlaps the card's own touch area.
constexpr float RECIPE_X = 48;
constexpr float RECIPE_Y = -62;
constexpr float RECIPE_WIDTH = 85;
constexpr float RECIPE_HEIGHT = 45;
constexpr float NAME_Y = 30;
constexpr float BAR_Y = 64;
constexpr float LEVEL_X = -85;
constexpr float LEVEL_Y = -74;

// A transparent button that lights faintly while pressed and hands every touch on.
engine::RectPtr touchButton(engine::Group* card, float x, float y, float w, float h, TouchHandler onEvent) {
    auto button = engine::display::newRect(card, x, y, w, h);
    button->setFillColor(TOUCH_IDLE);
    // The listener belongs to the button, so a strong pointer here would make the button keep
    // itself alive.
    std::weak_ptr<engine::RectObject> ref = button;
    button->addTouchListener([ref, onEvent](engine::TouchEvent& event) {
        // Phases other than "began" and "moved" return the button to idle, so the tint does not
        // outlast the press.
        if (auto b = ref.lock())
            b->setFillColor(event.phase == "began" || event.phase == "moved" ? TOUCH_PRESSED : TOUCH_IDLE);
        // Without a handler the button still answers true for each touch.
        return onEvent ? onEvent(event) : true;
    });
    return button;
}

} // namespace

engine::GroupPtr newRecipeCard(Recipe& recipe, float x, float y, engine::Group* group, TouchHandler onEvent,
                               TouchHandler onEvent2, bool hasRecipes, const Crafter* crafter) {
    namespace d = engine::display;
    // Fetched once for the given crafter; the name, level text and bar below all come from this
    // one reading.
    const RecipeCardData data = recipe.cardData(crafter);
    auto card = std::make_shared<engine::Group>();
    card->x = x, card->y = y;

    d::newImageRect(card.get(), BACKGROUND, Recipe::CARD_WIDTH, Recipe::CARD_HEIGHT);

    ItemIcon::Params iconParams;
    iconParams.item = &recipe;
    iconParams.parent = card.get();
    // The frame and the picture have separate places and must be moved together.
    iconParams.bgY = iconParams.y = ICON_Y;
    ItemIcon::newItemIcon(iconParams);

    auto cardTouch = touchButton(card.get(), 0, TOUCH_Y, TOUCH_WIDTH, TOUCH_HEIGHT, std::move(onEvent));
    cardTouch->set<std::string>("name", recipe.name);

    // Laid after the card's touch button, so in the overlap the recipe button is on top and gets
    // the tap.
    if (hasRecipes) {
        if (auto art = d::newImageRect(card.get(), RECIPE_BUTTON, RECIPE_WIDTH, RECIPE_HEIGHT))
            art->x = RECIPE_X, art->y = RECIPE_Y;
        d::newBitmapText(card.get(), "Recipe", BITMAP_FONT_WORDS, 36, RECIPE_X, RECIPE_Y);
        auto recipeTouch =
            touchButton(card.get(), RECIPE_X, RECIPE_Y, RECIPE_WIDTH, RECIPE_HEIGHT, std::move(onEvent2));
        // This button carries the recipe's name under "type", while the card's button carries it
        // under "name"; a handler has to read the key of its own button.
        recipeTouch->set<std::string>("type", recipe.name);
    }

    // Drawn before the title and 1.5 units off it, so the title covers all but the shadow's edge.
    auto shadow =
        d::newText(card.get(), data.name, 1.5f, NAME_Y + 1.5f, titleFont, 30, 0, engine::TextAlign::Center);
    shadow->setFillColor(0, 0, 0);
    auto title = d::newText(card.get(), data.name, 0, NAME_Y, titleFont, 30, 0, engine::TextAlign::Center);
    title->setFillColor(fontColor);
    shadow->xScale = title->xScale = fontScale;

    if (auto fill = d::newImageRect(card.get(), EXP_FILL, Recipe::EXP_BAR_WIDTH, Recipe::EXP_BAR_HEIGHT)) {
        // Grows from the left edge of the border.
        fill->anchorX = 0;
        // With the left edge fixed at minus half the bar width, only the width has to change: an
        // expFraction of 0.25 fills the left quarter of the border.
        fill->x = -Recipe::EXP_BAR_WIDTH / 2, fill->y = BAR_Y;
        fill->width = static_cast<float>(Recipe::EXP_BAR_WIDTH * data.expFraction);
        // With no experience the fill is hidden rather than drawn at zero width.
        fill->isVisible = data.expFraction > 0;
    }
    // Added after the fill, so the border frames it from above.
    if (auto border = d::newImageRect(card.get(), EXP_BORDER, Recipe::EXP_BAR_WIDTH, Recipe::EXP_BAR_HEIGHT))
        border->y = BAR_Y;
    // Written over the middle of the bar, hence after the fill and the border.
    if (data.maxLevel) {
        auto max = d::newBitmapText(card.get(), "Max Level", BITMAP_FONT_WORDS, 34, 0, BAR_Y);
        max->setFillColor(fontColor);
    }

    auto levelLabel = d::newText(card.get(), data.levelText, LEVEL_X, LEVEL_Y, textFont, 18);
    // Anchored left, so the text starts at x -85 whatever its length, 10 units in from the card's
    // edge.
    levelLabel->anchorX = 0;
    levelLabel->setFillColor(fontColor);

    itemdraw::insertInto(group, card);
    return card;
}

} // namespace game
