/*
 * Checks a character's default values, its loading from a record, and the choice of portrait files
 * by type and class.
 */
#include <gtest/gtest.h>

#include "game/Records.h"
#include "game/economy/Character.h"

namespace {

TEST(Character, DefaultsWithoutARecord) {
    game::Character c;
    // The id is optional, so a character built without a record has none, not 0.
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
    // A hero's class follows "Framed_" while a crafter's comes before "_Framed". The pressed
    // ending is "_Over" for crafters and "_over" for the other two, which matters where file names
    // are case-sensitive.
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

} // namespace
