#pragma once
#include <memory>
#include <string>

#include "engine/system/CredentialStore.h"
#include "engine/system/Files.h"
#include "engine/system/MemoryCredentialStore.h"
#include "engine/system/Paths.h"
#include "game/GameFixture.h"
#include "game/world/GameObject.h"

namespace gametest {

// A file of the game's documents folder.
inline std::string doc(const std::string& name) {
    return engine::Paths::pathFor(name, engine::Paths::Base::Documents);
}

// A headless game whose secrets go to a memory store and whose file failures end with the test.
class SaveFixture : public GameFixture {
protected:
    void SetUp() override {
        previousStore =
            engine::CredentialStore::setInstance(std::make_unique<engine::MemoryCredentialStore>());
    }
    void TearDown() override {
        engine::Files::setFailureHook({});
        GameFixture::TearDown();
        engine::CredentialStore::setInstance(std::move(previousStore));
    }
    // A running game past the first-run tutorial's save gate.
    void startPastRow14() {
        startGame();
        game().tutorialViewed[14] = 1;
    }
    game::GameObject& game() { return *app->world.Game; }
    game::World& world() { return app->world; }
    void tick() { rt->advance(500); }

    std::unique_ptr<engine::CredentialStore> previousStore;
};

} // namespace gametest
