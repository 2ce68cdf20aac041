/*
 * Checks the one-time Silver offers: which ones a world shows, what buying one changes, and when a
 * purchase is refused. The offers depend on the crafters in the world's crafter list, so each test
 * hires crafters into the fixture's own model world first. Purchases then go by row id, looked up
 * by name in the offer data, and are judged by the player's Silver, the crafter's owned items and
 * the success callback.
 */
#include <gtest/gtest.h>

#include "game/ModelWorld.h"
#include "game/economy/Crafter.h"
#include "game/economy/IAP.h"

namespace {

using engine::Json;

class IAPTest : public testing::Test {
protected:
    // The id is the list size plus one, so ids run 1, 2, 3 as long as the list only grows or is
    // emptied whole.
    void hire(const std::string& specialty) {
        auto c = std::make_shared<game::Crafter>(Json{{"name", specialty.substr(0, 4)},
                                                      {"id", int(m.world.crafterList.size()) + 1},
                                                      {"class", specialty}});
        c->setWorld(&m.world);
        m.world.crafterList.push_back(c);
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& o : game::IAP::offers(m.world))
            out.push_back(o.name);
        return out;
    }
    // Gives 0 when no row has the name; the refusal cases below use 0 themselves to mean "look up
    // Smithy Hammer".
    int idOf(const std::string& name) {
        for (const auto& row : game::IAPData())
            if (row.name == name) return row.id;
        return 0;
    }
    gametest::ModelWorld m;
};

TEST_F(IAPTest, OffersFollowTheHiredSpecialtiesInRowOrder) {
    EXPECT_TRUE(names().empty());
    for (const char* s : {"Clothworking", "Blacksmithing", "Armorsmithing", "Leatherworking"})
        hire(s);
    EXPECT_EQ(names(), (std::vector<std::string>{"Smithy Hammer", "King's Anvil", "Artisan's Mitts",
                                                 "Golden Needle"}));
    // Hired last, yet its offer lands at index 1, which shows that the order comes from the rows
    // and not from hiring.
    hire("Woodworking");
    EXPECT_EQ(names().size(), 5u);
    EXPECT_EQ(names()[1], "Silver Saw");
    for (const auto& o : game::IAP::offers(m.world)) {
        EXPECT_EQ(o.price, 200);
        EXPECT_EQ(o.infoText[0], "Limited one time purchase");
        EXPECT_FALSE(o.isPurchased);
    }
}

TEST_F(IAPTest, APurchaseGrantsTheItemThenTakesTheSilver) {
    hire("Blacksmithing");
    // Exactly the price of 200, so the balance must end at 0; one less is refused in the next
    // test.
    m.player().silver = 200;
    std::vector<std::string> keys;
    const int saves = m.saves;
    ASSERT_TRUE(game::IAP::purchaseWithSilver(m.world, idOf("Smithy Hammer"), [&](const std::string& k) {
        keys.push_back(k);
        // Both are in place by the time the save and the success step run.
        EXPECT_EQ(m.player().silver, 0);
        EXPECT_EQ(m.world.crafterList[0]->iapItems, std::vector<std::string>{"Smithy Hammer"});
    }));
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_GT(m.saves, saves) << "the Silver is saved at once";
    EXPECT_TRUE(game::IAP::offers(m.world)[0].isPurchased);
}

TEST_F(IAPTest, ARefusedPurchaseTakesNothingAndCallsNothing) {
    struct Case {
        std::string name;
        int64_t silver;
        std::string specialty; // hired
        bool owned;
        int id;
    };
    const Case cases[] = {
        {"199 Silver", 199, "Blacksmithing", false, 0},
        {"no crafter of the specialty", 500, "Woodworking", false, 0},
        {"already owned", 500, "Blacksmithing", true, 0},
        {"no such row", 500, "Blacksmithing", false, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is shared by all the cases, so the list is emptied to leave a single crafter
        // at index 0.
        m.world.crafterList.clear();
        hire(c.specialty);
        if (c.owned) m.world.crafterList[0]->iapItems = {"Smithy Hammer"};
        m.player().silver = c.silver;
        bool called = false;
        EXPECT_FALSE(game::IAP::purchaseWithSilver(m.world, c.id ? c.id : idOf("Smithy Hammer"),
                                                   [&](const std::string&) { called = true; }));
        EXPECT_FALSE(called);
        EXPECT_EQ(m.player().silver, c.silver);
        EXPECT_EQ(m.world.crafterList[0]->iapItems.size(), c.owned ? 1u : 0u);
    }
}

} // namespace
