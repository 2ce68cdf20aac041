/*
 * Answers the account and cloud backup requests of the game client, on top of an AccountStore and
 * the Secrets helpers. The operation's name picks a handler in call(), which turns an exception
 * into a 500 reply. Registering and logging in end in startSession(), whose id the client sends
 * back with later requests; handlers that need an account ask sessionAccount() first and stop with
 * the session error when it finds none. The store is given session ids only as hashes.
 */
#include "CloudOperations.h"

#include "Secrets.h"
#include "game/online/LoginValidationService.h"

#include <mutex>

namespace server {

using game::LoginValidationService;
using nlohmann::json;

namespace {
constexpr const char* SESSION_EXPIRED = "Session expired, please log in again";
// One text for an unknown e-mail, a wrong password and an overlong one, so the reply does not tell
// which it was.
constexpr const char* INVALID_LOGIN = "Invalid email or password";

CloudOperations::Reply ok(json result) {
    return {200, json{{"result", std::move(result)}}};
}
// The body keeps the status given, while HTTP gets a real code: 2001 goes out as HTTP 401 with
// 2001 in the body, and 413 is 413 in both.
CloudOperations::Reply refused(const std::string& text, int status = 400) {
    return {status == CloudOperations::AUTH_ERROR_STATUS ? 401 : status,
            json{{"error", text}, {"status", status}}};
}
CloudOperations::Reply sessionExpired() {
    return refused(SESSION_EXPIRED, CloudOperations::AUTH_ERROR_STATUS);
}

// A parameter that is missing or not a text reads as empty, as an empty form field would.
std::string textOf(const json& params, const char* key) {
    if (!params.is_object()) return {};
    const auto it = params.find(key);
    return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

json infoOf(const Backup& backup) {
    return json{{"lastSaveTime", backup.lastSaveTime},
                {"gameVersion", backup.gameVersion},
                {"saveVersion", backup.saveVersion}};
}

} // namespace

CloudOperations::CloudOperations(AccountStore& store, Settings settings, std::function<int64_t()> clock)
    : _store(store), _settings(std::move(settings)), _clock(std::move(clock)) {}

// The names must stay in step with the branches of call(), which does not consult this list and
// answers 404 to a name it does not know.
bool CloudOperations::isOperation(const std::string& name) {
    static const char* const NAMES[] = {"register",         "login",          "verifySession",
                                        "logout",           "resetPassword",  "userData_v1_infoGet",
                                        "userData_v1_save", "userData_v1_get"};
    for (const char* n : NAMES)
        if (name == n) return true;
    return false;
}

std::optional<CloudOperations::Reply> CloudOperations::refuseClient(const std::string& protocolVersion,
                                                                    const std::string& accessKey,
                                                                    const std::string& scope,
                                                                    const std::string& project) const {
    // The version is compared as text, so with protocol version 2 only "2" fits, not "02".
    if (protocolVersion == std::to_string(_settings.protocolVersion) && accessKey == _settings.accessKey &&
        scope == _settings.scope && project == _settings.project)
        return std::nullopt;
    return refused("Unknown client", 403);
}

CloudOperations::Reply CloudOperations::call(const std::string& operation, const json& params) {
    try {
        if (operation == "register") return registerAccount(params);
        if (operation == "login") return login(params);
        if (operation == "verifySession") return verifySession(params);
        if (operation == "logout") return logout(params);
        if (operation == "resetPassword") return ok(json::object()); // no mail service: any e-mail alike
        if (operation == "userData_v1_infoGet") return infoGet(params);
        if (operation == "userData_v1_save") return save(params);
        if (operation == "userData_v1_get") return get(params);
        return refused("Unknown operation", 404);
    } catch (const std::exception&) {
        return refused("Server error", 500);
    }
}

std::string CloudOperations::startSession(int64_t accountId, const json& params) {
    const std::string id = Secrets::newSessionId();
    // Each call adds a new session and leaves older ones alone, so an account can be logged in on
    // several devices.
    _store.addSession(Secrets::sessionHash(id), accountId, textOf(params, "platform"), _clock());
    return id;
}

std::optional<int64_t> CloudOperations::sessionAccount(const json& params) {
    const std::string id = textOf(params, "sessionId");
    if (id.empty()) return std::nullopt;
    // The lifetime runs from creation, and use does not extend it. With the default 2592000
    // seconds, a session made at 1000000 is still found at 3592000 and no longer at 3592001.
    return _store.sessionAccount(Secrets::sessionHash(id), _clock() - _settings.sessionTtlSeconds);
}

CloudOperations::Reply CloudOperations::registerAccount(const json& params) {
    const std::string email = textOf(params, "email");
    const std::string password = textOf(params, "password");
    if (auto problem =
            LoginValidationService::validateRegister(email, password, textOf(params, "confirmPassword")))
        return refused(*problem);
    if (password.size() > _settings.maxPasswordBytes) return refused("Password is too long");
    // The insert itself decides whether the e-mail is free, so of two registrations at the same
    // moment only one gets the account.
    const auto account = _store.addAccount(email, Secrets::hashPassword(password));
    if (!account) return refused("Email is already registered");
    return ok(json{{"sessionId", startSession(*account, params)}});
}

CloudOperations::Reply CloudOperations::login(const json& params) {
    const std::string email = textOf(params, "email");
    const std::string password = textOf(params, "password");
    if (auto problem = LoginValidationService::validateLogin(email, password)) return refused(*problem);
    // registerAccount() refuses such a password, so it cannot match an account made under the same
    // limit, and the costly hash is spared.
    if (password.size() > _settings.maxPasswordBytes) return refused(INVALID_LOGIN);
    const auto account = _store.findAccount(email);
    if (!account) {
        // The decoy is the hash of a random id that is not kept. call_once makes it a single time
        // even when several threads log in together, and if hashing throws, the next login with an
        // unknown e-mail tries again.
        std::call_once(_decoyMade, [this] { _decoyHash = Secrets::hashPassword(Secrets::newSessionId()); });
        Secrets::checkPassword(_decoyHash, password);
        return refused(INVALID_LOGIN);
    }
    if (!Secrets::checkPassword(account->passwordHash, password)) return refused(INVALID_LOGIN);
    return ok(json{{"sessionId", startSession(account->id, params)}});
}

CloudOperations::Reply CloudOperations::verifySession(const json& params) {
    if (!sessionAccount(params)) return sessionExpired();
    return ok(json::object());
}

CloudOperations::Reply CloudOperations::logout(const json& params) {
    if (!sessionAccount(params)) return sessionExpired();
    _store.removeSession(Secrets::sessionHash(textOf(params, "sessionId")));
    return ok(json::object());
}

CloudOperations::Reply CloudOperations::infoGet(const json& params) {
    const auto account = sessionAccount(params);
    if (!account) return sessionExpired();
    const auto backup = _store.backup(*account);
    return ok(backup ? infoOf(*backup) : json{{"noBackup", true}});
}

CloudOperations::Reply CloudOperations::save(const json& params) {
    const auto account = sessionAccount(params);
    if (!account) return sessionExpired();
    // sessionAccount() found an id, so params is known to be an object here and find() is usable.
    const auto gameData = params.find("gameData");
    const auto saveVersion = params.find("saveVersion");
    const auto gameVersion = params.find("gameVersion");
    if (gameData == params.end() || !gameData->is_object() || saveVersion == params.end() ||
        !saveVersion->is_number_integer() || gameVersion == params.end() || !gameVersion->is_string())
        return refused("Invalid save data");
    Backup backup{gameData->dump(), saveVersion->get<int64_t>(), gameVersion->get<std::string>(), _clock()};
    // Dumping the text again as a JSON string counts the quotes and escapes the download will add:
    // {"a":1} is 7 bytes as stored and 11 as sent.
    if (json(backup.gameData).dump().size() > _settings.maxSaveBytes)
        return refused("Save is too large", 413);
    _store.putBackup(*account, backup);
    return ok(infoOf(backup));
}

CloudOperations::Reply CloudOperations::get(const json& params) {
    const auto account = sessionAccount(params);
    if (!account) return sessionExpired();
    const auto backup = _store.backup(*account);
    if (!backup) return ok(json{{"noBackup", true}});
    json info = infoOf(*backup);
    // gameData goes out as a string holding JSON, not as a nested object; this is the form save()
    // measured.
    info["gameData"] = backup->gameData;
    return ok(info);
}

} // namespace server
