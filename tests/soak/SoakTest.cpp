/*
 * Checks the item ledger on small model worlds, then lets the random player loose on the whole
 * game for a few short runs. The ledger tests compare what a world holds before and after a change
 * with what was announced on its bus in between. The short runs expect a report with no failures
 * or crashes and with the full number of actions, each run in a data folder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "game/ModelWorld.h"
#include "game/economy/Consumable.h"
#include "game/economy/Equipment.h"
#include "game/economy/Sale.h"
#include "soak/ItemLedger.h"
#include "soak/RandomPlayer.h"
#include "soak/SoakStarts.h"

namespace {

// Gathers failures and crashes into one text for the assertion message, each with the steps before
// it; empty when the report has neither.
std::string describe(const soak::SoakReport& r) {
    std::ostringstream out;
    for (const auto* list : {&r.failures, &r.crashes})
        for (const auto& f : *list) {
            out << "seed " << f.seed << " action " << f.action << " on " << f.screen << ": " << f.what
                << "\n";
            for (const auto& step : f.trail)
                out << "    after: " << step << "\n";
        }
    return out.str();
}

// The ledger's verdict on each kind of change: a move between places needs no word, anything
// that comes or goes does.
TEST(ItemLedger, NamesEveryChangeTheGameDidNotAnnounce) {
    // A change to make on a fresh world and the exact lines the ledger should then give; an empty
    // list means the change is fully accounted for.
    struct Case {
        const char* what;
        std::function<void(gametest::ModelWorld&)> change;
        std::vector<std::string> caught;
    };
    const std::vector<Case> cases = {
        {"herbs made and announced",
         [](gametest::ModelWorld& m) {
             auto herbs = std::make_shared<game::Consumable>("Tuvale Herb", 3);
             m.player().addItem(herbs);
             m.player().countItems("made", *herbs, 3);
         },
         {}},
        {"herbs put on sale",
         [](gametest::ModelWorld& m) {
             m.player().addItem(std::make_shared<game::Consumable>("Tuvale Herb", 3));
             m.player().countItems("made", game::Consumable("Tuvale Herb", 3), 3);
             // The sale is built from itemList[0], so it must come before the clear. Afterwards
             // the herbs are only on sale, and the 3 units held still match the 3 announced.
             m.player().sellList[0] = std::make_shared<game::Sale>(*m.player().itemList[0], 3, 1, &m.world);
             m.player().itemList.clear();
         },
         {}},
        {"herbs appearing from nowhere",
         [](gametest::ModelWorld& m) {
             // Nothing is announced here, so the rise from 0 to 2 has no matching count and is
             // reported.
             m.player().addItem(std::make_shared<game::Consumable>("Tuvale Herb", 2));
         },
         {"Tuvale Herb: held 0 -> 2, announced 0"}},
        {"herbs into the backpack twice over",
         [](gametest::ModelWorld& m) {
             m.player().addItemToBackpack("Tuvale Herb", 1);
             // One herb is added but two are announced: a mismatch is caught in this direction
             // too.
             m.player().countItems("made", game::Consumable("Tuvale Herb"), 2);
         },
         {"Tuvale Herb: held 0 -> 1, announced +2"}},
    };
    for (const auto& c : cases) {
        gametest::ModelWorld m;
        // Must exist before the change, or it would miss what is announced during it. Declared
        // after the world, it is also destroyed before the bus it was given.
        soak::ItemLedger ledger(m.bus);
        const auto before = soak::holdings(m.world).units;
        c.change(m);
        EXPECT_EQ(soak::unannounced(before, soak::holdings(m.world).units, ledger.take()), c.caught)
            << c.what;
    }
}

TEST(ItemLedger, NamesAStackLeftEmpty) {
    gametest::ModelWorld m;
    m.player().addItemToBackpack("Tuvale Herb", 1);
    // Zeroing the amount directly leaves the stack itself in the list, which is the state holdings
    // has to name.
    m.player().backpackList[0]->amount = 0;
    EXPECT_EQ(soak::holdings(m.world).emptyStacks,
              std::vector<std::string>{"Tuvale Herb (0) in the backpack"});
}

// A short soak from each kind of start; `make soak` runs the long one.
class ShortSoak : public testing::TestWithParam<uint64_t> {};

TEST_P(ShortSoak, KeepsEveryInvariant) {
    soak::goOffline();
    soak::SoakOptions o;
    o.seed = GetParam();
    o.actions = 150;
    o.startFrom = soak::startFolder(BH_SOURCE_DIR, soak::startFor(o.seed));
    // Process id and seed together give each run its own folder, so parallel test processes don't
    // empty one another's.
    o.dataDir = (std::filesystem::temp_directory_path() /
                 ("bh-short-soak-" + std::to_string(::getpid()) + "-" + std::to_string(o.seed)))
                    .string();
    o.resourceDir = BH_RESOURCE_DIR;
    // Ten times the default, as 150 actions would otherwise seldom include a restart.
    o.restartChance = 0.02;
    const soak::SoakReport r = soak::RandomPlayer(o).run();
    std::filesystem::remove_all(o.dataDir);
    // Catches a run that ended early without recording a failure.
    EXPECT_EQ(r.actions, o.actions);
    EXPECT_TRUE(r.failures.empty() && r.crashes.empty()) << describe(r);
}

// These seeds select new, shop-sale, workers, training-full and quest-parked; reordering
// startNames changes which starts are covered.
INSTANTIATE_TEST_SUITE_P(Seeds, ShortSoak, testing::Values(0, 1, 2, 3, 5));

} // namespace
