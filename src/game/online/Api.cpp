#include "game/online/Api.h"

#include <cstdlib>

namespace game {

std::string Api::baseUrl() {
    // The development server of the tools folder listens here by default.
    const char* env = std::getenv("BRANNOCK_SERVER_URL");
    std::string url = env && *env ? env : "http://127.0.0.1:8787";
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

} // namespace game
