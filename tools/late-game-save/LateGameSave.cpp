// late-game-save: writes the late-game save of the play scripts with the game's own save writer.
// The game is started headless on a virtual clock, the shop is brought to a late state through the
// model (the rosters, a full inventory on bought pages, timed jobs at several stages, a parked
// reward, a sale in every slot), and the save service writes its files into the folder given.
//
//     late-game-save --out tests/play/late-game.data
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/system/Random.h"
#include "game/adventure/Hero.h"
#include "game/assembly/GameApp.h"
#include "game/content/ConsumableData.h"
#include "game/content/EquipmentData.h"
#include "game/content/MaterialData.h"
#include "game/economy/Consumable.h"
#include "game/economy/Crafter.h"
#include "game/economy/Equipment.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/economy/Worker.h"
#include "game/world/GameObject.h"

namespace {

// The instant the save is written; the play script's clock starts ten minutes after it.
constexpr int64_t SAVED_AT = 1800000000;
constexpr int64_t CLOCK_START = SAVED_AT - 3 * 3600;
constexpr int FIRST_RUN_ROWS = 35;

struct HeroPlan {
    const char* name;
    const char* heroClass;
    int level;
};
constexpr HeroPlan HEROES[] = {{"Ada", "Marauder", 24},
                               {"Bo", "Cleric", 23},
                               {"Cyr", "Shaman", 22},
                               {"Dag", "Stalker", 22},
                               {"Eve", "Dark Knight", 21}};

int64_t experienceTo(int level) {
    int64_t total = 0;
    for (int l = 1; l < level; ++l)
        total += game::heroLevelReq[std::size_t(l)];
    return total;
}

} // namespace

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--out") out = argv[i + 1];
    if (out.empty()) {
        std::cerr << "usage: late-game-save --out DIR\n";
        return 2;
    }
    const std::string work =
        (std::filesystem::temp_directory_path() / ("bh-late-game-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(work);

    engine::Runtime::Options o;
    o.headless = true;
    o.dataDir = work;
    o.resourceDir = BH_RESOURCE_DIR;
    o.deviceStart = CLOCK_START;
    o.seed = 24;
    auto rt = std::make_unique<engine::Runtime>(o);
    auto app = std::make_unique<game::GameApp>(*rt);
    app->start();
    rt->core().dispatchSystem("applicationStart");
    rt->advance(engine::Runtime::FRAME_MS);

    game::World& w = app->world;
    game::GameObject& g = *w.Game;
    for (int row = 1; row <= FIRST_RUN_ROWS; ++row)
        g.tutorialViewed[std::size_t(row)] = 1;
    game::Player& player = *w.player;
    player.gold = 48250;
    player.silver = 740;

    // Five heroes above level 20; Ada, who trains, and Eve make team 2.
    w.heroList.clear();
    for (const auto& plan : HEROES) {
        const int id = int(w.heroList.size()) + 1;
        auto hero = std::make_shared<game::Hero>(
            engine::Json{{"id", id}, {"name", plan.name}, {"class", plan.heroClass}}, &w);
        w.heroList.push_back(hero);
        hero->addExperience(experienceTo(plan.level) + 1500);
    }
    player.heroTeams = {std::vector<int>{2, 3, 4}, std::vector<int>{1, 5}, std::vector<int>{}};

    // Five crafters of the five specialties and five workers, at late levels.
    w.crafterList.clear();
    for (int id = 1; id <= game::GameObject::MAX_CRAFTERS; ++id) {
        const std::string specialty = g.getCrafterClass(id).value_or("Blacksmithing");
        w.crafterList.push_back(std::make_shared<game::Crafter>(engine::Json{
            {"id", id}, {"name", g.getCrafterName(specialty)}, {"class", specialty}, {"level", 18 + id}}));
        w.adopt();
    }
    w.workerList.clear();
    for (int id = 1; id <= game::Worker::MAX_WORKERS; ++id) {
        w.workerList.push_back(
            std::make_shared<game::Worker>(engine::Json{{"id", id}, {"name", g.getWorkerName()}}));
        w.adopt();
    }

    // Five pages, three of them bought, every entry taken: materials, then equipment, then potions.
    player.invPages = 5;
    player.inventorySize = player.pageSize * player.invPages;
    for (const auto& row : game::materialData()) {
        if (row.bonusStats.empty() || player.getInventoryTotal() >= 40) continue;
        player.addMaterial(game::Material(engine::Json{{"name", row.name}, {"amount", 3 + row.id % 17}}));
    }
    int level = 14;
    for (const auto& row : game::equipmentData()) {
        if (player.getInventoryTotal() >= 64) break;
        game::EquipmentParams p;
        p.name = row.name;
        p.level = level;
        p.rarity = 1 + level % 3;
        p.cost = 60 * level;
        player.addEquipment(std::make_shared<game::Equipment>(p));
        level = level % 24 + 1;
    }
    for (const auto& row : game::consumableData()) {
        if (player.getInventoryTotal() >= player.inventorySize) break;
        player.addItem(std::make_shared<game::Consumable>(row.name, 4));
    }
    // Resources for the crafts.
    for (auto& [name, resource] : player.resourceList)
        resource->amount = 640;

    // Three hours before the save: a short training and a short gathering job, both done by then,
    // and three sales the buyers have taken by then.
    w.hero(2)->startTraining(engine::Json{{"region", "Kuftal Cave"}, {"name", "Kuftal Cave"}});
    w.workerList[0]->startWork("Kuftal Mining", "Kuftal");
    const auto sellFromTheEnd = [&player](int units) {
        // The last equipment entries go on sale whole; potions from their stack.
        if (units == 0 && !player.equipmentList.empty()) {
            player.startSale(player.equipmentList.back());
        } else if (!player.itemList.empty()) {
            player.startSale(player.itemList.back(), units);
        }
    };
    sellFromTheEnd(0);
    sellFromTheEnd(0);
    sellFromTheEnd(2);
    // Half an hour before: the long training of the best hero.
    rt->skipDeviceSeconds(SAVED_AT - 1800 - rt->core().deviceSeconds());
    w.hero(1)->startTraining(engine::Json{{"region", "Redoro Raredo"}, {"name", "Naga's Grove"}});
    // Ten minutes before: a longer job, still out when the script starts.
    rt->skipDeviceSeconds(SAVED_AT - 600 - rt->core().deviceSeconds());
    w.workerList[1]->startWork("Cavern Mining", "Kuftal");
    // At the save: two sales of dear equipment still waiting for their buyers.
    rt->skipDeviceSeconds(SAVED_AT - rt->core().deviceSeconds());
    for (int i = 0; i < 2; ++i) {
        game::EquipmentParams p;
        p.name = "Sword";
        p.level = 24;
        p.rarity = 3;
        p.cost = 2400;
        auto sword = std::make_shared<game::Equipment>(p);
        player.addEquipment(sword);
        player.startSale(sword);
    }
    // The rewards of a won quest the full inventory could not take: a material not held among them.
    std::vector<game::ItemPtr> rewards = {
        std::make_shared<game::Material>(engine::Json{{"name", "Jormun's Fang"}, {"amount", 2}}),
        std::make_shared<game::Material>(engine::Json{{"name", "Python Scale"}, {"amount", 3}})};
    for (const auto& row : game::materialData())
        if (!row.bonusStats.empty() && !player.doesMaterialExist(row.name)) {
            rewards.push_back(
                std::make_shared<game::Material>(engine::Json{{"name", row.name}, {"amount", 1}}));
            break;
        }
    player.tempQuestRegion = "Redoro Raredo";
    player.addTempQuestRewards(rewards);

    // The sales took their entries out: the inventory is topped up to full again.
    for (const auto& row : game::materialData()) {
        if (player.getInventoryTotal() >= player.inventorySize) break;
        if (row.bonusStats.empty() || player.doesMaterialExist(row.name) || row.name == rewards.back()->name)
            continue;
        player.addMaterial(game::Material(engine::Json{{"name", row.name}, {"amount", 2 + row.id % 5}}));
    }

    w.adopt();
    std::filesystem::create_directories(out);
    if (!app->fileSaveService.saveGame(game::FileSaveService::SAVE_FILE_NAME)) return 1;
    std::error_code ec;
    for (const char* name : {game::FileSaveService::SAVE_FILE_NAME, game::FileSaveService::VERSION_FILE}) {
        std::filesystem::copy_file(std::filesystem::path(work) / name, std::filesystem::path(out) / name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << "could not copy " << name << ": " << ec.message() << "\n";
            return 1;
        }
    }
    app.reset();
    rt.reset();
    std::filesystem::remove_all(work);
    std::cout << "late-game save written to " << out << "\n";
    return 0;
}
