#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/system/CredentialStore.h"
#include "engine/system/Paths.h"
#include "game/GameFixture.h"
#include "game/online/CloudService.h"
#include "game/world/GameObject.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"

namespace cloudtest {

// A headless game beside the real server process, on its own database file.
class CloudFixture : public gametest::GameFixture {
protected:
    static constexpr const char* EMAIL = "ann@example.com";
    static constexpr const char* PASSWORD = "Secret-Pass-1";

    void startServer(std::vector<std::string> switches = {}) {
        switches.insert(switches.end(), {"--db", db()});
        server.start(switches);
    }
    // The server again on its database; it listens on a new port, which the running game is told.
    void restartServer(std::vector<std::string> switches = {}) {
        startServer(std::move(switches));
        if (app) app->cloudService.backendService.client.init(game::BackendClient::Settings::game());
    }
    std::string db() const { return dbFolder / "cloud.db"; }

    // The game with its tutorial rows 1 to 35 seen; a session stored beforehand when given.
    void startCloudGame(const std::optional<std::string>& storedSession = std::nullopt) {
        startGame([&] {
            if (storedSession)
                engine::CredentialStore::instance().set(game::GameObject::CLOUD_SESSION_CREDENTIAL,
                                                        *storedSession);
        });
        app->world.Game->tutorialTest(35);
        settle();
    }

    game::CloudService& cloud() { return app->cloudService; }
    // Every answer in, and the frames after it.
    void settle() {
        ASSERT_EQ(harness->waitForNetwork(), "");
        rt->advance(50);
    }
    // A registration through the facade, settled; the session it opened.
    std::string registerAccount(const std::string& email = EMAIL) {
        EXPECT_EQ(cloud().registerAccount(email, PASSWORD, PASSWORD), std::nullopt);
        settle();
        return app->world.Game->_cloudSessionId.value_or("");
    }
    std::optional<std::string> storedSession() {
        return engine::CredentialStore::instance().get(game::GameObject::CLOUD_SESSION_CREDENTIAL);
    }
    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::string documentsFile(const std::string& name) {
        return fileText(engine::Paths::pathFor(name, engine::Paths::Base::Documents));
    }
    // What the settled request gave the panel.
    engine::Json settledValue() {
        if (!cloud().pendingRequest) return engine::Json();
        const engine::Promise p = *cloud().pendingRequest;
        settle();
        return p.isResolved() ? p.value() : p.error();
    }

    testsupport::TestFolder dbFolder{"bh-cloud-db"};
    testsupport::TestServer server;
};

} // namespace cloudtest
