/*
 * Sends the game's save to the server, fetches it back and remembers what the server last said of
 * the backup. _backup holds the whole answer of a download, while the time and version fields feed
 * the status; a save or an info request renews only those fields. The requests carry the account's
 * authorisation, and the returned promises follow the local update. init must come first, since
 * the requests use the pointers it stores.
 */
#include "game/online/SaveService.h"

#include "engine/system/Calendar.h"
#include "game/base/GlobalLoggers.h"
#include "game/online/AccountService.h"
#include "game/online/BackendService.h"

namespace game {

namespace {
void log(const char* line) {
    globalLoggers().saveLoadLogger.logEvent(line);
}

// Only the boolean true counts; a missing field, a number or the text "true" does not.
bool isNoBackup(const engine::Json& info) {
    return info.is_object() && info.contains("noBackup") && info["noBackup"].is_boolean() &&
           info["noBackup"].get<bool>();
}
} // namespace

// Neither object is owned, so both must outlive this service.
void SaveService::init(BackendService& backend, AccountService& account) {
    _backend = &backend;
    _account = &account;
}

std::optional<BackupStatus> SaveService::getBackupStatus() const {
    // The time marks whether a backup is known at all; missing versions fall back to an empty text
    // and 0.
    if (!_backupTime) return std::nullopt;
    BackupStatus status;
    status.date = engine::Calendar::format(engine::Calendar::localDate(*_backupTime), "%c");
    status.gameVersion = _backupGameVersion.value_or("");
    status.saveVersion = _backupSaveVersion.value_or(0);
    // A game at version 12 with a backup at 10 gives 2; a negative number means the backup is from
    // a newer save version.
    status.saveDiff = gameSaveVersion() - status.saveVersion;
    return status;
}

void SaveService::_updateBackupInfo(const engine::Json& info) {
    // Cleared first, so a field absent from the new answer does not keep the value of an older
    // one.
    _backupTime.reset();
    _backupGameVersion.reset();
    _backupSaveVersion.reset();
    if (isNoBackup(info) || !info.is_object()) return;
    // An answer without a usable time tells of no backup the panel could show.
    if (!info.contains("lastSaveTime") || !info["lastSaveTime"].is_number_integer()) return;
    _backupTime = info["lastSaveTime"].get<int64_t>();
    if (info.contains("gameVersion") && info["gameVersion"].is_string())
        _backupGameVersion = info["gameVersion"].get<std::string>();
    if (info.contains("saveVersion") && info["saveVersion"].is_number_integer())
        _backupSaveVersion = info["saveVersion"].get<int64_t>();
}

void SaveService::updateBackup(const engine::Json& info) {
    if (isNoBackup(info)) {
        log("updateBackup: no backup");
        _backup.reset();
    } else {
        log("updateBackup: ok");
        _backup = info;
    }
    // Runs in both cases, so "no backup" clears the status as well.
    _updateBackupInfo(info);
}

std::optional<engine::Promise> SaveService::getBackupStatusFromServer() {
    const int64_t t = now ? now() : 0;
    if (_lastTimeGet && t - *_lastTimeGet < INFO_THROTTLE_SECONDS) return std::nullopt;
    // Noted when sending, so a request that then fails counts towards the throttle too. The first
    // call passes because no time is stored yet.
    _lastTimeGet = t;
    return _backend->executeRequest("userData_v1_infoGet", _account->makeAuthorizedRequest())
        .next([this](const engine::Json& result) { _updateBackupInfo(result); });
}

engine::Promise SaveService::saveGame(const engine::Json& saveData, int64_t saveVersion,
                                      const std::string& gameVersion) {
    log("saving to cloud");
    engine::Json params{{"gameData", saveData}, {"saveVersion", saveVersion}, {"gameVersion", gameVersion}};
    return _backend->executeRequest("userData_v1_save", _account->makeAuthorizedRequest(std::move(params)))
        .next([this](const engine::Json& result) {
            log("game saved to cloud");
            // The answer to a save is read like an info answer. _backup keeps the last download
            // until loadGameData replaces it.
            _updateBackupInfo(result);
        });
}

engine::Promise SaveService::loadGameData() {
    log("getting cloud saves");
    return _backend->executeRequest("userData_v1_get", _account->makeAuthorizedRequest())
        .next([this](const engine::Json& result) { updateBackup(result); });
}

} // namespace game
