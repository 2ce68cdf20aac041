/*
 * Drives the account and backup flows by chaining promises from the account, save and backend
 * services. A successful verify or login goes on to setVerified, which marks the network online
 * and refreshes the backup facts; failures go to handleCommonError, which updates the network
 * state and yields the text to show. Actions keep their chain in pendingRequest, so a later action
 * replaces an earlier one there. init without noCloud has to come first, since it connects the
 * services to each other.
 */
#include "game/online/CloudService.h"

#include "engine/system/Console.h"
#include "game/online/BackendClient.h"
#include "game/online/LoginValidationService.h"
#include "game/world/GameObject.h"

namespace game {

// Both forms of the state are written together so that they cannot drift apart.
void CloudService::setNetworkStatus(NetworkStatus s) {
    networkStatus = s;
    status = s == DISABLED ? Status::Disabled : s == ONLINE ? Status::Online : Status::Offline;
}

std::optional<engine::Json> CloudService::downloadedRecord() const {
    const auto& backup = saveService._backup;
    if (!backup || !backup->is_object() || !backup->contains("gameData") ||
        !(*backup)["gameData"].is_string())
        return std::nullopt;
    // gameData is text that itself holds JSON, hence this second parse. The record counts only
    // when saveRecordProblem returns an empty text.
    auto parsed = engine::parseJson((*backup)["gameData"].get<std::string>());
    if (!parsed.value || !GameObject::saveRecordProblem(*parsed.value).empty()) return std::nullopt;
    return std::move(*parsed.value);
}

void CloudService::init(bool noCloud) {
    // Returns before the services are connected and before anything is sent.
    if (noCloud) {
        setNetworkStatus(DISABLED);
        return;
    }
    setNetworkStatus(OFFLINE);
    backendService.init();
    accountService.init(backendService, game.storedSessionId ? game.storedSessionId() : std::nullopt,
                        platform);
    saveService.init(backendService, accountService);
    // An unset port leaves the save service's own function in place; getBackupStatus calls it.
    if (game.saveVersion) saveService.gameSaveVersion = game.saveVersion;
    verify();
}

void CloudService::verify() {
    pendingRequest =
        accountService.verifySession().next([this](const engine::Json&) { setVerified(); },
                                            [this](const engine::Json& e) { handleVerifyError(e); });
}

void CloudService::setVerified() {
    setNetworkStatus(ONLINE);
    // This also overwrites pendingRequest: with the info request, or with nothing when that
    // request is throttled.
    refreshBackup();
    // The server has just answered, so a date request that failed earlier is worth repeating now.
    // The port's functions are optional and are tested before use.
    if (game.lastDateCheckFailed && game.lastDateCheckFailed() && game.checkDate) game.checkDate();
}

// The success step returns nothing, so a text carried by the chain comes from the failure step,
// which also changes the network status and may report an authorisation error.
engine::Promise CloudService::withCommonError(const engine::Promise& request) {
    return request.next([](const engine::Json&) {},
                        [this](const engine::Json& e) { return handleCommonError(e).text; });
}

std::optional<std::string> CloudService::registerAccount(const std::string& email,
                                                         const std::string& password,
                                                         const std::string& confirmPassword) {
    // A refused form returns before pendingRequest is touched, so a request already under way is
    // still tracked.
    if (auto message = LoginValidationService::validateRegister(email, password, confirmPassword))
        return message;
    pendingRequest = withCommonError(accountService.registerAccount(email, password, confirmPassword));
    return std::nullopt;
}

std::optional<std::string> CloudService::login(const std::string& email, const std::string& password) {
    if (auto message = LoginValidationService::validateLogin(email, password)) return message;
    // Not withCommonError, because success has to continue into setVerified.
    pendingRequest = accountService.login(email, password)
                         .next([this](const engine::Json&) { setVerified(); },
                               [this](const engine::Json& e) { return handleCommonError(e).text; });
    return std::nullopt;
}

void CloudService::logout() {
    pendingRequest = accountService.logout().next(
        [this](const engine::Json&) {
            // A made-up "no backup" answer takes the same path as a real one, clearing both the
            // downloaded record and the facts about it.
            saveService.updateBackup(engine::Json{{"noBackup", true}});
        },
        [this](const engine::Json& e) { return handleCommonError(e).text; });
}

void CloudService::resetPassword(const std::string& email) {
    pendingRequest =
        withCommonError(backendService.executeRequest("resetPassword", engine::Json{{"email", email}}));
}

void CloudService::saveGame() {
    // The record is built before sending, so it holds the game as it is at this call. Missing port
    // functions give an empty record, version 1 and no game version.
    const engine::Json record = game.createSaveTable ? game.createSaveTable() : engine::Json::object();
    pendingRequest = withCommonError(saveService.saveGame(record, game.saveVersion ? game.saveVersion() : 1,
                                                          game.gameVersion ? game.gameVersion() : ""));
}

void CloudService::refreshBackup() {
    pendingRequest = saveService.getBackupStatusFromServer();
    // The panel waits on the request itself and sees its error record, so it shows no text.
    if (pendingRequest) withCommonError(*pendingRequest);
}

void CloudService::loadGameData() {
    pendingRequest = saveService.loadGameData();
    // This second chain runs for its side effects alone; pendingRequest stays the request itself
    // until handleCommonError clears it on failure.
    withCommonError(*pendingRequest);
}

bool CloudService::isConnectionError(const std::string& text) {
    // The resolve text ends in a host name, so it is matched by its beginning. The unknown error
    // counts too, so a malformed reply also puts the game offline.
    return text == BackendClient::CONNECTION_FAILURE || text == BackendClient::UNKNOWN_ERROR ||
           text.rfind("Unable to resolve host", 0) == 0;
}

CloudService::Classified CloudService::handleCommonError(const engine::Json& error) {
    // A bare text is wrapped as an error record; any other value that is not an object becomes the
    // unknown error, and so a connection error.
    engine::Json record = error.is_string() ? engine::Json{{"error", error}} : error;
    if (!record.is_object()) record = engine::Json{{"error", BackendClient::UNKNOWN_ERROR}};
    Classified out;
    out.text =
        record.contains("error") && record["error"].is_string() ? record["error"].get<std::string>() : "";
    out.connectionError = isConnectionError(out.text);
    if (out.connectionError) {
        setNetworkStatus(OFFLINE);
    } else if (record.contains("status") && record["status"].is_number() &&
               record["status"].get<double>() == AccountService::AUTH_ERROR_STATUS_CODE) {
        // A refusal of the session proves that the server was reached, so the network is online
        // even though the request failed.
        setNetworkStatus(ONLINE);
        accountService.onAuthError();
    } else {
        engine::Console::print("handleCommonError");
        engine::Console::print(record.dump());
    }
    // With no pending request the panel stops waiting.
    pendingRequest.reset();
    return out;
}

void CloudService::handleVerifyError(const engine::Json& error) {
    const Classified c = handleCommonError(error);
    // The session is dropped only when the failure was not a connection error; being offline must
    // not log the player out.
    if (accountService.loginStatus == AccountService::NOT_VERIFIED && !c.connectionError)
        accountService.clearSession();
    if (!c.connectionError) {
        setNetworkStatus(ONLINE);
        if (game.lastDateCheckFailed && game.lastDateCheckFailed() && game.checkDate) game.checkDate();
    }
}

} // namespace game
