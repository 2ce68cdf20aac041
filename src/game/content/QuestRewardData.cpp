#include "game/content/QuestRewardData.h"

#include <utility>

namespace game {

namespace {

QuestChestEntry nil(double weight) {
    return {weight, "Nil", "", 0, 0, {}};
}
QuestChestEntry material(double weight) {
    return {weight, "Material", "", 0, 0, {}};
}
QuestChestEntry gold(double weight, int min, int max) {
    return {weight, "Gold", "", min, max, {}};
}
// A scroll or consumables from a pool; the {1, 1} and {1, 2} ranges are carried but never read.
QuestChestEntry scroll(double weight, const std::string& pool) {
    return {weight, "Scroll", pool, 1, 1, {}};
}
QuestChestEntry item(double weight, const std::string& pool) {
    return {weight, "Item", pool, 1, 2, {}};
}

// Per tier the same chest odds in every region, and from tier 2 on the same drops; a tier-1 quest pays
// more drops the later its region opens. The first three regions draw on the "-1" pools and the later
// four on the "-2" pools. A "+" quest pays more gold the later its region. Read once, by
// questRewardData(), which keeps them.
std::vector<QuestRewardRow> rewardRows() {
    return {
        {"Kuftal Cave",
         3,
         {nil(32), material(20), gold(20, 25, 50), scroll(18, "T1-1 Scroll"), item(10, "T1-1 Item")}},
        {"Serket's Cavern",
         7,
         {nil(30), material(20), gold(20, 50, 80), scroll(15, "T2-1 Scroll"), item(15, "T2-1 Item")}},
        {"Noxian's Grotto",
         9,
         {nil(25), material(25), gold(25, 80, 120), scroll(10, "T3-1 Scroll"), item(15, "T3-1 Item")}},
        {"Arachne's Lair",
         9,
         {nil(20), material(28), gold(28, 120, 150), scroll(8, "T4-1 Scroll"), item(16, "T4-1 Item")}},
        {"Arachne's Lair+", 10, {nil(20), material(20), gold(20, 25, 50)}},
        {"Kuftal Mines",
         4,
         {nil(32), material(20), gold(20, 25, 50), scroll(18, "T1-1 Scroll"), item(10, "T1-1 Item")}},
        {"Helinsk's Tunnel",
         7,
         {nil(30), material(20), gold(20, 50, 80), scroll(15, "T2-1 Scroll"), item(15, "T2-1 Item")}},
        {"Sanguir's Passage",
         9,
         {nil(25), material(25), gold(25, 80, 120), scroll(10, "T3-1 Scroll"), item(15, "T3-1 Item")}},
        {"Vampyr's Chamber",
         9,
         {nil(20), material(28), gold(28, 120, 150), scroll(8, "T4-1 Scroll"), item(16, "T4-1 Item")}},
        {"Vampyr's Chamber+", 10, {nil(20), material(20), gold(20, 25, 50), scroll(30, "T4-1 Scroll")}},
        {"Redoro Raredo",
         4,
         {nil(32), material(20), gold(20, 25, 50), scroll(18, "T1-1 Scroll"), item(10, "T1-1 Item")}},
        {"Basamus' Woodland",
         7,
         {nil(30), material(20), gold(20, 50, 80), scroll(15, "T2-1 Scroll"), item(15, "T2-1 Item")}},
        {"Hydrus' Thicket",
         9,
         {nil(25), material(25), gold(25, 80, 120), scroll(10, "T3-1 Scroll"), item(15, "T3-1 Item")}},
        {"Naga's Grove",
         9,
         {nil(20), material(28), gold(28, 120, 150), scroll(8, "T4-1 Scroll"), item(16, "T4-1 Item")}},
        {"Naga's Grove+", 10, {nil(20), material(20), gold(20, 30, 55), scroll(30, "T4-1 Scroll")}},
        {"Dunmor Lowlands",
         4,
         {nil(32), material(20), gold(20, 25, 50), scroll(18, "T1-1 Scroll"), item(10, "T1-1 Item")}},
        {"Hogger's Marsh",
         7,
         {nil(30), material(20), gold(20, 50, 80), scroll(15, "T2-1 Scroll"), item(15, "T2-1 Item")}},
        {"Barrus' Swamp",
         9,
         {nil(25), material(25), gold(25, 80, 120), scroll(10, "T3-1 Scroll"), item(15, "T3-1 Item")}},
        {"Barroth's Bog",
         9,
         {nil(20), material(28), gold(28, 120, 150), scroll(8, "T4-1 Scroll"), item(16, "T4-1 Item")}},
        {"Barroth's Bog+", 10, {nil(20), material(20), gold(20, 35, 60), scroll(30, "T4-1 Scroll")}},
        {"Dunmor Wetlands",
         4,
         {nil(32), material(20), gold(20, 25, 50), scroll(18, "T1-1 Scroll"), item(10, "T1-1 Item")}},
        {"Cornix's Mire",
         7,
         {nil(30), material(20), gold(20, 50, 80), scroll(15, "T2-1 Scroll"), item(15, "T2-1 Item")}},
        {"Kutkh's Morass",
         9,
         {nil(25), material(25), gold(25, 80, 120), scroll(10, "T3-1 Scroll"), item(15, "T3-1 Item")}},
        {"Valravn's Fen",
         9,
         {nil(20), material(28), gold(28, 120, 150), scroll(8, "T4-1 Scroll"), item(16, "T4-1 Item")}},
        {"Valravn's Fen+", 10, {nil(20), material(20), gold(20, 35, 60), scroll(30, "T4-1 Scroll")}},
        {"Aldur Highlands",
         4,
         {nil(32), material(20), gold(20, 25, 50), scroll(18, "T1-2 Scroll"), item(10, "T1-2 Item")}},
        {"Amarok's Cliff",
         7,
         {nil(30), material(20), gold(20, 50, 80), scroll(15, "T2-2 Scroll"), item(15, "T2-2 Item")}},
        {"Skol's Mountain",
         9,
         {nil(25), material(25), gold(25, 80, 120), scroll(10, "T3-2 Scroll"), item(15, "T3-2 Item")}},
        {"Fenrir's Peak",
         9,
         {nil(20), material(28), gold(28, 120, 150), scroll(8, "T4-2 Scroll"), item(16, "T4-2 Item")}},
        {"Fenrir's Peak+", 10, {nil(20), material(20), gold(20, 35, 60), scroll(30, "T4-2 Scroll")}},
        {"Aldur Plateau",
         4,
         {nil(32), material(20), gold(20, 25, 50), scroll(18, "T1-2 Scroll"), item(10, "T1-2 Item")}},
        {"Roc's Bluff",
         7,
         {nil(30), material(20), gold(20, 50, 80), scroll(15, "T2-2 Scroll"), item(15, "T2-2 Item")}},
        {"Garuda's Ridge",
         9,
         {nil(25), material(25), gold(25, 80, 120), scroll(10, "T3-2 Scroll"), item(15, "T3-2 Item")}},
        {"Coronis' Cradle",
         9,
         {nil(20), material(28), gold(28, 120, 150), scroll(8, "T4-2 Scroll"), item(16, "T4-2 Item")}},
        {"Coronis' Cradle+", 10, {nil(20), material(20), gold(20, 35, 60), scroll(30, "T4-2 Scroll")}},
        {"Duskfell Den",
         5,
         {nil(32), material(20), gold(20, 25, 50), scroll(18, "T1-2 Scroll"), item(10, "T1-2 Item")}},
        {"Akura's Burrow",
         7,
         {nil(30), material(20), gold(20, 50, 80), scroll(15, "T2-2 Scroll"), item(15, "T2-2 Item")}},
        {"Kuma's Chasm",
         9,
         {nil(25), material(25), gold(25, 80, 120), scroll(10, "T3-2 Scroll"), item(15, "T3-2 Item")}},
        {"Umbra's Hollow",
         9,
         {nil(20), material(28), gold(28, 120, 150), scroll(8, "T4-2 Scroll"), item(16, "T4-2 Item")}},
        {"Umbra's Hollow+", 10, {nil(20), material(20), gold(20, 40, 65), scroll(30, "T4-2 Scroll")}},
        {"Ironden Fortress",
         5,
         {nil(32), material(20), gold(20, 25, 50), scroll(18, "T1-2 Scroll"), item(10, "T1-2 Item")}},
        {"Bardok's Barracks",
         7,
         {nil(30), material(20), gold(20, 50, 80), scroll(15, "T2-2 Scroll"), item(15, "T2-2 Item")}},
        {"Ungur's Stronghold",
         9,
         {nil(25), material(25), gold(25, 80, 120), scroll(10, "T3-2 Scroll"), item(15, "T3-2 Item")}},
        {"Callisto's Keep",
         9,
         {nil(20), material(28), gold(28, 120, 150), scroll(8, "T4-2 Scroll"), item(16, "T4-2 Item")}},
        {"Callisto's Keep+", 10, {nil(20), material(20), gold(20, 45, 70), scroll(30, "T4-2 Scroll")}},
        {"Bohyada Temple",
         5,
         {nil(32), material(20), gold(20, 25, 50), scroll(18, "T1-2 Scroll"), item(10, "T1-2 Item")}},
        {"Ibis' Shrine",
         7,
         {nil(30), material(20), gold(20, 50, 80), scroll(15, "T2-2 Scroll"), item(15, "T2-2 Item")}},
        {"Zirix's Sanctum",
         9,
         {nil(25), material(25), gold(25, 80, 120), scroll(10, "T3-2 Scroll"), item(15, "T3-2 Item")}},
        {"Anzu's Altar",
         9,
         {nil(20), material(28), gold(28, 120, 150), scroll(8, "T4-2 Scroll"), item(16, "T4-2 Item")}},
        {"Anzu's Altar+", 10, {nil(20), material(20), gold(20, 50, 75), scroll(30, "T4-2 Scroll")}},
    };
}

} // namespace

const QuestRewardTable& questRewardData() {
    static const QuestRewardTable table = [] {
        QuestRewardTable built;
        for (auto& row : rewardRows())
            built.try_emplace(row.name, std::move(row));
        return built;
    }();
    return table;
}

const QuestRewardRow* findQuestReward(const std::string& name) {
    const auto& table = questRewardData();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

} // namespace game
