#pragma once

namespace game {

class GameApp;

// The making of a new game: its sounds and its first rosters. The switches and tables the rules
// read are in base/Switches.h.
struct NewGame {
    static void loadMusic(GameApp& app);
    static void loadSFX(GameApp& app);
    // A new game in the app's world: the six steps below, at the current data level.
    static void create(GameApp& app);
    // The new game, called in this order: heroes, crafters, workers, customers, player,
    // inventory. Heroes, crafters, workers and the inventory come only in a debug build.
    static void createHeroes(GameApp& app);
    static void createCrafters(GameApp& app);
    static void createWorkers(GameApp& app);
    static void createCustomers(GameApp& app);
    static void createPlayer(GameApp& app);
    static void createInventory(GameApp& app);
};

} // namespace game
