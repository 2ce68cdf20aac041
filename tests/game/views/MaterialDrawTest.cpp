/*
 * Checks how a material's icon and info card are built, by reading the finished group back. The
 * fixture starts a game and gives every test an empty parent group; a test makes a stack, has
 * newIcon or newCard draw it into that parent and compares the pictures and texts found inside.
 * For the recipe form of the amount, a second stack goes into the player's materialList before the
 * icon is made, because the held number comes from there.
 */
#include <gtest/gtest.h>

#include "engine/display/Group.h"
#include "game/GameFixture.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/views/ItemDraw.h"
#include <memory>
#include <string>
#include <vector>

namespace {

using gametest::contains;
using gametest::picturesIn;
using gametest::textsIn;

using game::Material;

class MaterialDraw : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        parent = std::make_shared<engine::Group>();
    }
    std::shared_ptr<Material> make(const std::string& name, int amount) {
        return std::make_shared<Material>(name, amount);
    }
    // Reads the text object itself, so the icon must have been built with an amount text.
    std::string amountShown(const game::ItemIconGroup& icon) { return icon.amountText->text(); }
    engine::GroupPtr parent;
};

TEST_F(MaterialDraw, PictureByFamilyOrTheDefault) {
    auto crystal = make("Enhancing Crystal", 1);
    EXPECT_EQ(crystal->image, "Materials/Resource/Enhancing Crystal.png");
    // Changing itemType leaves the old path in image until getImage runs again. A type without a
    // picture of its own then falls back to the default.
    crystal->itemType = "Nowhere";
    crystal->getImage();
    EXPECT_EQ(crystal->image, "Equipment/Default_Item.png");

    auto icon = game::newIcon(crystal, 0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*icon), "Equipment/Default_Item.png"));
    EXPECT_TRUE(contains(picturesIn(*icon), "UI/Item Icon_1.png"));
}

TEST_F(MaterialDraw, IconIsKeptInsertedAndScaled) {
    auto m = make("Spider Fang", 5);
    // The arguments after the parent are the touch listener (none here), the id and the scale.
    auto icon = game::newIcon(m, 10, 20, parent.get(), nullptr, 3, 1.5f);
    EXPECT_EQ(icon->item(), m) << "the icon follows its item";
    EXPECT_EQ(icon->parent(), parent.get());
    EXPECT_EQ(icon->name, "Spider Fang");
    EXPECT_EQ(icon->type, "Material");
    EXPECT_EQ(icon->id(), 3);
    EXPECT_FLOAT_EQ(icon->x, 10);
    EXPECT_FLOAT_EQ(icon->xScale, 1.5f);
    EXPECT_EQ(amountShown(*icon), "5");
    EXPECT_FALSE(contains(picturesIn(*icon), "UI/Material Star.png"));
}

TEST_F(MaterialDraw, BossMaterialGetsTheStar) {
    auto icon = game::newIcon(make("Serket's Web", 1), 0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*icon), "UI/Material Star.png"));
    EXPECT_TRUE(contains(picturesIn(*icon), "UI/Item Icon_3.png"));
}

TEST_F(MaterialDraw, AmountTextForms) {
    // The held stack (7), the drawn stack (3) and tempAmnt (1) all differ, so the text shown tells
    // which of them was read.
    game::player().materialList.push_back(make("Spider Fang", 7));
    struct Case {
        const char* what;
        bool isRecipe;
        bool useTemp;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"default: the stack", false, false, "3"},
        {"recipe: held/needed", true, false, "7/1"},
        {"useTemp: the count alone", false, true, "1"},
        {"useTemp wins over isRecipe", true, true, "1"},
    };
    for (const auto& c : cases) {
        auto m = make("Spider Fang", 3);
        m->tempAmnt = 1;
        auto icon = game::newIcon(m, 0, 0, parent.get(), nullptr, 0, 1, c.isRecipe, c.useTemp);
        EXPECT_EQ(amountShown(*icon), c.shown) << c.what;
    }
}

