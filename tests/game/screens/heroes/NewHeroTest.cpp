// Hiring: the class carousel, the price and naming steps, the hire and tutorial row 3.
#include <gtest/gtest.h>

#include "engine/display/TextField.h"
#include "game/screens/heroes/HeroHallFixture.h"
#include "game/screens/heroes/NewHeroConfirmOverlay.h"
#include "game/screens/heroes/NewHeroMenu.h"
#include "game/ui/RectButton.h"

namespace {

using game::NewHeroConfirmOverlay;
using game::NewHeroMenu;

class NewHeroTest : public gametest::HeroHallFixture {
protected:
    // Follows the pointer without a check, so it may be called only once NewHeroMenu has been
    // opened.
    NewHeroMenu& menu() { return *dynamic_cast<NewHeroMenu*>(rt->core().scenes().find("NewHeroMenu")); }
    // A negative distance swipes left to the next class, a positive one goes back. The wait lets
    // the carousel come to rest, so that a following flip counts as a step of its own.
    void flip(float dx) {
        harness->swipe(300, 200, 300 + dx, 200);
        rt->advance(700);
    }
    // The naming step of the dialog, the field holding the keyboard.
    void toNaming() {
        // "Select" opens the dialog at its price step and "Confirm" leads on to the name. The last
        // tap hits the text field, which type needs to hold the keyboard.
        tap("Select");
        tap("Confirm");
        ASSERT_TRUE(sees("Name Hero"));
        ASSERT_EQ(harness->tapPoint(0.5f * 667, 0.45f * 375), "");
    }
    void type(const std::string& text) {
        // Text reaches whichever field has the focus, so toNaming must come first. The old text is
        // removed by backspaces, as a player would do it, and the new text then replaces it
        // instead of being added.
        auto field = rt->core().stage().keyboardFocus();
        ASSERT_TRUE(field);
        while (!field->text.empty())
            field->backspace();
        rt->textInput(text);
        rt->advance(20);
    }
    // Searches only the overlay's direct children, by caption. False can mean a disabled button,
    // but also that there is no overlay or no such button.
    bool confirmEnabled() {
        auto* overlay = rt->core().scenes().overlay();
        if (!overlay) return false;
        for (const auto& child : overlay->view()->children())
            if (auto b = std::dynamic_pointer_cast<game::RectButton>(child))
                if (b->label && b->label->text() == "Confirm") return b->isEnabled();
        return false;
    }
};

TEST_F(NewHeroTest, TheCarouselStartsOnMarauderAndStopsAtTheEnds) {
    open("NewHeroMenu");
    EXPECT_TRUE(sees("Marauder"));
    EXPECT_TRUE(sees("A formidable fighter with strong offensive"));
    flip(-150);
    EXPECT_TRUE(sees("Stalker"));
    EXPECT_TRUE(sees("to outmanuever foes"));
    // The carousel is on class 2 here. Four more flips would make 6, so ending on 5 shows that it
    // stops; likewise five flips back from 5 end on 1 and not on 0.
    for (int i = 0; i < 4; ++i)
        flip(-150);
    EXPECT_EQ(menu().currHero(), 5);
    EXPECT_TRUE(sees("Cleric"));
    for (int i = 0; i < 5; ++i)
        flip(150);
    EXPECT_EQ(menu().currHero(), 1);
    // Moves away from the first class before leaving; otherwise coming back to 1 would prove
    // nothing.
    flip(-150);
    open("MainMenu");
    open("NewHeroMenu");
    EXPECT_EQ(menu().currHero(), 1) << "every opening starts on Marauder";
    shot("hiring-carousel");
}

TEST_F(NewHeroTest, TheBackButtonComesWithRowThirty) {
    // With row 30 unseen, a tap where the back button belongs must leave the scene as it is.
    world().Game->tutorialViewed[30] = 0;
    open("NewHeroMenu");
    EXPECT_EQ(harness->tapPoint(40, 340), "");
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "NewHeroMenu");
    open("MainMenu");
    world().Game->tutorialViewed[30] = 1;
    open("NewHeroMenu");
    ASSERT_EQ(harness->tapPoint(36, 338), "");
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "HeroMenu");
    EXPECT_TRUE(app->globalGroup->isVisible);
}

TEST_F(NewHeroTest, ThePriceLine) {
    open("NewHeroMenu");
    // Four flips from class 1 to class 5, the Cleric. With no heroes yet the hire is free, and the
    // question names no price.
    flip(-150), flip(-150), flip(-150), flip(-150);
    tap("Select");
    EXPECT_TRUE(sees("Hire a Cleric?"));
    tap("Cancel");
    for (int i = 0; i < 3; ++i)
        addHero();
    // Three heroes make the next one cost 5000, which 6000 covers. The priced question is made of
    // separate texts around the amount, so each piece is looked for by itself.
    player().gold = 6000;
    tap("Select");
    EXPECT_TRUE(sees("Hire a Cleric for"));
    EXPECT_TRUE(sees("5000"));
    EXPECT_TRUE(sees("?"));
    shot("hiring-price");
}

TEST_F(NewHeroTest, NamesOfOneToSevenLetters) {
    // Seven letters pass and eight do not. Case is free, while digits, spaces, punctuation and
    // letters outside ASCII, here a two-byte UTF-8 one, are refused.
    for (const char* good : {"Bear", "bear", "ABCDEFG"})
        EXPECT_TRUE(NewHeroConfirmOverlay::validName(good)) << good;
    for (const char* bad : {"", "ABCDEFGH", "Bear1", "Be ar", "B\xC3\xA9", "Bear!"})
        EXPECT_FALSE(NewHeroConfirmOverlay::validName(bad)) << bad;
}

