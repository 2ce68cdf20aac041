#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/net/Promise.h"
#include "engine/system/Json.h"

namespace game {

class BackendService;

struct UserSession {
    std::string sessionId;
    std::string platform;
};

// The player's cloud account: whether a login is needed, whether a stored session still has to be
// verified, and the session itself, which outlives the run.
class AccountService {
public:
    static constexpr int AUTH_ERROR_STATUS_CODE = 2001;
    enum LoginStatus { NEED_LOGIN = 1, NOT_VERIFIED = 2, LOGGED_IN = 3 };

    // Keeps the session id for later runs (the game's copy, the options and the credential store);
    // nothing erases it. Set by the game.
    std::function<void(const std::optional<std::string>& sessionId)> storeSession;

    void init(BackendService& backend, const std::optional<std::string>& storedSessionId,
              std::string platform);
    engine::Promise verifySession();
    void setVerifiedState() { loginStatus = LOGGED_IN; }
    // Prints the error and rejects again with it.
    [[noreturn]] static void failedVerify(const engine::Json& error);
    void onAuthError();
    engine::Promise registerAccount(const std::string& email, const std::string& password,
                                    const std::string& confirmPassword);
    engine::Promise login(const std::string& email, const std::string& password);
    engine::Promise logout();
    void _saveSession(const engine::Json& result);
    void clearSession();
    // The parameters with the session's id and platform added while a session is held.
    engine::Json makeAuthorizedRequest(engine::Json params = engine::Json::object()) const;

    LoginStatus loginStatus = NEED_LOGIN;
    std::optional<UserSession> _userSession;

private:
    engine::Json sessionParams() const;

    BackendService* _backend = nullptr;
    std::string _platform;
};

} // namespace game
