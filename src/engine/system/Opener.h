#pragma once
#include <string>
#include <vector>

namespace engine {

// Opens an address in the desktop's own program (xdg-open). Only web and mail addresses go
// out; anything else could make the desktop run a file, so it is refused.
class Opener {
public:
    static constexpr const char* COMMAND = "xdg-open";

    // Starts xdg-open on the address without a shell and without waiting for it. False when the
    // address is refused or the program cannot be started.
    static bool open(const std::string& address);
    // http:, https: or mailto: (the scheme in any case), no control characters.
    static bool isAllowed(const std::string& address);

    // Recording mode (tests): accepted addresses are kept and nothing is started.
    static void setRecording(bool on);
    static bool isRecording();
    static const std::vector<std::string>& recorded();
    static void clearRecorded();

    // Waits for every started opener to exit; true when all exited with status 0.
    static bool waitForChildren();
};

} // namespace engine
