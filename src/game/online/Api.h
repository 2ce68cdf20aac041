#pragma once
#include <string>

namespace game {

// The game server's addresses. A setting: BRANNOCK_SERVER_URL overrides the default.
struct Api {
    static std::string baseUrl();
    static std::string backendUrl() { return baseUrl(); }
    static std::string utilsTime() { return baseUrl() + "/utils/time"; }
};

} // namespace game
