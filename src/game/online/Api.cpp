/*
 * Builds requests from settings in the environment, read anew for each request, with fallbacks for
 * unset ones.
 */
#include "game/online/Api.h"

#include <cerrno>
#include <cstdlib>

namespace game {

namespace {
// getenv gives null for an unset name, so unset and empty settings are treated alike.
std::string setting(const char* name) {
    const char* env = std::getenv(name);
    return env ? env : "";
}
} // namespace

std::string Api::baseUrl() {
    std::string url = setting("BRANNOCK_SERVER_URL");
    if (url.empty()) url = DEFAULT_URL;
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

std::string Api::caFile() {
    return setting("BRANNOCK_SERVER_CA");
}

std::chrono::milliseconds Api::timeout() {
    const std::string text = setting("BRANNOCK_HTTP_TIMEOUT_MS");
    if (text.empty()) return std::chrono::milliseconds(0);
    // strtoll reports overflow through errno but never clears it, so an old error would reject a
    // good value.
    errno = 0;
    char* end = nullptr;
    // end stops at the first character not read: "500ms" stops at the m and is refused. 3600000 is
    // accepted, 3600001 is not.
    const long long ms = std::strtoll(text.c_str(), &end, 10);
    // A setting that is no whole number of milliseconds up to an hour leaves the defaults.
    if (errno != 0 || !end || *end != '\0' || ms <= 0 || ms > 3600LL * 1000)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(ms);
}

engine::HttpRequest Api::request(const std::string& method, const std::string& url) {
    engine::HttpRequest req;
    req.method = method;
    req.url = url;
    req.caFile = caFile();
    req.timeout = timeout();
    return req;
}

} // namespace game
