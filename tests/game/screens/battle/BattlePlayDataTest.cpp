/*
 * Stages battles with chosen hit points and copies the save of each into a folder named after its
 * play script. battle() builds the state in a running game and write() saves and copies it, so
 * write() must follow battle(), and stopGame() has to end one game before the next battle() starts
 * another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/adventure/Combatant.h"
#include "game/economy/Player.h"
#include "game/screens/battle/BattleFixture.h"

namespace {

using gametest::BattleFixture;

// Writes the saves the battle play scripts start from, when BH_WRITE_PLAY_DATA names the folder
// of the play scripts (tests/play); otherwise it does nothing.
class BattlePlayData : public BattleFixture {
protected:
    // Call it only after the test has checked BH_WRITE_PLAY_DATA: dir is null without it, and a
    // path cannot be built from null.
    void write(const std::string& name) {
        const char* dir = std::getenv("BH_WRITE_PLAY_DATA");
        ASSERT_TRUE(app->fileSaveService.saveGame("PlayerData.txt"));
        const auto to = std::filesystem::path(dir) / (name + ".data");
        std::filesystem::create_directories(to);
        std::filesystem::copy_file(std::filesystem::path(options().dataDir) / "PlayerData.txt",
                                   to / "PlayerData.txt", std::filesystem::copy_options::overwrite_existing);
    }
    void battle(const std::vector<int>& unseen, int enemyHp, int heroHp) {
        startBattleGame(unseen);
        addHeroes({"Marauder"});
        auto map = startQuest("Kuftal Cave", "Kuftal Cave", {1});
        ASSERT_TRUE(map->combat);
        auto* enemy = map->combat->getCharacter(2);
        // maxHP moves with hp so the enemy starts at full health; the hero below loses only
        // current hit points.
        enemy->hp = enemy->maxHP = enemyHp;
        map->combat->getCharacter(1)->hp = heroHp;
        app->world.player->addItemToBackpack("Tuvale Herb", 2);
    }
};

TEST_F(BattlePlayData, WritesTheSavesOfThePlayScripts) {
    if (!std::getenv("BH_WRITE_PLAY_DATA")) GTEST_SKIP() << "BH_WRITE_PLAY_DATA is not set";
    battle({}, 110, 80);
    write("battle-taps");
    // Two scripts start from the same state, so it is written twice.
    write("battle-resume");
    stopGame();
    battle({}, 500, 5);
    write("battle-lost");
    stopGame();
    battle({6, 7, 8, 9}, 900, 80);
    write("battle-tutorial");
}

} // namespace
