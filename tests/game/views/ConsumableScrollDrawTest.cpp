/*
 * Checks the icons and cards drawn for consumables and recipe scrolls by searching their children
 * for texts and picture paths. The tests build an item, pass it to one of the drawing functions
 * and look at the group that comes back. The game is started first because drawing also depends on
 * shared player data, such as held items and scrolls already found. Tests that need such data fill
 * it in before the icon is drawn.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "game/GameFixture.h"
#include "game/economy/Consumable.h"
#include "game/economy/Player.h"
#include "game/economy/Scroll.h"
#include "game/views/ItemDraw.h"
#include <memory>
#include <string>
#include <vector>

namespace {

using gametest::contains;
using gametest::picturesIn;

using game::Consumable;
using game::Scroll;

// Looks at direct children and compares the whole text, so "Scroll" does not match "Harpe Scroll".
// Returns the first match or null, and several tests use the null to show that a line is absent.
engine::TextPtr textIn(const engine::Group& group, const std::string& text) {
    for (const auto& child : group.children())
        if (auto t = std::dynamic_pointer_cast<engine::TextObject>(child); t && t->text() == text) return t;
    return nullptr;
}
// ---- Drawing ------------------------------------------------------------------------------------

class ConsumableScrollDraw : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        // A bare group is enough, since these tests read the structure of what was drawn and send
        // no touches.
        parent = std::make_shared<engine::Group>();
    }
    engine::GroupPtr parent;
};

TEST_F(ConsumableScrollDraw, ConsumableIconShowsItsStack) {
    auto berry = std::make_shared<Consumable>("Mana Berry", 4);
    auto icon = game::newIcon(berry, 5, 6, parent.get(), nullptr, 2);
    EXPECT_EQ(icon->item(), berry) << "the icon follows its item";
    EXPECT_EQ(icon->parent(), parent.get());
    EXPECT_EQ(icon->type, "Consumable");
    EXPECT_EQ(icon->id(), 2);
    EXPECT_EQ(icon->amountText->text(), "4");
    EXPECT_EQ(berry->image, "Items/Mana Berry.png");
    // Its own picture when the art has it, else the default one.
    const bool hasArt = engine::display::imageExists(berry->image);
    EXPECT_TRUE(contains(picturesIn(*icon), hasArt ? berry->image : "Equipment/Default_Item.png"));
    EXPECT_TRUE(contains(picturesIn(*icon), "UI/Item Icon_1.png"));
}

TEST_F(ConsumableScrollDraw, ConsumableIconFallsBackToTheDefaultPicture) {
    auto berry = std::make_shared<Consumable>("Mana Berry", 1);
    // Replaced before drawing, as the picture is looked up when the icon is built.
    berry->image = "Items/Missing Berry.png";
    auto icon = game::newIcon(berry, 0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*icon), "Equipment/Default_Item.png"));
}

TEST_F(ConsumableScrollDraw, UpdateAmountChangesShownNumberAndStack) {
    auto herb = std::make_shared<Consumable>("Tuvale Herb", 1);
    auto icon = game::newIcon(herb, 0, 0, parent.get());
    // Changes the stack alone; showAmount has to follow for the number on the icon to change. The
    // stack goes from 1 to 0 and then to 3.
    herb->updateAmount(-1);
    game::showAmount(*icon, *herb);
    EXPECT_EQ(herb->amount, 0) << "the caller removes an empty stack";
    EXPECT_EQ(icon->amountText->text(), "0");
    herb->updateAmount(3);
    game::showAmount(*icon, *herb);
    EXPECT_EQ(herb->amount, 3);
    EXPECT_EQ(icon->amountText->text(), "3");
}

TEST_F(ConsumableScrollDraw, RecipeFormShowsHeldAndAmount) {
    // The player's own stack supplies the 6. The berry made next is the amount a recipe asks for
    // and is not added to the list.
    game::player().itemList.push_back(std::make_shared<Consumable>("Mana Berry", 6));
    auto berry = std::make_shared<Consumable>("Mana Berry", 2);
    // The last argument selects the held/needed form.
    auto icon = game::newIcon(berry, 0, 0, parent.get(), nullptr, 0, 1, true);
    EXPECT_EQ(icon->amountText->text(), "6/2");
    // Raises the needed amount from 2 to 3; the held 6 belongs to another object and stays.
    berry->updateAmount(1);
    game::showAmount(*icon, *berry);
    EXPECT_EQ(icon->amountText->text(), "6/3") << "shown again in the form it was built with";
}

TEST_F(ConsumableScrollDraw, SecondDescriptionLineLiftsNameAndFirstLine) {
    auto flat = std::make_shared<Consumable>("Tuvale Herb");
    auto twoLines = std::make_shared<Consumable>("Iron Seed");
    auto flatCard = game::newCard(*flat, 0, 0, parent.get());
    auto liftedCard = game::newCard(*twoLines, 0, 0, parent.get());
    auto flatName = textIn(*flatCard, "Tuvale Herb");
    auto flatLine = textIn(*flatCard, "Restore 50 Hp");
    auto liftedName = textIn(*liftedCard, "Iron Seed");
    auto liftedLine = textIn(*liftedCard, "Restore 30 Hp & Gain Def +25%");
    ASSERT_TRUE(flatName && flatLine && liftedName && liftedLine);
    // y grows downwards, so a smaller value is higher: both texts make room for the second line.
    EXPECT_LT(liftedName->y, flatName->y);
    EXPECT_LT(liftedLine->y, flatLine->y);
    EXPECT_TRUE(textIn(*liftedCard, "for 3 Turns"));
    EXPECT_FALSE(textIn(*flatCard, "4")) << "no stack amount on a plain card";
    // The last argument turns the stack amount on. The seed was made without a number, which gives
    // a stack of 1.
    EXPECT_TRUE(textIn(*game::newCard(*twoLines, 0, 0, parent.get(), 1, true), "1"));
}

TEST_F(ConsumableScrollDraw, ScrollIconStarsAnUnfoundRecipe) {
    auto scroll = std::make_shared<Scroll>("Stinger");
    auto icon = game::newIcon(scroll, 0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*icon), "UI/Material Star.png"));
    EXPECT_FALSE(contains(picturesIn(*icon), "Scrolls/Scroll_Stroke_G.png")) << "no crafter can learn it";

    // Found recipes are kept in lists under a scroll group's name, and the star depends on the
    // recipe being in the list.
    game::player().scrollsFound["T1-2 Scroll"].push_back("Stinger");
    // Drawn anew, because the test is about what newIcon chooses once the recipe is known.
    icon = game::newIcon(scroll, 0, 0, parent.get());
    EXPECT_FALSE(contains(picturesIn(*icon), "UI/Material Star.png"));
}

TEST_F(ConsumableScrollDraw, ScrollPictureFallsBackToTheDefault) {
    auto scroll = std::make_shared<Scroll>("Stinger");
    // A path with no picture behind it, set before drawing so that the fallback is taken.
    scroll->image = "Scrolls/Scroll_Nothing.png";
    auto icon = game::newIcon(scroll, 0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*icon), "Equipment/Default_Item.png"));
    // Drawing has a side effect here: the fallback path is written back into the scroll, so the
    // old path is gone afterwards.
    EXPECT_EQ(scroll->image, "Equipment/Default_Item.png");
}

// The title of a large card: one line while it fits 240 units, else the name and "Scroll" below;
// the teaching line likewise moves "recipe" to a line of its own past 300 units.
TEST_F(ConsumableScrollDraw, ScrollCardLinesWrapOnlyWhenTooWide) {
    struct Case {
        const char* name;
        bool wraps;
    };
    for (const auto& c : {Case{"Harpe", false}, Case{"An Extraordinarily Long Recipe Name Indeed", true}}) {
        // Both cases start from the same recipe, so the requirement line is the same and the
        // length of the name is the one difference.
        auto scroll = std::make_shared<Scroll>("Harpe");
        // Changed after construction, since the long name is there just to be too wide and the
        // recipe data has already been loaded under the real one.
        scroll->name = c.name;
        auto card = game::newCard(*scroll, 0, 0, parent.get());
        const std::string name = c.name;
        auto require = textIn(*card, "Requires Dagger Lv 26");
        ASSERT_TRUE(require) << name;
        if (!c.wraps) {
            auto title = textIn(*card, name + " Scroll");
            auto teach = textIn(*card, "Teaches a crafter " + name + " recipe");
            ASSERT_TRUE(title && teach) << name;
            EXPECT_LE(title->width, 240);
            // textIn compares whole texts, so these two lines fail if a separate "Scroll" or
            // "recipe" line was drawn although the text fits.
            EXPECT_FALSE(textIn(*card, "Scroll"));
            EXPECT_FALSE(textIn(*card, "recipe"));
            EXPECT_GT(require->y, teach->y);
        } else {
            auto cut = textIn(*card, name);
            auto second = textIn(*card, "Scroll");
            ASSERT_TRUE(cut && second) << name;
            EXPECT_FALSE(textIn(*card, name + " Scroll"));
            // The large card sets this line at 24; the small card uses 26.
            EXPECT_FLOAT_EQ(second->fontSize(), 24);
            EXPECT_GT(second->y, cut->y);
            auto teach = textIn(*card, "Teaches a crafter " + name);
            auto recipeLine = textIn(*card, "recipe");
            ASSERT_TRUE(teach && recipeLine) << name;
            // From top to bottom the order is teaching line, "recipe", requirement, so the
            // requirement must give way to the extra line and not overlap it.
            EXPECT_GT(recipeLine->y, teach->y);
            EXPECT_GT(require->y, recipeLine->y);
        }
    }
}

TEST_F(ConsumableScrollDraw, SmallScrollCardIsScaledWithSize26SecondLine) {
    auto scroll = std::make_shared<Scroll>("Stinger");
    auto card = game::newSmallScrollCard(*scroll, 0, 0, parent.get(), 0.5f);
    EXPECT_EQ(card->parent(), parent.get()) << "the caller keeps the card";
    EXPECT_FLOAT_EQ(card->xScale, 0.5f);
    EXPECT_TRUE(contains(picturesIn(*card), "UI/Item_Info_Bg_Small_2.png"));
    EXPECT_TRUE(contains(picturesIn(*card), "UI/Material Star.png"));
    // The small card leaves the requirement out, while the large one shows it.
    EXPECT_FALSE(textIn(*card, "Requires Dagger Lv 7"));

    scroll->name = "An Extraordinarily Long Recipe Name Indeed";
    // No scale is passed here, as this card is about the wrapped title alone.
    auto wrapped = game::newSmallScrollCard(*scroll, 0, 0, parent.get());
    auto second = textIn(*wrapped, "Scroll");
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->fontSize(), 26);
    // Puts the real name back so that the large card below is drawn from an unchanged scroll.
    scroll->name = "Stinger";

    // The same scale of 0.5 as for the small card above, yet the large card must stay at 1.
    auto large = game::newCard(*scroll, 0, 0, parent.get(), 0.5f);
    EXPECT_FLOAT_EQ(large->xScale, 1) << "the large card ignores the scale";
    EXPECT_TRUE(contains(picturesIn(*large), "UI/Item_Info_Bg_2.png"));
}

} // namespace
