#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/Promise.h"
#include "engine/system/Json.h"
#include "game/online/AccountService.h"
#include "game/online/BackendService.h"
#include "game/online/SaveService.h"

namespace game {

// The one entry point of the cloud account and save backup: the network status, the one request
// in flight for the panel to wait on, the form checks before anything is sent, and a message text
// for every failure. Starting it never waits for the server.
class CloudService {
public:
    enum NetworkStatus { DISABLED = -1, OFFLINE = 1, ONLINE = 2 };

    // What the service needs of the running game; set by the game before init.
    struct GamePort {
        std::function<std::optional<std::string>()> storedSessionId;
        std::function<engine::Json()> createSaveTable;
        std::function<int64_t()> saveVersion;
        std::function<std::string()> gameVersion;
        // True when the last network date request failed; then a date request goes out at once.
        std::function<bool()> lastDateCheckFailed;
        std::function<void()> checkDate;
        // The reload of a backup: the clock stops, then (10 ms later) the record replaces the game;
        // a reload that cannot start opens the start scene with a message.
        std::function<void()> stopClock;
        std::function<void(const engine::Json& record)> reloadGame;
        std::function<void()> reloadFailed;
    };

    struct Classified {
        std::string text;
        bool connectionError = false;
    };

    void init(bool noCloud);
    bool hasPendingRequest() const { return pendingRequest && pendingRequest->isPending(); }
    void verify();
    void setVerified();
    // A message when the form fails, and nothing is sent.
    std::optional<std::string> registerAccount(const std::string& email, const std::string& password,
                                               const std::string& confirmPassword);
    std::optional<std::string> login(const std::string& email, const std::string& password);
    void logout();
    void resetPassword(const std::string& email);
    void saveGame();
    void refreshBackup();
    void loadGameData();
    Classified handleCommonError(const engine::Json& error);
    void handleVerifyError(const engine::Json& error);
    static bool isConnectionError(const std::string& text);
    // The downloaded backup's save record, when it decodes and has the shape of a save.
    std::optional<engine::Json> downloadedRecord() const;

    GamePort game;
    std::string platform = "linux";
    NetworkStatus networkStatus = OFFLINE;
    // The same, as the options read it.
    enum class Status { Disabled, Offline, Online };
    Status status = Status::Offline;
    std::optional<engine::Promise> pendingRequest;
    BackendService backendService;
    AccountService accountService;
    SaveService saveService;

private:
    void setNetworkStatus(NetworkStatus s);
    // Chains that settle with the failure's text, for the panel to show.
    engine::Promise withCommonError(const engine::Promise& request);
};

} // namespace game
