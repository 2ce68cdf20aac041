#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/GameFixture.h"
#include "game/legacy/crafting/MaterialReceiver.h"
#include "game/navigation/GameScene.h"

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
