#pragma once
#include <chrono>
#include <string>

#include "engine/net/HttpRequest.h"

namespace game {

// The game server's addresses and how to reach it. Settings, an environment variable over a
// compiled default: BRANNOCK_SERVER_URL (the address), BRANNOCK_SERVER_CA (a PEM file of the CAs
// trusted for it; empty: the system's) and BRANNOCK_HTTP_TIMEOUT_MS (the whole request; default
// the client's 20 s, the connection at most 10 s).
struct Api {
    static constexpr const char* DEFAULT_URL = "https://127.0.0.1:8787";

    static std::string baseUrl();
    static std::string backendUrl() { return baseUrl(); }
    static std::string utilsTime() { return baseUrl() + "/utils/time"; }
    static std::string caFile();
    static std::chrono::milliseconds timeout();

    // A request to the game's server: the address, the CA file and the time-out set. Every request
    // to it is made through here.
    static engine::HttpRequest request(const std::string& method, const std::string& url);
};

} // namespace game
