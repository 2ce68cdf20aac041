/*
 * Checks how the player's gold, silver and keys change, when a change marks the game dirty or asks
 * for a save, and when low gold raises the sell tutorial. The fixture reaches the player and the
 * game through one ModelWorld. Key regeneration reuses that fixture with parameters and calls
 * updateKeyAmount only after timeForKey agrees. The record tests at the end build a Player from
 * JSON without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ModelWorld.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"

namespace {

class PlayerPurse : public testing::Test {
protected:
    game::Player& p() { return model.player(); }
    game::GameObject& g() { return model.game(); }
    // Adds hero 1 to the world. The tutorial tests need it, because they depend on that hero's
    // level.
    void addHero(int level) {
        auto h = std::make_shared<game::Hero>();
        h->id = 1;
        h->level = level;
        h->setWorld(&model.world);
        model.world.heroList.push_back(h);
    }

    // googletest builds a new fixture for each test, so balances, triggers and the save count do
    // not carry over between tests.
    gametest::ModelWorld model;
};

TEST_F(PlayerPurse, DirtyMarksFollowTheRules) {
    struct Case {
        const char* what;
        std::function<void(game::Player&)> act;
        bool dirty;
    };
    // Keys follow a rule of their own: 3 + 2 stays within the cap and leaves no mark, while 20 + 2
    // is clipped to 20 and does.
    const std::vector<Case> cases = {
        {"addGold", [](game::Player& p) { p.addGold(5); }, true},
        {"removeGold without hero 1", [](game::Player& p) { p.removeGold(5); }, false},
        {"addSilver", [](game::Player& p) { p.addSilver(5); }, true},
        {"removeSilver", [](game::Player& p) { p.removeSilver(5); }, true},
        {"addKey within the cap", [](game::Player& p) { p.key = 3, p.addKey(2); }, false},
        {"addKey clipped", [](game::Player& p) { p.key = 20, p.addKey(2); }, true},
        {"removeKey", [](game::Player& p) { p.removeKey(1); }, true},
    };
    for (const auto& c : cases) {
        // Without this reset a mark left by an earlier row would hide a missing one. The balances
        // do carry over from row to row.
        g().saveDirty = false;
        c.act(p());
        EXPECT_EQ(g().saveDirty, c.dirty) << c.what;
    }
}

TEST_F(PlayerPurse, SilverAsksForASaveAtOnce) {
    // The saves are counted as a difference, so any made during setup do not matter.
    int before = model.saves;
    p().addSilver(10);
    p().removeSilver(3);
    EXPECT_EQ(model.saves, before + 2);
    EXPECT_EQ(p().silver, 107);
}

TEST_F(PlayerPurse, GoldHasNoFloorAndKeysDo) {
    p().gold = 10;
    p().removeGold(50);
    // removeGold does not refuse an overdraft, so a caller that must not go below zero has to
    // check first.
    EXPECT_EQ(p().gold, -40);
    p().key = 2;
    p().removeKey(5);
    EXPECT_EQ(p().key, 0);
    p().key = 19;
    p().addKey(5);
    EXPECT_EQ(p().key, 20);
}

TEST_F(PlayerPurse, SellTutorialTriggerOnLowGoldWithALowHero) {
    addHero(5);
    p().gold = 600;
    p().removeGold(100);
    // 600 - 100 leaves 500, which already counts as low for a level 5 hero.
    EXPECT_TRUE(g().doesTriggerExist("Sell Tutorial"));
    p().removeGold(10);
    // The second spend leaves 490 and meets the same condition, but the trigger must not be listed
    // twice.
    EXPECT_EQ(std::count(g().tutorialTriggers.begin(), g().tutorialTriggers.end(), "Sell Tutorial"), 1);
    EXPECT_TRUE(g().saveDirty);
}

TEST_F(PlayerPurse, NoSellTutorialOnceSeenOrForAStrongHero) {
    addHero(6);
    p().gold = 100;
    p().removeGold(1);
    EXPECT_FALSE(g().doesTriggerExist("Sell Tutorial"));
    // Level 3 would now allow the trigger, so the viewed mark set next is the one thing holding it
    // back.
    model.world.heroList[0]->level = 3;
    g().tutorialViewed[33] = 1;
    p().removeGold(1);
    EXPECT_FALSE(g().doesTriggerExist("Sell Tutorial"));
}

struct KeyCase {
    const char* what;
    int keys;
    int64_t dueOffset; // due time relative to now when the clock looks
    int expectKeys;
    int64_t expectNext; // relative to now
};

class KeyRegeneration : public PlayerPurse, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRegeneration, GrantsEarnedKeysAndCarriesThePeriodOver) {
    const auto& c = GetParam();
    // Read once, so the due time and the expected values refer to the same instant.
    int64_t now = model.now();
    p().key = c.keys;
    p().timeTillNextKey = now + c.dueOffset;
    // The first two rows rely on this guard: being due exactly now is not enough, and nothing may
    // change.
    if (p().timeForKey()) p().updateKeyAmount();
    EXPECT_EQ(p().key, c.expectKeys) << c.what;
    EXPECT_EQ(p().timeTillNextKey - now, c.expectNext) << c.what;
}

// A key takes 600 s, and the number earned is the whole periods of delay plus one. At 1500 s late
// that is 2 + 1 = 3 keys, and the due time moves 3 * 600 = 1800 s, to 300 s ahead. At 6000 s late
// 11 keys are earned but only 5 fit, and the due time still moves 6600 s.
INSTANTIATE_TEST_SUITE_P(Cases, KeyRegeneration,
                         testing::Values(KeyCase{"not yet due", 10, 5, 10, 5},
                                         KeyCase{"due now is not yet past", 10, 0, 10, 0},
                                         KeyCase{"one second past", 10, -1, 11, 599},
                                         KeyCase{"first look 1500 s late", 10, -1500, 13, 300},
                                         KeyCase{"at the cap the due time moves on", 20, -10, 20, 590},
                                         KeyCase{"many periods clip at the cap", 15, -6000, 20, 600}));

TEST(PlayerRecord, StartValuesAndRepair) {
    engine::Json r;
    r["gold"] = -50;
    r["totalKeys"] = 15;
    r["invPageTotal"] = 5;
    r["key"] = 25;
    game::Player p(r);
    // The repair is a separate step after construction; it raises the three values below that are
    // too low.
    game::resetDefaults(p);
    EXPECT_EQ(p.gold, 0);
    EXPECT_EQ(p.totalKeys, 20);
    EXPECT_EQ(p.invPageTotal, 7);
    EXPECT_EQ(p.key, 25); // the repair leaves keys alone
    EXPECT_EQ(p.silver, 100);
}

TEST(PlayerRecord, KeysInTheirOrder) {
    // An empty record is enough, since getSaveData writes the full list of keys whatever was
    // loaded.
    game::Player p(engine::Json::object());
    auto rec = p.getSaveData();
    std::vector<std::string> keys;
    for (auto& [k, v] : rec.items())
        keys.push_back(k);
    const std::vector<std::string> want = {
        "gold",           "silver",         "key",         "totalKeys",    "timeTillNextKey",
        "invPages",       "invPageTotal",   "currentTeam", "lastQuest",    "heroTeams",
        "equipmentList",  "materialList",   "itemList",    "backpackList", "resourceList",
        "dailyQuestList", "lastDailyQuest", "dailysv",     "sellList"};
    EXPECT_EQ(keys, want);
    game::Player back(rec);
    EXPECT_EQ(back.getSaveData(), rec);
}

} // namespace
