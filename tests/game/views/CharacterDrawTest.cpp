/*
 * Checks how portraits of characters and customers are placed, what they carry and how they pass
 * on touches. One group of tests starts the game and inspects the display objects that newGraphic
 * returns, including a tap through the stage. The last test is plain arithmetic on slot positions
 * and needs no fixture. Both rest on the same offset: the button stands 0.07 W left of the x a
 * caller gives.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/display/ImageObject.h"
#include "game/GameFixture.h"
#include "game/base/UIData.h"
#include "game/economy/Character.h"
#include "game/economy/Customer.h"
#include "game/views/CharacterDraw.h"

namespace {

using gametest::GameFixture;

class CharacterPortrait : public GameFixture {
protected:
    // Ids count from 1 and the list from 0, so customer 1 is at index 0. The game must be started
    // first, as at() throws on a list too short.
    game::Customer& customer(int id) { return *app->world.customerList.at(static_cast<size_t>(id - 1)); }
};

TEST_F(CharacterPortrait, PlacesTagsAndForwardsTouches) {
    startGame();
    auto parent = engine::display::newGroup(nullptr);
    game::Character hero;
    hero.type = "Hero";
    hero.className = "Cleric";
    hero.id = 2;
    hero.heroID = 7;
    int touched = 0;
    // Claiming the touch from its first phase lets the release come back here; counting "ended"
    // makes one tap one touch.
    auto g = game::newGraphic(hero, 300, 200, parent.get(), [&](engine::TouchEvent& e) {
        if (e.phase == "ended") ++touched;
        return true;
    });
    ASSERT_TRUE(g);
    EXPECT_EQ(g->parent(), parent.get()) << "the caller keeps the portrait";
    EXPECT_FLOAT_EQ(g->y, 200 - 0.01f * game::H_);
    // The stored property is a plain display object; the cast is valid because the portrait's
    // button is a group.
    auto button = std::static_pointer_cast<engine::Group>(*g->get<engine::DisplayObjectPtr>("character"));
    EXPECT_FLOAT_EQ(button->x, -0.07f * game::W_);
    // x is relative to the portrait, while xReal is on the scale of the caller's x. yReal is the y
    // passed in, without the 0.01 H lift.
    EXPECT_FLOAT_EQ(button->getOr<float>("xReal", 0), 300 - 0.07f * game::W_);
    EXPECT_FLOAT_EQ(button->getOr<float>("yReal", 0), 200);
    EXPECT_EQ(button->getOr<int>("id", 0), 2);
    EXPECT_EQ(button->getOr<int>("heroID", 0), 7);
    // The button's place on the stage: the given x less 0.07 W, and the given y less the lift of
    // 0.01 H.
    harness->tapPoint(300 - 0.07f * game::W_, 200 - 0.01f * game::H_);
    EXPECT_EQ(touched, 1);
    game::Character nobody;
    nobody.type = "Worker";
    auto g2 = game::newGraphic(nobody, 100, 100, parent.get(), nullptr);
    auto b2 = std::static_pointer_cast<engine::Group>(*g2->get<engine::DisplayObjectPtr>("character"));
    // A character without an id gets no such property at all, which a default of 0 would hide.
    EXPECT_FALSE(b2->has("id"));
}

TEST_F(CharacterPortrait, ThePortraitIsTheLargeCustomerPicture) {
    startGame();
    // Without this picture the path check below would say nothing about the portrait, so the test
    // stops here.
    ASSERT_TRUE(engine::display::imageExists("Customers/Renault_1024.png"));
    auto layer = engine::display::newGroup(nullptr);
    auto portrait = game::newGraphic(customer(1), 200, 150, layer.get());
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->parent(), layer.get());
    EXPECT_FLOAT_EQ(portrait->x, 200);
    EXPECT_FLOAT_EQ(portrait->y, 150);
    ASSERT_EQ(portrait->children().size(), 1u);
    auto* picture = dynamic_cast<engine::ImageObject*>(portrait->children()[0].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->path(), "Customers/Renault_1024.png");
    EXPECT_FLOAT_EQ(picture->width, 300);
    EXPECT_FLOAT_EQ(picture->height, 300);
    EXPECT_FLOAT_EQ(picture->x, -0.07f * game::W_);
    EXPECT_FLOAT_EQ(picture->y, 0);

    auto loose = game::newGraphic(customer(2), 10, 20, nullptr);
    EXPECT_EQ(loose->parent(), nullptr) << "without a group the portrait is not inserted";
    // Drawn as any person, a customer still gets its own portrait.
    const game::Character& person = customer(1);
    // The reference type selects the Character overload, so getting the customer's picture shows
    // that the choice follows the object and not the declared type.
    auto asPerson = game::newGraphic(person, 0, 0, layer.get(), nullptr);
    ASSERT_EQ(asPerson->children().size(), 1u);
    EXPECT_EQ(static_cast<engine::ImageObject*>(asPerson->children()[0].get())->path(),
              "Customers/Renault_1024.png");
}

} // namespace

namespace {

// The portrait's 106-wide button stands 0.07 W left of the x it is given.
TEST(PortraitRow, EveryRowFitsTheWindowAndKeepsItsSpacing) {
    for (int n = 1; n <= 5; ++n) {
        for (int k = 1; k <= n; ++k) {
            // The middle of the button; half of its 106 units, 53, must fit on both sides.
            const float centre = game::portraitX(n, k) - 0.07f * game::W_;
            EXPECT_GE(centre - 53, 0) << n << " slots, slot " << k;
            EXPECT_LE(centre + 53, game::W_) << n << " slots, slot " << k;
            if (k > 1) {
                // Equal gaps mean that a row which would stick out is shifted as a whole and not
                // squeezed. Slot 1 has no left neighbour to compare with.
                EXPECT_FLOAT_EQ(game::portraitX(n, k) - game::portraitX(n, k - 1),
                                game::uiData.xLoc(n, k) - game::uiData.xLoc(n, k - 1));
            }
        }
    }
    EXPECT_FLOAT_EQ(game::portraitX(3, 2), game::uiData.xLoc(3, 2)) << "rows that fit stay where they were";
}

} // namespace
