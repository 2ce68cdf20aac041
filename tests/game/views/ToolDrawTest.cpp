/*
 * Checks the icon and the card drawn for an IAPItem: their pictures and texts in drawing order,
 * and how the icon hands touches to its listener. Both are drawn into a layer made after the game
 * has started, and the harness presses the icon at its place on the screen.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "game/GameFixture.h"
#include "game/economy/IAPItem.h"
#include "game/views/ItemDraw.h"
#include <memory>
#include <string>
#include <vector>

namespace {

using gametest::picturesIn;
using gametest::textsIn;

class ToolDraw : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        layer = engine::display::newGroup(nullptr);
    }
    engine::GroupPtr layer;
};

TEST_F(ToolDraw, TheIconCarriesTheNameAndHandsTouchesOn) {
    auto tool = std::make_shared<game::IAPItem>("Smithy Hammer");
    std::vector<std::string> phases;
    // The listener is followed by the id and the scale. It writes to phases by reference, so
    // phases must outlive the touches.
    auto icon = game::newIcon(
        tool, 200, 150, layer.get(),
        [&](engine::TouchEvent& e) {
            phases.push_back(e.phase);
            return true;
        },
        0, 1.5f);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->parent(), layer.get());
    EXPECT_FLOAT_EQ(icon->xScale, 1.5f);
    // Compares the complete list, so the frame must come before the tool's picture and no further
    // picture may appear.
    EXPECT_EQ(picturesIn(*icon),
              (std::vector<std::string>{"UI/Item Icon_4.png", "Equipment/IAP Items/Smithy Hammer.png"}));
    ASSERT_TRUE(icon->touchRect);
    EXPECT_EQ(icon->touchRect->getOr<std::string>("name", ""), "Smithy Hammer");
    EXPECT_EQ(icon->item(), tool) << "the icon follows its item";

    // Press and release are sent apart because the highlight can be seen only in between. Yellow
    // is red and green without blue, hence the check on b.
    harness->press(200, 150);
    EXPECT_FLOAT_EQ(icon->touchRect->fill.b, 0); // yellow while pressed
    harness->release(200, 150);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ToolDraw, TheCardShowsNameAndDescription) {
    game::IAPItem tool("King's Anvil");
    auto card = game::newCard(tool, 300, 200, layer.get());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->parent(), layer.get());
    const auto shown = picturesIn(*card);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "UI/Item_Info_Bg_4.png");
    // The name is expected twice, ahead of the description; a missing or extra text fails the
    // comparison.
    EXPECT_EQ(textsIn(*card),
              (std::vector<std::string>{"King's Anvil", "King's Anvil", "Item Quality Chance +10%"}));
}

} // namespace
