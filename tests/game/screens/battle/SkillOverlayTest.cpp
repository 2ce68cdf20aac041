/*
 * Tests how a hero's turn is commanded: choosing attack, ability, focus or item, and giving the
 * choice a target by tap or drag. toCommand opens the battle and waits for the command overlay, so
 * changes to the combatants or the backpack that must count at opening are made before it. From
 * there a valid target leads to BattleOverlay, while a refused gesture leaves SkillOverlay in
 * place; the tests tell the two apart by the overlay's name. The second fixture repeats this with
 * several enemies to check who can be targeted.
 */
#include <gtest/gtest.h>

#include "game/adventure/Combatant.h"
#include "game/economy/Player.h"
#include "game/screens/battle/BattleFixture.h"
#include "game/screens/battle/BattleItemOverlay.h"
#include "game/ui/BattleButton.h"

namespace {

using gametest::BattleFixture;

// The command and item overlays of a Marauder's turn against one spider.
class CommandOverlay : public BattleFixture {
protected:
    void SetUp() override {
        startBattleGame();
        startSpiderBattle();
        auto* enemy = quest->combat->getCharacter(2);
        // Enough hit points for the spider to outlast the few hits of a test, so the battle does
        // not end under it.
        enemy->hp = enemy->maxHP = 500;
    }
    // The enemy may act first, so this waits up to 60 * 100 ms for the hero's turn, then 300 ms
    // more before the test touches anything.
    void toCommand() {
        openBattle();
        for (int i = 0; i < 60 && overlayName() != "SkillOverlay"; ++i)
            rt->advance(100);
        ASSERT_EQ(overlayName(), "SkillOverlay");
        rt->advance(300);
    }
    // Looks the hero up on each call. A restart of the game makes a new combat, so a reference
    // kept across stopGame would dangle.
    game::Combatant& actor() { return *quest->combat->getCharacter(1); }
};

TEST_F(CommandOverlay, OpensOnAttackWithTheEnemyLitAndNoPrediction) {
    toCommand();
    EXPECT_EQ(command()->selected(), 1);
    EXPECT_TRUE(command()->predictions().empty());
    EXPECT_TRUE(menu()->views().character(2)->isEnabled()) << "the enemy is a target";
    EXPECT_FALSE(menu()->views().character(1)->isEnabled()) << "the hero is not";
    // The first ability is the plain attack, selected at opening and without an icon. Icons are
    // keyed from 2, so icon 2 belongs to abilityList[1].
    EXPECT_EQ(int(command()->icons().size()), int(actor().abilityList.size()) - 1);
    EXPECT_FALSE(command()->commandButton(3)->isEnabled()) << "Items is grey on an empty backpack";
}

TEST_F(CommandOverlay, AnAbilityNeedsItsManaAndNoSilence) {
    ASSERT_GE(actor().abilityList.size(), 2u);
    // Copied as a number, because the loop below stops the game that owns the ability.
    const int mana = actor().abilityList[1]->mana;
    struct Case {
        int mp;
        bool silenced;
        bool enabled;
    };
    // Exactly the cost is enough, one point less is not, and with silence even 50 points to spare
    // do not help.
    for (const Case& c :
         std::vector<Case>{{mana, false, true}, {mana - 1, false, false}, {mana + 50, true, false}}) {
        SCOPED_TRACE(std::to_string(c.mp) + (c.silenced ? " silenced" : ""));
        // Each case gets a fresh game, since the mana and the status must be in place before the
        // overlay opens.
        stopGame();
        SetUp();
        actor().mp = c.mp;
        if (c.silenced) actor().applyStatusEffect({{"status", "Silence"}, {"duration", 2}});
        toCommand();
        ASSERT_TRUE(command()->icons().count(2));
        EXPECT_EQ(!command()->icons().at(2)->isDisabled(), c.enabled);
    }
}

TEST_F(CommandOverlay, FocusStepsUpToWhatTheHeroHasThenBackAndRedrawsThePredictions) {
    actor().focusAvailable = 2;
    toCommand();
    std::vector<std::string> labels;
    for (int i = 0; i < 3; ++i) {
        // The button is found by the text it shows, so each tap uses the label read after the one
        // before: Focus becomes x1, x1 becomes x2, and x2, being all the hero has, goes back to
        // Focus.
        harness->tapText(i == 0 ? "Focus" : labels.back());
        auto* focus = command()->commandButton(2);
        labels.push_back(focus->label->isVisible ? "Focus" : focus->focusText->shownText());
        EXPECT_EQ(command()->predictions().size(), 1u) << "a prediction over the one enemy";
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"x1", "x2", "Focus"}));
    EXPECT_EQ(actor().focusLv, 0);
    // Previews are drawn from combatText, so a prediction must leave no lines behind for a later
    // text to pick up.
    for (const auto& c : quest->combat->getCombatants())
        EXPECT_TRUE(c->combatText.empty());
}

TEST_F(CommandOverlay, AnAbilityDraggedOffItsIconOntoTheEnemyIsUsedOnIt) {
    // Full mana, so that the cost does not turn the icon off.
    actor().mp = actor().maxMP;
    toCommand();
    ASSERT_TRUE(command()->icons().count(2));
    const std::string name = actor().abilityList[1]->name;
    // This point lies on the icon of ability 2. The press alone selects it, before any movement.
    harness->press(83, 197);
    EXPECT_EQ(command()->selected(), 2);
    // First a point off the icon, then the enemy, so the touch travels as a drag before it is
    // released on a target.
    harness->move(200, 150);
    auto [x, y] = touchPoint(2);
    harness->move(x, y);
    harness->release(x, y);
    EXPECT_EQ(overlayName(), "BattleOverlay");
    rt->advance(200);
    EXPECT_TRUE(harness->isTextVisible(name));
}

TEST_F(CommandOverlay, ADragReleasedOnTheBandDoesNothing) {
    actor().mp = actor().maxMP;
    toCommand();
    harness->press(83, 197);
    // The finger stays at the height of the icons and ends on no combatant: nothing is used, but
    // the ability picked by the press stays selected.
    harness->move(300, 197);
    harness->release(300, 197);
    rt->advance(100);
    EXPECT_EQ(overlayName(), "SkillOverlay");
    EXPECT_EQ(command()->selected(), 2);
}

TEST_F(CommandOverlay, ItemsAndBackToSkillsAndAnItemOnTheHero) {
    app->world.player->addItemToBackpack("Tuvale Herb", 1);
    // Leaves the hero room to heal, so the item's effect shows as more than 10 hit points.
    actor().hp = 10;
    actor().focusAvailable = 2;
    toCommand();
    // Raises the focus to 1, so that the 0 expected after Items proves a reset.
    harness->tapText("Focus");
    harness->tapText("Items");
    rt->advance(300);
    ASSERT_EQ(overlayName(), "BattleItemOverlay");
    EXPECT_EQ(actor().focusLv, 0) << "Items resets the focus";
    auto* items = dynamic_cast<game::BattleItemOverlay*>(rt->core().scenes().overlay());
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->results().empty()) << "no preview at opening";
    EXPECT_FALSE(menu()->views().character(2)->isEnabled()) << "enemies are inert";
    harness->tapText("Skills");
    rt->advance(300);
    ASSERT_EQ(overlayName(), "SkillOverlay");
    EXPECT_EQ(command()->selected(), 1);
    EXPECT_EQ(command()->runningRow(), 0);
    harness->tapText("Items");
    rt->advance(300);
    // Fetched again, because the earlier pointer belongs to the overlay that Skills closed.
    items = dynamic_cast<game::BattleItemOverlay*>(rt->core().scenes().overlay());
    ASSERT_TRUE(items);
    harness->press(100, 197);
    harness->release(100, 197);
    // The team has one hero, hence one preview. The touch only chooses the item; the tap on the
    // hero below uses it.
    EXPECT_EQ(items->results().size(), 1u) << "a touch on an icon previews over every hero";
    tapCombatant(1);
    EXPECT_EQ(overlayName(), "BattleOverlay");
    EXPECT_GT(actor().hp, 10);
    EXPECT_TRUE(app->world.player->backpackList.empty()) << "the last unit takes the stack";
}

TEST_F(CommandOverlay, AutoSwitchedOnActsAtOnce) {
    toCommand();
    ASSERT_TRUE(harness->isTextVisible("Auto"));
    harness->tapText("Auto");
    EXPECT_TRUE(quest->combat->autoBattle);
    // No time is advanced after the tap, so the switch itself has to start the hero's action.
    EXPECT_EQ(overlayName(), "BattleOverlay");
}

