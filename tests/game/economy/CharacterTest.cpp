#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "game/GameFixture.h"
#include "game/base/UIData.h"
#include "game/economy/Character.h"

namespace {

using gametest::GameFixture;

TEST(Character, DefaultsWithoutARecord) {
    game::Character c;
    EXPECT_FALSE(c.id);
    EXPECT_EQ(c.name, "DefaultName");
    EXPECT_EQ(c.image, "");
    engine::Json r;
    r["id"] = 3;
    r["name"] = "Boris";
    game::Character d(r);
    EXPECT_EQ(d.id.value_or(0), 3);
    EXPECT_EQ(d.name, "Boris");
}

TEST(Character, PortraitArtByType) {
    struct Case {
        const char* type;
        const char* cls;
        const char* normal;
        const char* pressed;
    };
    for (const Case& c :
         {Case{"Hero", "Dark Knight", "Heroes/Framed_Dark Knight.png", "Heroes/Framed_Dark Knight_over.png"},
          Case{"Crafter", "Blacksmithing", "Crafters/Blacksmithing_Framed.png",
               "Crafters/Blacksmithing_Framed_Over.png"},
          Case{"Worker", "", "Crafters/Crafter_Frame.png", "Crafters/Crafter_Frame_over.png"}}) {
        game::Character ch;
        ch.type = c.type;
        ch.className = c.cls;
        auto [normal, pressed] = ch.portraitImages();
        EXPECT_EQ(normal, c.normal);
        EXPECT_EQ(pressed, c.pressed);
    }
}

class CharacterPortrait : public GameFixture {};

TEST_F(CharacterPortrait, PlacesTagsAndForwardsTouches) {
    startGame();
    auto parent = engine::display::newGroup(nullptr);
    game::Character hero;
    hero.type = "Hero";
    hero.className = "Cleric";
    hero.id = 2;
    hero.heroID = 7;
    int touched = 0;
    auto g = hero.newGraphic(300, 200, parent.get(), [&](engine::TouchEvent& e) {
        if (e.phase == "ended") ++touched;
        return true;
    });
    ASSERT_EQ(hero.graphic, g);
    EXPECT_FLOAT_EQ(g->y, 200 - 0.01f * game::H_);
    auto button = std::static_pointer_cast<engine::Group>(*g->get<engine::DisplayObjectPtr>("character"));
    EXPECT_FLOAT_EQ(button->x, -0.07f * game::W_);
    EXPECT_FLOAT_EQ(button->getOr<float>("xReal", 0), 300 - 0.07f * game::W_);
    EXPECT_FLOAT_EQ(button->getOr<float>("yReal", 0), 200);
    EXPECT_EQ(button->getOr<int>("id", 0), 2);
    EXPECT_EQ(button->getOr<int>("heroID", 0), 7);
    harness->tapPoint(300 - 0.07f * game::W_, 200 - 0.01f * game::H_);
    EXPECT_EQ(touched, 1);
    game::Character nobody;
    nobody.type = "Worker";
    auto g2 = nobody.newGraphic(100, 100, parent.get(), nullptr);
    auto b2 = std::static_pointer_cast<engine::Group>(*g2->get<engine::DisplayObjectPtr>("character"));
    EXPECT_FALSE(b2->has("id"));
}

} // namespace
