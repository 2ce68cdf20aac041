#pragma once
#include <string>

namespace engine {

// What the game asks about the machine it runs on.
class Platform {
public:
    static constexpr const char* DEFAULT_VERSION = "0.0.0";

    static std::string name() { return "linux"; }
    static bool isSimulator() { return false; }

    // The application's version text, set by the app at start-up.
    static std::string appVersion();
    static void setAppVersion(const std::string& version);
};

} // namespace engine
