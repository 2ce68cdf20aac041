/*
 * Drives the overlay that lists earlier attempts at a legendary item, over a model whose answers
 * are fixed in SetUp. The attempts come from uniqueList, their markers from testLegendary, and
 * getMaterial tells which materials the player owns. A picked card closes the overlay and passes
 * the owned materials to the scene beneath, which records them in calls. The gestures tested are a
 * tap, a drag, a tap on the backdrop and the back key.
 */
#include <gtest/gtest.h>

#include "engine/display/Shapes.h"
#include "game/GameFixture.h"
#include "game/Readers.h"
#include "game/base/Layout.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/scenes/UniqueInfoOverlay.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"

namespace {

using namespace game::legacy;
using legacytest::ReceivingScene;
using Overlay = UniqueInfoOverlay;

class UniqueInfoOverlayTest : public legacytest::LegacyGameTest {
protected:
    void SetUp() override {
        LegacyModel model;
        model.uniqueList = [](int uniqueID) {
            // The id must be the one open() hands to the screen.
            EXPECT_EQ(uniqueID, 1);
            return std::vector<std::vector<std::string>>{
                {"Spider Fang", "Goblin Blade", "Bat Fang", "Iron Ore"},
                {"Snake Fang", "Boar Tusk", "Boar Fur", "Goblin Hilt"}};
        };
        model.testLegendary = [](const std::vector<std::string>& attempt, int) {
            // The first attempt scores 2 and 1, which the card shows as two dots and one ring.
            // Other attempts get the default result and show no markers.
            return attempt[0] == "Spider Fang" ? LegacyModel::LegendaryTest{2, 1}
                                               : LegacyModel::LegendaryTest{};
        };
        model.getMaterial = [](const std::string& id) -> std::optional<LegacyMaterial> {
            // Two materials are owned, both in the first attempt, at positions 1 and 3; the second
            // attempt has none.
            if (id == "Spider Fang" || id == "Bat Fang") return legacytest::stubMaterial(id);
            return std::nullopt;
        };
        startBeneath(model);
    }
    void open() {
        ASSERT_TRUE(game::openScreen("Old.UniqueInfoOverlay", {.kind = game::ScreenKind::Overlay}, 1));
        rt->advance(500);
        ASSERT_NE(rt->core().scenes().overlay(), nullptr);
    }
    bool isOpen() { return rt->core().scenes().overlay() != nullptr; }
    // Takes the spot from the overlay's own layout, so the taps follow the cards if they move.
    void tapCard(int n) { harness->tapPoint(Overlay::cardSpot(n).px(), Overlay::cardSpot(n).py()); }
    // The marker circles of the n-th card, in order: true for a filled dot, false for a ring.
    std::vector<bool> markers(int n) {
        std::vector<bool> out;
        auto* view = rt->core().scenes().overlay()->view().get();
        for (std::size_t i = 0; i < view->numChildren(); ++i) {
            // The cards sit inside the scroll strip, so the view's other children are passed over.
            auto strip = std::dynamic_pointer_cast<engine::ScrollView>(view->child(i));
            if (!strip) continue;
            auto card = std::dynamic_pointer_cast<engine::Group>(
                strip->content()->child(static_cast<std::size_t>(n)));
            // A child that is no group leaves card null, and the loop then adds nothing.
            for (std::size_t k = 0; card && k < card->numChildren(); ++k)
                if (auto c = std::dynamic_pointer_cast<engine::CircleObject>(card->child(k)))
                    out.push_back(c->strokeWidth == 0);
        }
        return out;
    }
};

TEST_F(UniqueInfoOverlayTest, CardsShowTheirAttemptsAndMarkers) {
    open();
    for (const char* text : {"Legendary Attempts", "Attempt 1", "Attempt 2"})
        EXPECT_TRUE(harness->isTextVisible(text)) << text;
    EXPECT_EQ(markers(0), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(markers(1).empty());
    legacytest::shot(*harness, "legacy-unique-attempts.png");
    EXPECT_TRUE(gametest::missingPictures(rt->core()).empty());
}

TEST_F(UniqueInfoOverlayTest, APickFillsOnlyTheOwnedSlotsOnHide) {
    open();
    tapCard(0);
    rt->advance(500);
    EXPECT_FALSE(isOpen());
    // Slots count from 1 and keep their place in the attempt: the missing Goblin Blade leaves slot
    // 2 out and does not shift Bat Fang down.
    EXPECT_EQ(calls, (ReceivingScene::Calls{{1, "Spider Fang"}, {3, "Bat Fang"}}));

    // A later opening closed by the backdrop or the back key changes nothing.
    calls.clear();
    open();
    harness->tapPoint(0.5f * game::W_, 0.95f * game::H_);
    rt->advance(500);
    EXPECT_FALSE(isOpen());
    open();
    harness->back();
    rt->advance(500);
    EXPECT_FALSE(isOpen());
    // An attempt of which nothing is owned closes and fills nothing.
    open();
    tapCard(1);
    rt->advance(500);
    EXPECT_FALSE(isOpen());
    // One check covers all three closings, since calls was cleared before the first of them.
    EXPECT_TRUE(calls.empty());
}

TEST_F(UniqueInfoOverlayTest, ASidewaysDragScrollsAndPicksNothing) {
    open();
    const auto at = Overlay::cardSpot(0);
    harness->press(at.px(), at.py());
    // A move of 30 counts as a scroll and the 8 further down as a tap, so the limit between them
    // must lie in that range.
    harness->move(at.px() - 30, at.py());
    harness->release(at.px() - 30, at.py());
    rt->advance(500);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(calls.empty());
    // A small wobble is still a pick.
    harness->press(at.px(), at.py());
    harness->move(at.px() + 8, at.py());
    harness->release(at.px() + 8, at.py());
    rt->advance(500);
    EXPECT_FALSE(isOpen());
    // The wobbling tap fills the same number of slots as the plain tap on this card.
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace
