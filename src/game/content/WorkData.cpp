/*
 * Lists the gathering jobs of the three regions with their requirements, duration, pay and
 * weighted extra rewards, and finds regions and jobs by name. Small builders turn each entry of
 * the table into a row with a fixed number of reward slots. The table is built on the first call
 * and stays unchanged after that, so the lookups return pointers into it.
 */
#include "game/content/WorkData.h"

namespace game {

namespace {
using K = WorkRewardSlot::Kind;

WorkRewardSlot item(int weight, const char* pool) {
    return {weight, K::Item, pool, {1, 1}};
}
WorkRewardSlot mat(int weight, const char* name) {
    // The inner braces make a list of one weight of 100, not a list of 100 entries.
    return {weight, K::Material, name, {100}};
}

// Lays the slots out as the empty one, then the given ones, then padding up to eight. Cavern
// Mining passes three slots, which gives 1 + 3 + 4 = 8, with weights 40, 30, 15 and 15 before the
// zeros.
WorkRow job(const char* region, const char* name, const char* type, std::optional<std::string> unlock,
            int lvReq, int time, int exp, DefaultReward def, int emptyWeight,
            std::vector<WorkRewardSlot> slots) {
    std::vector<WorkRewardSlot> rewards{{emptyWeight, K::Empty, "", {}}};
    for (auto& s : slots)
        rewards.push_back(s);
    // Padding has weight 0, so it adds nothing to the sum of the weights. The loop only fills up:
    // more than seven given slots would make the row longer than eight.
    while (rewards.size() < 8)
        rewards.push_back({0, K::Empty, "", {}});
    return {region, name, type, std::move(unlock), lvReq, time, exp, std::move(def), std::move(rewards)};
}
} // namespace

// In each region the five jobs ask for levels 1, 5, 10, 15 and 20, and the first two have no
// unlock quest. The order matters, since nameTable turns the position into the tier.
const std::vector<WorkRegion>& workData() {
    static const std::vector<WorkRegion> regions = {
        {"Kuftal",
         {job("Kuftal", "Kuftal Mining", "Mining", std::nullopt, 1, 10, 200, {"Iron Ore", 40, 50}, 75,
              {item(25, "T1-1 Item")}),
          job("Kuftal", "Cavern Mining", "Mining", std::nullopt, 5, 30, 400, {"Iron Ore", 60, 80}, 40,
              {item(30, "T1-2 Item"), mat(15, "Whetstone"), mat(15, "Kuftal Crystal")}),
          job("Kuftal", "Grotto Mining", "Mining", "Noxian's Grotto", 10, 90, 1200, {"Iron Ore", 180, 240},
              10,
              {item(30, "T2-1 Item"), mat(15, "Sharpstone"), mat(15, "Limpid Shard"), mat(15, "Whetstone"),
               mat(15, "Kuftal Crystal")}),
          job("Kuftal", "Lair Mining", "Mining", "Arachne's Lair", 15, 180, 2400, {"Iron Ore", 360, 480}, 10,
              {item(30, "T3-1 Item"), mat(10, "Razorstone"), mat(10, "Lucent Stone"), mat(20, "Sharpstone"),
               mat(20, "Limpid Shard")}),
          job("Kuftal", "Lair Mining+", "Mining", "Arachne's Lair", 20, 300, 3200, {"Iron Ore", 600, 800}, 10,
              {item(30, "T4-1 Item"), mat(15, "Razorstone"), mat(15, "Lucent Stone"), mat(15, "Sharpstone"),
               mat(15, "Limpid Shard")})}},
        {"Tuvale",
         {job("Tuvale", "Tuvale Logging", "Logging", std::nullopt, 1, 10, 200, {"Ashe Log", 30, 40}, 75,
              {item(25, "T1-1 Item")}),
          job("Tuvale", "Woodland Logging", "Logging", std::nullopt, 5, 30, 400, {"Ashe Log", 60, 80}, 40,
              {item(30, "T1-2 Item"), mat(20, "Magic Root"), mat(15, "Tuvale Twig")}),
          job("Tuvale", "Thicket Logging", "Logging", "Thicket", 10, 90, 1200, {"Ashe Log", 180, 240}, 10,
              {item(30, "T2-1 Item"), mat(10, "Magus Root"), mat(10, "Spirit Branch"), mat(20, "Magic Root"),
               mat(20, "Tuvale Twig")}),
          job("Tuvale", "Grove Logging", "Logging", "Naga's Grove", 15, 180, 2400, {"Ashe Log", 360, 480}, 10,
              {item(30, "T3-1 Item"), mat(10, "Prophet Root"), mat(10, "Celestial Sprig"),
               mat(15, "Magus Root"), mat(15, "Spirit Branch")}),
          job("Tuvale", "Grove Logging+", "Logging", "Naga's Grove", 20, 300, 3200, {"Ashe Log", 600, 800},
              10,
              {item(30, "T4-1 Item"), mat(15, "Prophet Root"), mat(15, "Celestial Sprig"),
               mat(15, "Magus Root"), mat(15, "Spirit Branch")})}},
        {"Dunmor",
         {job("Dunmor", "Dunmor Tracking", "Tracking", std::nullopt, 1, 10, 200, {"Thick Hide", 35, 45}, 75,
              {item(75, "T1-1 Item")}),
          job("Dunmor", "Swamp Tracking", "Tracking", std::nullopt, 5, 30, 400, {"Thick Hide", 60, 80}, 40,
              {item(30, "T1-2 Item"), mat(15, "Dunmor Moss"), mat(15, "Spring Lotus")}),
          job("Dunmor", "Marsh Tracking", "Tracking", "Swamp", 10, 90, 1200, {"Thick Hide", 180, 240}, 10,
              {item(30, "T2-1 Item"), mat(10, "Ironwood Moss"), mat(10, "White Lotus"),
               mat(20, "Dunmor Moss"), mat(20, "Spring Lotus")}),
          job("Dunmor", "Bog Tracking", "Tracking", "Hogger's Bog", 15, 180, 2400, {"Thick Hide", 360, 480},
              10,
              {item(30, "T3-1 Item"), mat(10, "Ancient Moss"), mat(10, "Black Lotus"),
               mat(15, "Ironwood Moss"), mat(15, "White Lotus")}),
          job("Dunmor", "Bog Tracking+", "Tracking", "Hogger's Bog", 20, 300, 3200, {"Thick Hide", 600, 800},
              10,
              {item(30, "T4-1 Item"), mat(15, "Ancient Moss"), mat(15, "Black Lotus"),
               mat(15, "Ironwood Moss"), mat(15, "White Lotus")})}}};
    return regions;
}

// Builds a fresh list, so changing it leaves the table alone.
std::vector<std::string> WorkRegion::nameTable() const {
    std::vector<std::string> names;
    for (const auto& job : jobs)
        names.push_back(job.name);
    return names;
}

// Compares the whole name including case, so "kuftal" gives nullptr.
const WorkRegion* findWorkRegion(const std::string& region) {
    for (const auto& r : workData())
        if (r.name == region) return &r;
    return nullptr;
}

// An unknown region and a job that exists only in another region both give nullptr.
const WorkRow* findWork(const std::string& region, const std::string& name) {
    const WorkRegion* r = findWorkRegion(region);
    if (!r) return nullptr;
    for (const auto& j : r->jobs)
        if (j.name == name) return &j;
    return nullptr;
}

// Searches the regions in table order and returns the first match. This relies on job names being
// unique across regions, as they are in the table: even the last two jobs of a region differ by a
// plus sign.
const WorkRow* findWork(const std::string& name) {
    for (const auto& r : workData())
        for (const auto& j : r.jobs)
            if (j.name == name) return &j;
    return nullptr;
}

} // namespace game
