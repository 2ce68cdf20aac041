/*
 * Pins the jobs, customers and purchasable offers to literal values, so an edit to a table has to
 * be matched here. Names and their order are compared row by row, and selected numbers are then
 * read through the lookup functions. Sizes are asserted before rows are indexed, because a short
 * table would otherwise be read past its end. The last test runs the combined content check and
 * expects no problem from it.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/content/CustomerData.h"
#include "game/content/IAPData.h"
#include "game/content/WorkData.h"

namespace {

using namespace game;

TEST(WorkData, RegionsAndJobsInTierOrder) {
    // The outer order is the region order and the inner order is the tier order, so
    // want[1].second[2] is the third tier of Tuvale, "Thicket Logging".
    const std::vector<std::pair<std::string, std::vector<std::string>>> want = {
        {"Kuftal", {"Kuftal Mining", "Cavern Mining", "Grotto Mining", "Lair Mining", "Lair Mining+"}},
        {"Tuvale",
         {"Tuvale Logging", "Woodland Logging", "Thicket Logging", "Grove Logging", "Grove Logging+"}},
        {"Dunmor", {"Dunmor Tracking", "Swamp Tracking", "Marsh Tracking", "Bog Tracking", "Bog Tracking+"}}};
    // This has to stop the test on failure, since the loop below indexes three regions without
    // looking at the size again.
    ASSERT_EQ(workData().size(), 3u);
    for (size_t r = 0; r < want.size(); ++r) {
        const auto& region = workData()[r];
        EXPECT_EQ(region.name, want[r].first);
        EXPECT_EQ(region.nameTable(), want[r].second); // the job screens pick a tier by it
        ASSERT_EQ(region.jobs.size(), 5u);
        for (size_t t = 0; t < 5; ++t) {
            const auto& job = region.jobs[t];
            EXPECT_EQ(job.name, want[r].second[t]);
            EXPECT_EQ(job.region, region.name);
            // Eight slots in each job, with the first always the empty one. The spot checks below
            // rely on that when they read rewards[0] and rewards[1].
            ASSERT_EQ(job.rewards.size(), 8u) << job.name;
            EXPECT_EQ(job.rewards[0].kind, WorkRewardSlot::Kind::Empty);
            for (const auto& slot : job.rewards)
                EXPECT_NE(slot.content, job.defaultReward.name)
                    << job.name; // the resource comes only by default
        }
    }
}

TEST(WorkData, SpotChecks) {
    struct Case {
        const char* job;
        int lvReq, time, exp, min, max, emptyWeight, itemWeight;
    };
    // The last two numbers are the weights of the empty slot and of the first item slot. They are
    // not percentages: for Dunmor Tracking these two alone make 75 + 75 = 150.
    for (const Case& c : {Case{"Kuftal Mining", 1, 10, 200, 40, 50, 75, 25},
                          Case{"Dunmor Tracking", 1, 10, 200, 35, 45, 75, 75},
                          Case{"Grove Logging+", 20, 300, 3200, 600, 800, 10, 30}}) {
        const WorkRow* j = findWork(c.job);
        ASSERT_NE(j, nullptr) << c.job;
        EXPECT_EQ(j->lvReq, c.lvReq);
        EXPECT_EQ(j->time, c.time);
        EXPECT_EQ(j->exp, c.exp);
        EXPECT_EQ(j->defaultReward.min, c.min);
        EXPECT_EQ(j->defaultReward.max, c.max);
        EXPECT_EQ(j->rewards[0].weight, c.emptyWeight);
        EXPECT_EQ(j->rewards[1].kind, WorkRewardSlot::Kind::Item);
        EXPECT_EQ(j->rewards[1].weight, c.itemWeight);
    }
    // With two arguments the job must belong to the named region. Kuftal Mining exists, yet asking
    // for it under Tuvale gives null.
    const WorkRow* grove = findWork("Tuvale", "Grove Logging");
    ASSERT_NE(grove, nullptr);
    EXPECT_EQ(grove->rewards[3].content, "Celestial Sprig");
    // A job without an unlocking quest would read as an empty string here and fail the comparison
    // instead of throwing.
    EXPECT_EQ(grove->questUnlock.value_or(""), "Naga's Grove");
    EXPECT_EQ(findWork("Tuvale", "Kuftal Mining"), nullptr);
}

TEST(CustomerData, EightCustomersWithElevenDistinctWords) {
    const std::vector<std::string> order = {"Renault", "Boris",  "Sophia", "Elzar",
                                            "Arthur",  "Metzen", "Reeve",  "Igrit"};
    ASSERT_EQ(customerData().size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const auto& c = customerData()[i];
        EXPECT_EQ(c.name, order[i]);
        ASSERT_EQ(c.prefTable.size(), 11u);
        // The set drops repeats, so a size of 11 proves that no word occurs twice in the
        // customer's list.
        EXPECT_EQ(std::set<std::string>(c.prefTable.begin(), c.prefTable.end()).size(), 11u) << c.name;
        EXPECT_EQ(c.prefTable.back(), "Misc");
    }
}

TEST(CustomerData, WhoWantsAWord) {
    // Collects names in table order, which is why the expected lists below must keep that order
    // too. A customer listing a word twice would appear twice.
    auto wanting = [](const std::string& word) {
        std::vector<std::string> out;
        for (const auto& c : customerData())
            for (const auto& w : c.prefTable)
                if (w == word) out.push_back(c.name);
        return out;
    };
    EXPECT_EQ(wanting("Sword"), (std::vector<std::string>{"Renault", "Reeve"}));
    EXPECT_EQ(wanting("Herb"), (std::vector<std::string>{"Renault", "Boris", "Arthur", "Reeve", "Igrit"}));
    // Herb and Fruit split the customers: the five above and these three make up all eight, with
    // nobody in both lists.
    EXPECT_EQ(wanting("Fruit"), (std::vector<std::string>{"Sophia", "Elzar", "Metzen"}));
    EXPECT_EQ(wanting("Misc").size(), 8u);
    EXPECT_EQ(wanting("sword").size(), 0u); // exact and case-sensitive
}

TEST(IAPData, FiveOffersInCatalogueOrder) {
    const std::vector<std::string> names = {"Smithy Hammer", "Silver Saw", "King's Anvil", "Artisan's Mitts",
                                            "Golden Needle"};
    ASSERT_EQ(IAPData().size(), names.size());
    std::set<std::string> keys;
    for (size_t i = 0; i < names.size(); ++i) {
        const auto& r = IAPData()[i];
        EXPECT_EQ(r.name, names[i]);
        // Ids count from 1 in table order, so moving an offer changes the id expected of it.
        EXPECT_EQ(r.id, int(i) + 1);
        EXPECT_EQ(r.price, 200);
        EXPECT_EQ(r.crafterItem, r.name);
        keys.insert(r.key);
    }
    EXPECT_EQ(keys.size(), 5u);
    // Lookup goes by key, and a key cannot be worked out from the name shown: "tanners_mitts"
    // finds "Artisan's Mitts".
    EXPECT_EQ(findIAP("tanners_mitts")->name, "Artisan's Mitts");
    EXPECT_EQ(findIAP("golder_needle")->desc[0], "Clothworker Only");
    EXPECT_EQ(findIAP("silver_saw")->infoText[1],
              "Increases the chance for crafting High Quality Items with the Woodworker");
}

} // namespace

#include "game/content/ContentCheck.h"

namespace {
TEST(ContentCheck, TheShippedTablesHoldTogether) {
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // problems themselves.
    EXPECT_EQ(game::contentProblems(), std::vector<std::string>{});
}
} // namespace