TEST_F(CommandOverlay, AfterEveryOverlayTheViewsAreBackOnTheBattleScreen) {
    toCommand();
    tapCombatant(2);
    for (int i = 0; i < 60 && overlayName() != "SkillOverlay"; ++i)
        rt->advance(100);
    ASSERT_EQ(overlayName(), "SkillOverlay");
    harness->tapText("Auto"); // hands the turn to the AI, and every later one
    harness->tapText("Auto");
    for (int i = 0; i < 30; ++i)
        rt->advance(100);
    // Looks for a gap between two overlays in steps of 50 ms, as the views are expected back on
    // the battle screen only while no overlay is up.
    for (int i = 0; i < 40 && !overlayName().empty(); ++i)
        rt->advance(50);
    ASSERT_EQ(overlayName(), "");
    for (const auto& figure : menu()->views().characters) {
        EXPECT_TRUE(engine::isDisplayObject(figure));
        const engine::DisplayObject* o = figure.get();
        // Climbs from the figure until the parent is the battle screen's view. A figure left in
        // some other group runs out of parents instead, and the comparison below then gets null.
        while (o && o->parent() && o->parent() != menu()->view().get())
            o = o->parent();
        EXPECT_EQ(o ? o->parent() : nullptr, menu()->view().get());
    }
}

// A quest of several enemies, one of them taunting: the others are shaded on the battle screen and
// only the taunter takes a tap, the very first one included.
class SeveralEnemies : public BattleFixture {
protected:
    // A battle of a Marauder against two enemies or more, nobody falling soon.
    void SetUp() override {
        startBattleGame();
        addHeroes({"Marauder"});
        // The enemies depend on the seed, so seeds 1 to 19 are tried until a battle has at least
        // two. startQuest reseeds each time, which makes the search end at the same seed on every
        // run.
        for (std::uint64_t seed = 1; seed < 20; ++seed) {
            quest = startQuest("Kuftal Cave", "Serket's Cavern", {1}, seed);
            if (quest->combat && quest->combat->getEnemies().size() >= 2) break;
        }
        ASSERT_TRUE(quest->combat);
        ASSERT_GE(quest->combat->getEnemies().size(), 2u);
        for (const auto& c : quest->combat->getCombatants())
            c->hp = c->maxHP = 900;
    }
    void toCommand() {
        openBattle();
        // Allows 200 steps, 20 seconds, where the single spider needed 60: several enemies may
        // play their turns before the hero.
        for (int i = 0; i < 200 && overlayName() != "SkillOverlay"; ++i)
            rt->advance(100);
        ASSERT_EQ(overlayName(), "SkillOverlay");
        rt->advance(300);
    }
};

TEST_F(SeveralEnemies, OnlyATauntingEnemyCanBeTargeted) {
    auto& combat = *quest->combat;
    // With one hero the enemies are 2 and 3; the second taunts, so the first is the one shut out.
    combat.getCharacter(3)->applyStatusEffect({{"status", "Taunt"}, {"duration", 3}});
    toCommand();
    auto* taunter = menu()->views().character(3);
    auto* other = menu()->views().character(2);
    EXPECT_EQ(other->character->fill.r, 0.5f) << "the others are shaded";
    EXPECT_EQ(taunter->character->fill.r, 1.f);
    shot("taunt.png");
    EXPECT_TRUE(taunter->isEnabled());
    EXPECT_FALSE(other->isEnabled());
    // The refused tap comes first and must leave the overlay open, so that the tap on the taunter
    // can still take the same turn.
    tapCombatant(2);
    EXPECT_EQ(overlayName(), "SkillOverlay") << "a tap on the shaded enemy does nothing";
    tapCombatant(3);
    EXPECT_EQ(overlayName(), "BattleOverlay");
}

TEST_F(SeveralEnemies, FadingEnemiesTakeNoTouchUnlessAllFade) {
    auto& combat = *quest->combat;
    const int heroes = combat.getHeroNum();
    // Only the first enemy fades; the next one stays a target, so the turn can still be played.
    combat.getCharacter(heroes + 1)->applyStatusEffect({{"status", "Fade"}, {"duration", 3}});
    toCommand();
    EXPECT_FALSE(menu()->views().character(heroes + 1)->isEnabled()) << "a fading enemy";
    EXPECT_TRUE(menu()->views().character(heroes + 2)->isEnabled());
    EXPECT_FLOAT_EQ(menu()->views().character(heroes + 1)->character->alpha, 0.8f) << "drawn faded";
}

} // namespace
