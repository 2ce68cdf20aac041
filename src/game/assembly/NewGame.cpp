/*
 * Fills a GameApp with its sounds and, for a new game, with its rosters and player. Both sound
 * loaders pass a table to one helper, which stores the handles in app.sounds and registers them
 * with the audio engine. The creation steps write into app.world, and the player must exist before
 * the inventory step, which adds materials to it. DEBUG_MODE is a compile-time switch: without it
 * the hero, crafter, worker and inventory steps return at once.
 */
#include "game/assembly/NewGame.h"

#include "engine/audio/Audio.h"
#include "engine/runtime/Runtime.h"
#include "game/assembly/GameApp.h"
#include "game/assembly/MigrationService.h"
#include "game/base/Switches.h"
#include "game/content/CustomerData.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"

namespace game {

namespace {
// The handle is a pointer to a member, so a row names a slot without naming an app: for
// &Sounds::goldSound the loader fills app.sounds.goldSound of whichever app it is given.
struct SoundEntry {
    engine::SoundHandle Sounds::*handle;
    const char* name;
    const char* file;
};

// One stream flag covers the whole table, so sounds to be streamed and sounds to be loaded whole
// need separate calls.
void load(GameApp& app, const std::vector<SoundEntry>& entries, bool stream) {
    auto& audio = app.runtime().audio();
    for (const auto& e : entries) {
        app.sounds.*e.handle = stream ? audio.loadStream(e.file) : audio.loadSound(e.file);
        audio.registerHandle(e.name, app.sounds.*e.handle);
    }
}
} // namespace

void NewGame::loadMusic(GameApp& app) {
    load(app,
         {{&Sounds::backgroundMusic, "backgroundMusic", "Music/Medieval_Fair.mp3"},
          {&Sounds::battleMusic, "battleMusic", "Music/Grand Battle Loop.wav"},
          {&Sounds::battleIntro, "battleIntro", "Music/Grand Battle Intro.wav"},
          {&Sounds::questMusic, "questMusic", "Music/Quest Loop.mp3"},
          {&Sounds::battleVictory, "battleVictory", "Music/Battle Victory-16.wav"},
          {&Sounds::battleLost, "battleLost", "Music/Battle Lost-16.wav"}},
         true);
}

void NewGame::loadSFX(GameApp& app) {
    load(app,
         {{&Sounds::backClickSound, "backClickSound", "SFX/sfx_Click_Back.mp3"},
          {&Sounds::defaultClickSound, "defaultClickSound", "SFX/sfx_Click_Main.mp3"},
          {&Sounds::craftSound, "craftSound", "SFX/sfx_Craft.mp3"},
          {&Sounds::goldSound, "goldSound", "SFX/sfx_Gold.mp3"},
          {&Sounds::pickupSound, "pickupSound", "SFX/sfx_Pick_Up.mp3"},
          {&Sounds::destroySound, "destroySound", "SFX/sfx_Destroy_Item.mp3"},
          {&Sounds::swipeSound, "swipeSound", "SFX/sfx_Swipe.mp3"}},
         false);
    auto& audio = app.runtime().audio();
    audio.setVolume(3, 0.25);
    // This handle lives under a key in audioData rather than in a Sounds member, so it cannot be a
    // table row and is not registered by name here.
    app.sounds.audioData["sfx_Attack"] = audio.loadSound("SFX/sfx_Metal_Impact.mp3");
}

void NewGame::create(GameApp& app) {
    createHeroes(app);
    createCrafters(app);
    createWorkers(app);
    createCustomers(app);
    createPlayer(app);
    createInventory(app);
    // A new game has nothing to migrate: with the level already at currentVersion, migrateData
    // returns at once.
    if (app.world.Game) app.world.Game->migrationVersion = MigrationService::currentVersion;
}

// Without DEBUG_MODE the return comes before the clear, so the hero list is left as it was.
void NewGame::createHeroes(GameApp& app) {
    if constexpr (!DEBUG_MODE) return;
    static constexpr const char* CLASSES[] = {"Marauder", "Cleric", "Shaman"};
    app.world.heroList.clear();
    for (int i = 0; i < 3; ++i) {
        engine::Json params = {{"id", i + 1}, {"name", "Test"}, {"class", CLASSES[i]}};
        auto hero = std::make_shared<Hero>(params, &app.world);
        hero->level = 30;
        app.world.heroList.push_back(hero);
    }
}

void NewGame::createCrafters(GameApp& app) {
    if constexpr (!DEBUG_MODE) return;
    static constexpr const char* SPECS[] = {"Blacksmithing", "Woodworking", "Armorsmithing", "Leatherworking",
                                            "Clothworking"};
    app.world.crafterList.clear();
    for (int i = 0; i < 5; ++i) {
        // Ids start at 1 while the index starts at 0: i = 0 gives id 1 with Blacksmithing, i = 4
        // gives id 5 with Clothworking.
        engine::Json params = {{"id", i + 1}, {"name", "Test"}, {"class", SPECS[i]}, {"level", 29}};
        app.world.crafterList.push_back(std::make_shared<Crafter>(params));
    }
}

void NewGame::createWorkers(GameApp& app) {
    if constexpr (!DEBUG_MODE) return;
    engine::Json params = {{"id", 1}, {"name", "Test"}};
    auto worker = std::make_shared<Worker>(params);
    worker->level = 10;
    // Replaces the whole list, so a repeated call still leaves one worker.
    app.world.workerList.assign(1, worker);
}

void NewGame::createInventory(GameApp& app) {
    if constexpr (!DEBUG_MODE) return;
    // The materials go to the player, so without one there is nothing to fill.
    if (!app.world.player) return;
    for (const auto& name : DEFAULT::startingResources())
        app.world.player->addMaterial(Material(name, 99));
}

void NewGame::createCustomers(GameApp& app) {
    int id = 1;
    for (const auto& row : customerData()) {
        // Ids follow the row order from 1, so a row inserted in the middle of the table shifts the
        // id of every customer after it.
        engine::Json params = {{"name", row.name}, {"id", id++}};
        app.world.customerList.push_back(std::make_shared<Customer>(params));
    }
}

void NewGame::createPlayer(GameApp& app) {
    engine::Json params;
    params["gold"] = DEBUG_MODE ? 50000 : 2000;
    app.world.player = std::make_shared<Player>(params, &app.world);
    // Every sale slot starts empty.
    app.world.player->sellList.fill(nullptr);
    // The Player already holds every starting resource at its usual amount.
    if constexpr (DEBUG_MODE) {
        // Overwrites the entry of each starting resource with a new Material of 9900 instead of
        // adding to the amount held.
        auto& resources = app.world.player->resourceList;
        for (const auto& name : DEFAULT::startingResources())
            resources[name] = std::make_shared<Material>(name, 9900);
    }
    app.world.firstQuest = !DEBUG_MODE;
}

} // namespace game
