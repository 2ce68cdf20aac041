/*
 * Checks what happens between a finished craft and its item leaving the crafter. A test puts a
 * finished Sword on crafter 1, opens the result from the hub's "Done" button and then collects,
 * sells, equips or backs out. The overlay shows the new levels at once but works on a computed
 * result: crafter and item change only at the hand-over, which must happen exactly once. The last
 * test reads the saved file to see that the hand-over reached it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/economy/Sale.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/crafting/CraftFinishOverlay.h"
#include "game/screens/crafting/CrafterMenu.h"
#include "game/screens/crafting/CraftingFixture.h"
#include "game/screens/heroes/HeroEasyEquipMenu.h"
#include "game/ui/ExpBar.h"

namespace {

using game::CraftFinishOverlay;

class CraftFinishTest : public gametest::CraftingFixture {
protected:
    // Crafter 1 with a finished "Sword" of that cost, on the hub.
    std::shared_ptr<game::Crafter> finished(int level, int64_t exp, int skillLevel, int64_t skillExp,
                                            int64_t cost, int itemLevel = 1) {
        // The crafter's own level and that of the Sword skill are set separately, because the
        // experience rule ties one to the other. The item's cost is the experience that both will
        // gain.
        auto c = crafter(1, "Blacksmithing", level);
        c->exp = exp;
        c->skills.at("Sword").level = skillLevel;
        c->skills.at("Sword").exp = skillExp;
        game::EquipmentParams p;
        p.name = "Sword";
        p.level = itemLevel;
        p.cost = cost;
        p.isNew = true;
        c->craftItem = std::make_shared<game::Equipment>(p);
        c->hasCraft = true;
        // One second in the past, since a craft still counts as running in the very second it
        // ends.
        c->craftCompleteTime = now() - 1;
        return c;
    }
    // Goes through the hub's button, as a player would. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void openResult() {
        open("CrafterMenu");
        tap("Done");
        ASSERT_EQ(scene(), "CraftFinishOverlay");
    }
    CraftFinishOverlay* result() { return overlay<CraftFinishOverlay>(); }
};

// Cost is added to both bars, and each gains one level at most. The crafter needs 100 at level 1
// and 300 at level 2: 190 + 160 = 350 gives level 3 with 50 left. The skill needs 150 at level 2,
// and cannot pass the crafter's level: 140 + 20 stops at 150. A cost of 450 at level 1 leaves 350,
// enough for another level, yet only one is given. At level 29 the experience drops to 0.
TEST_F(CraftFinishTest, BarsAndTheHandOverFollowTheExperienceRule) {
    struct Case {
        const char* what;
        int level;
        int64_t exp;
        int skillLevel;
        int64_t skillExp;
        int64_t cost;
        int newLevel;
        int64_t newExp;
        int newSkillLevel;
        int64_t newSkillExp;
        bool levelUp;
    };
    const std::vector<Case> cases = {
        {"both level", 1, 0, 1, 0, 100, 2, 0, 2, 0, true},
        {"the skill held at the crafter's level", 2, 10, 2, 140, 20, 2, 30, 2, 150, false},
        {"both level, the held skill too", 2, 190, 2, 150, 160, 3, 50, 3, 160, true},
        {"one level at most", 1, 0, 1, 0, 450, 2, 350, 2, 350, true},
        {"at the cap", 29, 100, 29, 100, 500, 29, 0, 29, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto cr = finished(c.level, c.exp, c.skillLevel, c.skillExp, c.cost);
        openResult();
        // Long enough for the bars to finish, so the texts and the fraction are read at rest.
        rt->advance(2500);
        EXPECT_EQ(seesText("Level Up"), c.levelUp);
        EXPECT_EQ(seesText("Max Level"), c.level == 29);
        EXPECT_TRUE(seesText("Sword Lv " + std::to_string(c.newSkillLevel)));
        EXPECT_TRUE(seesText("Blacksmithing Lv " + std::to_string(c.newLevel)));
        // Only the held-skill case gets here: no level gained, and not at level 29.
        if (!c.levelUp && c.level < 29) {
            EXPECT_NEAR(result()->skillBar()->fraction(), 1, 0.01) << "the held skill's bar is full";
        }
        tap("Collect");
        EXPECT_EQ(scene(), "CrafterMenu");
        EXPECT_FALSE(cr->craftItem);
        EXPECT_EQ(cr->level, c.newLevel);
        EXPECT_EQ(cr->exp, c.newExp);
        EXPECT_EQ(cr->skills.at("Sword").level, c.newSkillLevel);
        EXPECT_EQ(cr->skills.at("Sword").exp, c.newSkillExp);
        // A crafter who reaches level 3 must also come out with that level's templates unlocked.
        if (c.newLevel == 3) {
            EXPECT_TRUE(cr->isRecipeUnlocked("Dagger"));
            EXPECT_TRUE(cr->isRecipeUnlocked("Axe"));
        }
        open("MainMenu");
    }
}

TEST_F(CraftFinishTest, AFullInventoryRefusesCollectAndEquipButSells) {
    auto c = finished(1, 0, 1, 0, 100);
    // The size is cut to what is already held, which makes the inventory full without adding
    // items.
    player().inventorySize = player().getInventoryTotal();
    openResult();
    tap("Collect");
    EXPECT_TRUE(seesText("Inventory Full"));
    EXPECT_EQ(scene(), "CraftFinishOverlay");
    tap("Equip");
    EXPECT_EQ(scene(), "CraftFinishOverlay");
    tap("Sell");
    EXPECT_EQ(scene(), "CrafterMenu");
    EXPECT_FALSE(c->craftItem);
    // A sale needs no inventory space, so the item leaves the crafter and lands in sell slot 1.
    ASSERT_TRUE(player().sale(1));
}

// Each button loses its target: no hero can wear a level-29 item, and every sell slot is taken.
// Both taps must leave the result open.
TEST_F(CraftFinishTest, SellAndEquipAreOffWhenNothingCanTakeTheItem) {
    finished(1, 0, 1, 0, 100, 29); // no hero of level 29
    game::EquipmentParams p;
    p.name = "Hammer";
    const game::Equipment hammer(p);
    // The list counts from 0 and the sale's own slot number from 1, hence i + 1.
    for (int i = 0; i < game::Player::SELL_SLOTS; ++i)
        player().sellList[size_t(i)] = std::make_shared<game::Sale>(hammer, 1, i + 1, &app->world);
    openResult();
    tap("Sell");
    tap("Equip");
    EXPECT_EQ(scene(), "CraftFinishOverlay");
}

TEST_F(CraftFinishTest, TheBackdropAppliesNothingAndAReopeningShowsTheSame) {
    auto c = finished(1, 0, 1, 0, 100);
    openResult();
    // A copy, because the overlay it comes from closes before the two results are compared.
    const auto first = result()->result();
    tapAt(20, 20);
    EXPECT_EQ(scene(), "CrafterMenu");
    EXPECT_TRUE(seesText("Done"));
    EXPECT_EQ(c->level, 1);
    tap("Done");
    ASSERT_EQ(scene(), "CraftFinishOverlay");
    EXPECT_EQ(result()->result().spec.level, first.spec.level);
    EXPECT_EQ(result()->result().skill.exp, first.skill.exp);
    harness->back();
    rt->advance(300);
    EXPECT_EQ(scene(), "CrafterMenu");
    EXPECT_TRUE(c->craftItem);
}

TEST_F(CraftFinishTest, EquipHandsOverOnceWhenTheEquipScreenCallsBack) {
    auto c = finished(1, 0, 1, 0, 100);
    game::HeroEasyEquipMenu::Args sent;
    // A recording screen takes the equip screen's place and keeps the arguments it is shown with.
    // The test can then call onEquip itself, at the moment it chooses.
    gametest::registerRecordingScreens(
        rt->core().scenes(), {"HeroEasyEquipMenu"},
        [&](const auto&, const std::string& event, const engine::SceneEvent& e) {
            if (event == "show" && e.phase == "will") sent = game::screenArgs<game::HeroEasyEquipMenu::Args>(e);
        });
    openResult();
    tap("Equip");
    EXPECT_EQ(scene(), "HeroEasyEquipMenu");
    EXPECT_EQ(sent.cameFrom, "CraftFinish");
    EXPECT_EQ(sent.crafterID, 1);
    EXPECT_EQ(sent.item, c->craftItem);
    ASSERT_TRUE(sent.onEquip);
    EXPECT_TRUE(c->craftItem) << "nothing is handed over before the equip";
    // Called twice on purpose. The first call brings the crafter to level 2 with 0 experience; a
    // second hand-over of the same 100 would show up in exp.
    sent.onEquip();
    sent.onEquip();
    EXPECT_FALSE(c->craftItem);
    EXPECT_EQ(c->level, 2);
    EXPECT_EQ(c->exp, 0);
}

TEST_F(CraftFinishTest, BackingOutOfEquippingReopensTheResultWithoutItsAnimation) {
    auto c = finished(1, 0, 1, 0, 100);
    // These arguments make the hub open the result by itself, without a tap on "Done".
    open("CrafterMenu", {}, game::CrafterMenu::Args{true, c->craftItem, 1});
    ASSERT_EQ(scene(), "CraftFinishOverlay");
    // A single frame, not the long wait of the first test: the bar and "Level Up" must already
    // stand in their final state.
    frame();
    EXPECT_NEAR(result()->skillBar()->fraction(), 0, 0.01) << "refilled from empty after the level-up";
    EXPECT_TRUE(seesText("Level Up"));
    EXPECT_TRUE(c->craftItem);
}

// The hand-over marks nothing itself; the collect does, so the clock's next save holds all of it.
TEST_F(CraftFinishTest, TheNextSaveHoldsTheCrafterFreeAndTheItemStored) {
    auto c = finished(1, 0, 1, 0, 100);
    openResult();
    tap("Collect");
    // Gives the clock time to reach its next save; the test never asks for one.
    rt->advance(3000);
    std::ifstream in(std::filesystem::path(options().dataDir) / "PlayerData.txt");
    ASSERT_TRUE(in.good());
    const auto record = engine::Json::parse(in);
    const auto& saved = record["crafter"][0];
    // A free crafter is saved without the key at all, not with an empty value.
    EXPECT_FALSE(saved.contains("craftItem"));
    EXPECT_EQ(saved["level"], 2);
    EXPECT_EQ(saved["skills"]["Sword"]["level"], 2);
    bool stored = false;
    for (const auto& item : record["player"]["equipmentList"])
        stored = stored || item["subType"] == "Sword";
    EXPECT_TRUE(stored);
}

} // namespace