TEST_F(NewHeroTest, TheFieldDecidesOnEveryEdit) {
    open("NewHeroMenu");
    toNaming();
    EXPECT_FALSE(confirmEnabled());
    type("Bear");
    EXPECT_TRUE(confirmEnabled());
    shot("hiring-naming");
    // The digit makes the name invalid after a valid one was in the field, so the button has to be
    // disabled again and not just enabled once.
    type("Bear1");
    EXPECT_FALSE(confirmEnabled());
    tap("Confirm");
    EXPECT_TRUE(world().heroList.empty()) << "the older valid name cannot be hired";
}

TEST_F(NewHeroTest, CancellingChangesNothingAndStartsAgainAtThePrice) {
    open("NewHeroMenu");
    // The three ways out are the button, a tap on the backdrop and the back key. Each must release
    // the keyboard, and the next "Select" must begin at the price, not at the name left behind.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        toNaming();
        type("Bear");
        if (way == 0) tap("Cancel");
        if (way == 1) harness->tapPoint(10, 10), rt->advance(300);
        if (way == 2) harness->back(), rt->advance(300);
        EXPECT_EQ(harness->sceneName(), "NewHeroMenu");
        EXPECT_FALSE(rt->core().stage().keyboardFocus()) << "no field keeps the keyboard";
        EXPECT_TRUE(world().heroList.empty());
        tap("Select");
        EXPECT_TRUE(sees("Hire a Marauder?"));
        tap("Cancel");
    }
}

TEST_F(NewHeroTest, HiresLeadOnAndPay) {
    struct Case {
        int before;
        int64_t price;
        bool team;
    };
    // Up to three heroes are free, the fourth costs 5000 and the fifth 15000. The first three also
    // join team 0, while later ones have to be placed by the player.
    for (const Case c : {Case{1, 0, true}, Case{2, 0, true}, Case{3, 5000, false}, Case{4, 15000, false}}) {
        SCOPED_TRACE(c.before);
        world().heroList.clear();
        // Ids start over in each pass, so an id left in a team from the pass before would be taken
        // for the new hero.
        for (auto& team : player().heroTeams)
            team.clear();
        for (int i = 0; i < c.before; ++i)
            addHero();
        // Enough for the dearest case, where 20000 less 15000 leaves 5000.
        player().gold = 20000;
        open("NewHeroMenu");
        toNaming();
        type("Cub");
        tap("Confirm");
        ASSERT_EQ(world().heroList.size(), std::size_t(c.before + 1));
        EXPECT_EQ(world().heroList.back()->name, "Cub");
        EXPECT_EQ(world().heroList.back()->heroID, c.before + 1);
        EXPECT_EQ(player().gold, 20000 - c.price);
        const auto& team = player().heroTeams[0];
        EXPECT_EQ(std::find(team.begin(), team.end(), c.before + 1) != team.end(), c.team);
        EXPECT_EQ(harness->sceneName(), "HeroMenu");
        open("MainMenu");
    }
}

TEST_F(NewHeroTest, AnUnpayablePriceOrAFullRosterCannotBeConfirmed) {
    for (int i = 0; i < 3; ++i)
        addHero();
    // One coin below the fourth hero's price of 5000.
    player().gold = 4999;
    open("NewHeroMenu");
    tap("Select");
    EXPECT_FALSE(confirmEnabled());
    tap("Confirm");
    EXPECT_FALSE(sees("Name Hero"));
    tap("Cancel");
    // Now five heroes, a full roster. Gold no longer matters, and the dialog names no price at
    // all.
    addHero(), addHero();
    player().gold = 99999;
    tap("Select");
    EXPECT_FALSE(confirmEnabled());
    EXPECT_FALSE(sees("Hire a Marauder for"));
    EXPECT_EQ(player().gold, 99999);
}

TEST_F(NewHeroTest, TheFirstHireOfTheTutorialGoesToTheQuests) {
    // An unseen row 3 brings up the hint and blocks the back button until a hero is hired.
    world().Game->tutorialViewed[3] = 0;
    open("NewHeroMenu");
    EXPECT_TRUE(menu().disableBackBtn);
    // The hint stays while the dialog is only cancelled.
    tap("Select");
    tap("Cancel");
    EXPECT_TRUE(menu().hintShown());
    toNaming();
    type("Bear");
    tap("Confirm");
    EXPECT_TRUE(world().Game->tutorialSeen(3));
    ASSERT_FALSE(opened.empty());
    // Outside the tutorial a hire returns to HeroMenu; with row 3 open it leads to the quests
    // instead.
    EXPECT_EQ(opened.back().name, "QuestMenu");
    open("NewHeroMenu");
    EXPECT_FALSE(menu().hintShown()) << "no hint after a hire made without moving";
    EXPECT_FALSE(menu().disableBackBtn);
    // Row 3 is made unseen again to try the other way of losing the hint, a move of the carousel
    // without any hire.
    world().Game->tutorialViewed[3] = 0;
    open("MainMenu");
    open("NewHeroMenu");
    flip(-150);
    EXPECT_FALSE(menu().hintShown()) << "the first carousel event takes the hint away";
}

} // namespace
