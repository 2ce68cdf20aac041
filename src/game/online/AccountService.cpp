/*
 * Keeps the login status and the session in step while requests go to the backend. init decides
 * from the stored id whether a session awaits verification or a login is needed; verifySession,
 * login and registerAccount lead to LOGGED_IN, and clearSession leads back to NEED_LOGIN. Results
 * arrive later through promise handlers, which change the state only when a request succeeds.
 */
#include "game/online/AccountService.h"

#include "engine/net/PromiseError.h"
#include "engine/system/Console.h"
#include "game/online/BackendClient.h"
#include "game/online/BackendService.h"

namespace game {

// Must run before any request, since _backend is null until then. An empty stored id counts as
// none.
void AccountService::init(BackendService& backend, const std::optional<std::string>& storedSessionId,
                          std::string platform) {
    _backend = &backend;
    _platform = std::move(platform);
    if (storedSessionId && !storedSessionId->empty()) {
        _userSession = UserSession{*storedSessionId, _platform};
        loginStatus = NOT_VERIFIED;
    } else {
        _userSession.reset();
        loginStatus = NEED_LOGIN;
    }
}

engine::Json AccountService::sessionParams() const {
    return makeAuthorizedRequest();
}

// Anything but an object is replaced by an empty one, since keys can't be added to it. A sessionId
// or platform already in the parameters is overwritten while a session is held.
engine::Json AccountService::makeAuthorizedRequest(engine::Json params) const {
    if (!params.is_object()) params = engine::Json::object();
    if (_userSession) {
        params["sessionId"] = _userSession->sessionId;
        params["platform"] = _userSession->platform;
    }
    return params;
}

// The handlers here and in the other requests capture this, so the service has to outlive a
// pending request. A failed check leaves the status and the session as they were.
engine::Promise AccountService::verifySession() {
    return _backend->executeRequest("verifySession", sessionParams())
        .next([this](const engine::Json&) { setVerifiedState(); },
              [](const engine::Json& error) { failedVerify(error); });
}

// Throwing inside a rejection handler keeps the promise rejected, so the caller still receives the
// error; returning normally would turn it into a success.
void AccountService::failedVerify(const engine::Json& error) {
    engine::Console::print("cloud save - failed verify");
    engine::Console::print(error.dump());
    throw engine::PromiseError(error);
}

void AccountService::onAuthError() {
    loginStatus = NEED_LOGIN;
    clearSession();
}

engine::Promise AccountService::registerAccount(const std::string& email, const std::string& password,
                                                const std::string& confirmPassword) {
    const engine::Json params{{"email", email},
                              {"password", password},
                              {"confirmPassword", confirmPassword},
                              {"platform", _platform}};
    // The server opens a session with the account, kept as a login's is.
    return _backend->executeRequest("register", params).next([this](const engine::Json& result) {
        if (result.is_object() && result.contains("sessionId") && result["sessionId"].is_string())
            _saveSession(result);
        else
            setVerifiedState();
    });
}

engine::Promise AccountService::login(const std::string& email, const std::string& password) {
    // The platform comes from init rather than from a session, as none need exist yet.
    const engine::Json params{{"email", email}, {"password", password}, {"platform", _platform}};
    return _backend->executeRequest("login", params).next([this](const engine::Json& result) {
        // A login without a session would leave every backup request unauthorised.
        if (!result.is_object() || !result.contains("sessionId") || !result["sessionId"].is_string() ||
            result["sessionId"].get<std::string>().empty())
            throw engine::PromiseError(engine::Json{{"error", BackendClient::UNKNOWN_ERROR}});
        _saveSession(result);
    });
}

// The session is dropped only once the server has answered; if the request fails, the player stays
// logged in here and can try again.
engine::Promise AccountService::logout() {
    return _backend->executeRequest("logout", sessionParams()).next([this](const engine::Json&) {
        clearSession();
    });
}

// Expects a string sessionId in the result, which both callers check first.
void AccountService::_saveSession(const engine::Json& result) {
    const std::string id = result["sessionId"].get<std::string>();
    _userSession = UserSession{id, _platform};
    if (storeSession) storeSession(id);
    setVerifiedState();
}

// Passes an empty optional to storeSession, so the keeper of the id hears of the end of a session
// as well as its start.
void AccountService::clearSession() {
    loginStatus = NEED_LOGIN;
    _userSession.reset();
    if (storeSession) storeSession(std::nullopt);
}

} // namespace game
