/*
 * Turns an operation name and its parameters into one HTTP POST and hands the caller one JSON
 * answer of a fixed shape. init stores the settings and decides whether the address may be used;
 * call builds the request from them; the reply then passes through answerOf, which folds transport
 * failures, malformed bodies and the server's refusals into the same error form. The host name is
 * taken out before sending, so the reply callback itself holds no pointer to the client.
 */
#include "game/online/BackendClient.h"

#include <cstdlib>

#include "engine/net/HttpClient.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Console.h"
#include "game/online/Api.h"

namespace game {

namespace {
constexpr const char* DEFAULT_ACCESS_KEY = "6f1c2a9e-3b7d-4e58-9a0c-5d2e8f41b7c3";

// A variable that is set but empty counts as unset, so the fallback applies then too.
std::string setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

engine::Json failure(const std::string& text) {
    return engine::Json{{"error", text}};
}
} // namespace

BackendClient::Settings BackendClient::Settings::game() {
    Settings s;
    s.url = Api::backendUrl();
    s.accessKey = setting("BRANNOCK_ACCESS_KEY", DEFAULT_ACCESS_KEY);
    s.scope = "Scope1";
    s.project = "BrannockHeroes";
    return s;
}

bool BackendClient::init(Settings settings) {
    _settings = std::move(settings);
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    _usable = _settings.url.rfind("https://", 0) == 0;
    if (!_usable)
        engine::Console::warn("the game server's address is not https; cloud saving stays offline: " +
                              _settings.url);
    return _usable;
}

// From u@host:81/x after the scheme, the cut at the slash leaves u@host:81, then the user part
// goes, then the port, which gives host.
std::string BackendClient::hostOf(const std::string& url) {
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    // Without a delimiter the count is npos - start, still at least as long as the rest, so substr
    // takes everything to the end.
    std::string host = url.substr(start, url.find_first_of("/?#", start) - start);
    const std::size_t at = host.rfind('@');
    if (at != std::string::npos) host.erase(0, at + 1);
    // A bracketed IPv6 host has colons of its own, so it must leave here, brackets kept, before
    // the port cut below.
    if (!host.empty() && host.front() == '[') return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

engine::Json BackendClient::answerOf(const engine::HttpReply& reply, const std::string& host) {
    using F = engine::HttpReply::Failure;
    if (reply.isError) {
        switch (reply.failure) {
        // CloudService::isConnectionError knows this text by its opening words, so they have to
        // change together.
        case F::Resolve:
            return failure("Unable to resolve host \"" + host + "\"");
        case F::Connect:
        case F::Timeout:
        case F::Tls:
        case F::EmptyReply:
        case F::Refused:
            return failure(CONNECTION_FAILURE);
        default:
            return failure(UNKNOWN_ERROR);
        }
    }
    // The body counts whatever the HTTP status: the server answers its refusals with one.
    const auto parsed = engine::parseJson(reply.body);
    if (!parsed.value || !parsed.value->is_object()) return failure(UNKNOWN_ERROR);
    const engine::Json& body = *parsed.value;
    // An error wins over a result in the same body. Just its text and a numeric status are passed
    // on.
    if (body.contains("error")) {
        if (!body["error"].is_string()) return failure(UNKNOWN_ERROR);
        engine::Json error{{"error", body["error"]}};
        if (body.contains("status") && body["status"].is_number()) error["status"] = body["status"];
        return error;
    }
    if (!body.contains("result")) return failure(UNKNOWN_ERROR);
    return engine::Json{{"result", body["result"]}};
}

void BackendClient::call(const std::string& operation, const engine::Json& params, Answer answer) {
    // Counted before the checks below, so a call that never reaches the network is included.
    ++callsSent;
    // An address the client refuses still answers at the next poll, as every failure does.
    engine::HttpRequest request = Api::request("POST", _usable ? _settings.url + "/rpc/" + operation : "");
    request.headers = {"Content-Type: application/json",
                       "X-Protocol-Version: " + std::to_string(_settings.protocolVersion),
                       "X-Access-Key: " + _settings.accessKey, "X-Scope: " + _settings.scope,
                       "X-Project: " + _settings.project};
    // Parameters that are not an object are sent as {}. The replace handler writes a substitute
    // character for invalid UTF-8, where the default one would throw.
    request.body = (params.is_object() ? params : engine::Json::object())
                       .dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    auto* runtime = engine::Runtime::current();
    if (!runtime) return; // no loop, so no later poll: the game is shutting down
    const std::string host = hostOf(_settings.url);
    runtime->http().request(request, [answer = std::move(answer), host](const engine::HttpReply& reply) {
        if (answer) answer(answerOf(reply, host));
    });
}

} // namespace game
