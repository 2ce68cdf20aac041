/*
 * Opens the material picker over a scene that records what it is handed, then taps screen
 * positions to check paging, slot marks and the confirm button. SetUp stubs the model: the
 * picker's list comes from `offered`, which a test fills before open(), and the item types it asks
 * for land in `asked`. `calls` holds the slot and material name that reached the scene beneath, so
 * an empty `calls` means the picker closed without handing anything on.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/Readers.h"
#include "game/base/Layout.h"
#include "game/content/MaterialData.h"
#include "game/economy/Material.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/scenes/AddMaterialOverlay.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"

namespace {

using namespace game::legacy;
using Picker = AddMaterialOverlay;

using legacytest::ReceivingScene;

class AddMaterialOverlayTest : public legacytest::LegacyGameTest {
protected:
    void SetUp() override {
        LegacyModel model;
        // Reads `offered` when the picker asks, not at registration, so a test can change the list
        // between two open() calls.
        model.getMaterialWithSlot = [this](const std::string& itemType) {
            asked.push_back(itemType);
            return offered;
        };
        startBeneath(model);
    }
    // Takes the first rows of the live table, one of each, so offered[i] matches row i. The count
    // must not exceed the number of rows.
    static std::vector<LegacyMaterial> liveMaterials(std::size_t count) {
        std::vector<LegacyMaterial> out;
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(LegacyMaterial::fromStack(game::Material(game::materialData()[i].name, 1)));
        return out;
    }
    // The 500 ms outlast the 100 ms opening effect, so taps meet a settled overlay. Returns null
    // when no overlay is up or it is of another type, hence the ASSERT_NE in the tests.
    Picker* open(int itemSlot, SlotRecords slots = {}) {
        EXPECT_TRUE(game::openScreen("Old.AddMaterialOverlay",
                                     {.kind = game::ScreenKind::Overlay,
                                      .effect = game::SceneEffect::ZoomOutIn,
                                      .time = std::chrono::milliseconds(100)},
                                     Picker::Args{"Weapon", itemSlot, slots}));
        rt->advance(500);
        return dynamic_cast<Picker*>(rt->core().scenes().overlay());
    }
    // The frame of the n-th entry of the page (0-based).
    void tapEntry(int n) {
        harness->tapPoint(Picker::GRID_FIRST.px() + static_cast<float>(n % 5) * Picker::GRID_STEP,
                          Picker::GRID_FIRST.py() + static_cast<float>(n / 5) * Picker::GRID_STEP);
    }
    // Turns the picker's page backwards; harness->back() is the back key and closes the whole
    // overlay.
    void back() { harness->tapPoint(0.065f * game::W_, 0.885f * game::H_); }
    void forward() { harness->tapPoint(0.92f * game::W_, 0.875f * game::H_); }
    std::vector<std::string> texts() {
        return gametest::visibleTexts(*rt->core().scenes().overlay()->view());
    }
    bool showsText(const std::string& text) {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    void shot(const std::string& name) { legacytest::shot(*harness, name); }

    std::vector<LegacyMaterial> offered;
    std::vector<std::string> asked;
};

TEST_F(AddMaterialOverlayTest, PagesOfTenWrapBothWays) {
    struct Case {
        std::size_t materials;
        int pages;
    };
    // Pages are rounded up from ten entries, but an empty list still has one page: 0 gives 1, 10
    // gives 1, 11 gives 2 and 25 gives 3. From page 1, back() wraps to the last page and forward()
    // wraps to page 1 again.
    for (const auto& c : std::vector<Case>{{0, 1}, {10, 1}, {11, 2}, {25, 3}}) {
        offered = liveMaterials(c.materials);
        Picker* picker = open(1);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->pageCount(), c.pages) << c.materials;
        EXPECT_EQ(picker->currPage(), 1);
        back();
        EXPECT_EQ(picker->currPage(), c.pages) << c.materials;
        forward();
        EXPECT_EQ(picker->currPage(), 1) << c.materials;
        if (c.materials == 11) {
            back();
            // The last page holds the one material left: a tap on its second place selects nothing.
            tapEntry(1);
            EXPECT_TRUE(showsText("Add"));
            tapEntry(0);
            // Page 2 starts after ten entries, so its first place is offered[10].
            EXPECT_TRUE(showsText(offered[10].name));
        }
        harness->back();
        rt->advance(500);
        ASSERT_EQ(rt->core().scenes().overlay(), nullptr);
    }
    // One request for each of the four opens: turning pages does not ask the model again.
    EXPECT_EQ(asked, (std::vector<std::string>(4, "Weapon")));
    EXPECT_TRUE(calls.empty());
}

TEST_F(AddMaterialOverlayTest, TheHighestSlotHoldingAMaterialMarksAndTintsIt) {
    offered = liveMaterials(3);
    SlotRecords slots;
    // Records count from 0 while slots count from 1, so keys 1 and 3 are slots 2 and 4, and the
    // mark expected below is 4.
    slots[1].material = offered[0];
    slots[3].material = offered[0];
    struct Case {
        int openedFor;
        engine::Color tint;
        const char* label;
    };
    // Opened for slot 4, the material already stands in that very slot and can be removed; opened
    // for slot 1, it stands elsewhere and can be moved.
    for (const auto& c : std::vector<Case>{{4, Picker::GREY, "Remove"}, {1, Picker::RED, "Move"}}) {
        Picker* picker = open(c.openedFor, slots);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->markOf(0), 4);
        EXPECT_FALSE(picker->markOf(1));
        tapEntry(0);
        EXPECT_TRUE(showsText(c.label)) << c.openedFor;
        if (c.openedFor == 4)
            shot("legacy-picker-grey.png");
        else
            shot("legacy-picker-red.png");
        tapEntry(1);
        EXPECT_TRUE(showsText("Add"));
        harness->back();
        rt->advance(500);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(AddMaterialOverlayTest, OnlyAConfirmedChoiceReachesTheSceneBeneathOnHide) {
    offered = liveMaterials(3);
    Picker* picker = open(2);
    ASSERT_NE(picker, nullptr);
    // "Add" without a selection does nothing.
    harness->tapPoint(Picker::CONFIRM_AT.px(), Picker::CONFIRM_AT.py());
    rt->advance(500);
    EXPECT_EQ(rt->core().scenes().overlay(), picker);
    // The backdrop closes and hands nothing on, also with a material chosen.
    tapEntry(1);
    harness->tapPoint(0.02f * game::W_, 0.5f * game::H_);
    rt->advance(500);
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
    EXPECT_TRUE(calls.empty());

    // The slot record says the material already stands elsewhere: still handed to the slot opened for.
    SlotRecords slots;
    // Key 0 is slot 1, while the picker is opened for slot 2, which makes the label "Move".
    slots[0].material = offered[2];
    ASSERT_NE(open(2, slots), nullptr);
    tapEntry(2);
    EXPECT_TRUE(showsText("Move"));
    harness->tapPoint(Picker::CONFIRM_AT.px(), Picker::CONFIRM_AT.py());
    rt->advance(500);
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
    // Exactly one call, for slot 2: the picker sends no separate call to empty slot 1.
    EXPECT_EQ(calls, (std::vector<std::pair<int, std::string>>{{2, offered[2].name}}));
    EXPECT_TRUE(gametest::missingPictures(rt->core()).empty());
}

} // namespace
