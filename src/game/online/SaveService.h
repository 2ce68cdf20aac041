#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/Promise.h"
#include "engine/system/Json.h"

namespace game {

class AccountService;
class BackendService;

// What the cloud panel shows of the backup. saveDiff is the game's save version minus the
// backup's: above 0 the backup is older, below 0 newer.
struct BackupStatus {
    std::string date; // local "%c"
    std::string gameVersion;
    int64_t saveVersion = 0;
    int64_t saveDiff = 0;
};

// The account's one backup on the server: upload, information, download. What it learned is kept
// for the run only and changes only on successful answers.
class SaveService {
public:
    static constexpr int64_t INFO_THROTTLE_SECONDS = 5;

    // The game's save version and the device clock; set by the game.
    std::function<int64_t()> gameSaveVersion = [] { return int64_t(1); };
    std::function<int64_t()> now;

    void init(BackendService& backend, AccountService& account);
    std::optional<BackupStatus> getBackupStatus() const;
    void _updateBackupInfo(const engine::Json& info);
    void updateBackup(const engine::Json& info);
    // Nothing, and nothing sent, within 5 s of the last request.
    std::optional<engine::Promise> getBackupStatusFromServer();
    engine::Promise saveGame(const engine::Json& saveData, int64_t saveVersion,
                             const std::string& gameVersion);
    engine::Promise loadGameData();

    std::optional<engine::Json> _backup;
    std::optional<int64_t> _backupTime;
    std::optional<std::string> _backupGameVersion;
    std::optional<int64_t> _backupSaveVersion;
    std::optional<int64_t> _lastTimeGet;

private:
    BackendService* _backend = nullptr;
    AccountService* _account = nullptr;
};

} // namespace game