TEST_F(MaterialDraw, RecipeCountGrowsWithoutTouchingTheStack) {
    game::player().materialList.push_back(make("Spider Fang", 7));
    auto m = make("Spider Fang", 1);
    m->tempAmnt = 1;
    auto icon = game::newIcon(m, 0, 0, parent.get(), nullptr, 0, 1, true);
    // The text starts at 7/1 and each call adds 1 to the needed side, which gives 7/3. The running
    // count belongs to the icon, since amount and tempAmnt are both still 1 afterwards.
    game::updateAmountText(*icon, *m, 1, true);
    game::updateAmountText(*icon, *m, 1, true);
    EXPECT_EQ(amountShown(*icon), "7/3");
    EXPECT_EQ(m->amount, 1);
    EXPECT_EQ(m->tempAmnt, 1);
}

TEST_F(MaterialDraw, DefaultCountStartsAtTheStack) {
    auto m = make("Spider Fang", 5);
    auto icon = game::newIcon(m, 0, 0, parent.get());
    // Counts from the stack: 5 - 1 = 4 here, and 5 + 2 = 7 on the rebuilt icon below. Had the
    // first call changed m->amount, the rebuilt icon would show 6.
    game::updateAmountText(*icon, *m, -1);
    EXPECT_EQ(amountShown(*icon), "4");
    EXPECT_EQ(m->amount, 5);
    // A rebuilt icon counts afresh from the stack.
    auto rebuilt = game::newIcon(m, 0, 0, parent.get());
    game::updateAmountText(*rebuilt, *m, 2);
    EXPECT_EQ(amountShown(*rebuilt), "7");
    EXPECT_EQ(amountShown(*icon), "4") << "each icon counts for itself";
}

TEST_F(MaterialDraw, DisabledIconTakesNoTapUntilEnabled) {
    auto icon = game::newIcon(make("Spider Fang", 2), 0, 0, parent.get());
    icon->disable();
    EXPECT_TRUE(icon->isDisabled());
    // The shade exists just while the icon is disabled, and enable has to drop it along with the
    // flag.
    ASSERT_TRUE(icon->shade);
    icon->enable();
    EXPECT_FALSE(icon->isDisabled());
    EXPECT_FALSE(icon->shade);
}

TEST_F(MaterialDraw, CardShowsFourStatsInStatOrder) {
    auto m = make("Spider Fang", 9);
    // Given out of order on purpose: the card sorts them as hp, atk, spd, def and shows no more
    // than four. Three spaces follow each stat, the last one too, and the comparison below
    // includes them.
    m->bonusStats = {{"crit", 1}, {"spd", 2}, {"atk", 3}, {"hp", 4}, {"def", 5}};
    auto card = game::newCard(*m, 0, 0, parent.get(), 1, true);
    EXPECT_EQ(card->parent(), parent.get()) << "the caller keeps the card";
    const auto texts = textsIn(*card);
    EXPECT_TRUE(contains(texts, "Hp +4   Atk +3   Spd +2   Def +5   ")) << "crit is the fifth and is dropped";
    EXPECT_TRUE(contains(texts, "Spider Fang"));
    EXPECT_TRUE(contains(texts, "9")) << "a customer card shows the stack";
    // Without the last argument the card leaves the stack out. No stat here is 9, so the number
    // could come from nowhere else.
    EXPECT_FALSE(contains(textsIn(*game::newCard(*m, 0, 0, parent.get())), "9"));
}

TEST_F(MaterialDraw, BossCardHasTheStar) {
    // The shared pointer is a temporary released at the end of this line, so the checks below read
    // the card and not the material.
    auto card = game::newCard(*make("Serket's Web", 1), 0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*card), "UI/Material Star.png"));
    EXPECT_TRUE(contains(picturesIn(*card), "UI/Item_Info_Bg_Small_3.png"));
}

} // namespace
