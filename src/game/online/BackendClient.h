#pragma once
#include <functional>
#include <string>

#include "engine/net/HttpReply.h"
#include "engine/system/Json.h"

namespace game {

// The game server's client: each operation is a POST of its parameters to <url>/rpc/<operation>.
// An answer is {"result": ...} or {"error": text, "status"?: n}; a failed exchange or a reply of
// another shape becomes an error of the network layer. It always arrives at a later poll.
class BackendClient {
public:
    static constexpr const char* CONNECTION_FAILURE = "Connection failure";
    static constexpr const char* UNKNOWN_ERROR = "Unknown error";

    struct Settings {
        int protocolVersion = 2;
        std::string url;
        std::string accessKey;
        std::string scope;
        std::string project;
        // The game's own: the server address and the access key are settings
        // (BRANNOCK_SERVER_URL, BRANNOCK_ACCESS_KEY) over compiled defaults.
        static Settings game();
    };
    using Answer = std::function<void(const engine::Json& answer)>;

    // False (with a console warning) for an address that is not https: every call then fails as
    // a connection would, and passwords never travel in the clear.
    bool init(Settings settings);
    void call(const std::string& operation, const engine::Json& params, Answer answer);

    // What an exchange comes to, given the host it went to.
    static engine::Json answerOf(const engine::HttpReply& reply, const std::string& host);
    static std::string hostOf(const std::string& url);

    int callsSent = 0;

private:
    Settings _settings;
    bool _usable = false;
};

} // namespace game
