#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/GameFixture.h"
#include "game/economy/Crafter.h"
#include "game/legacy/LegacyModel.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/crafting/MaterialReceiver.h"
#include "game/navigation/GameScene.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"

namespace legacytest {

// A full scene beneath a legacy overlay that records each material it is handed.
class ReceivingScene : public game::GameScene, public game::legacy::MaterialReceiver {
public:
    using Calls = std::vector<std::pair<int, std::string>>;
    explicit ReceivingScene(Calls& calls) : _calls(calls) {}
    void addMaterial(int slot, const game::legacy::LegacyMaterial& material) override {
        _calls.emplace_back(slot, material.name);
    }

private:
    Calls& _calls;
};

// A running game with the shop front's tutorial rows (the back key's among them) seen, the legacy
// scenes registered over the given model, and a receiving scene "Beneath" on show.
class LegacyGameTest : public gametest::GameFixture {
protected:
    // A running game past the shop front's tutorial rows, with the legacy scenes registered.
    void startSeen(const game::legacy::LegacyModel& model) {
        startGame();
        for (int row = 1; row <= 35; ++row)
            game::Game().tutorialViewed[row] = 1;
        rt->advance(500);
        game::legacy::registerLegacyScreens(rt->core().scenes(), model);
    }
    void startBeneath(const game::legacy::LegacyModel& model) {
        startSeen(model);
        rt->core().scenes().registerScene("Beneath",
                                          [this] { return std::make_unique<ReceivingScene>(calls); });
        game::openScreen("Beneath");
        rt->advance(500);
    }
    // A crafter of the running game, at the end of its list.
    std::shared_ptr<game::Crafter> addCrafter(int id) {
        auto crafter = std::make_shared<game::Crafter>(engine::Json{
            {"id", id}, {"name", "Crafter " + std::to_string(id)}, {"class", "Blacksmithing"}, {"level", 1}});
        crafter->setWorld(&app->world);
        app->world.crafterList.push_back(crafter);
        return crafter;
    }
    ReceivingScene::Calls calls;
};

inline game::legacy::LegacyMaterial stubMaterial(const std::string& name, game::StatTable stats = {}) {
    return {name, name, name, "Misc", std::move(stats), ""};
}

// A screenshot into BH_SHOT_DIR when it is set, for a person to look at.
inline void shot(engine::Harness& harness, const std::string& name) {
    const char* dir = std::getenv("BH_SHOT_DIR");
    if (!dir) return;
    EXPECT_TRUE(harness.screenshot((std::filesystem::path(dir) / name).string()));
}

} // namespace legacytest
