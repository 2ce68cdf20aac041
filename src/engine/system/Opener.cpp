/*
 * Checks an address and starts COMMAND on it as a child process; the result says whether that
 * start worked, not whether a program showed the address. While recording, an address that passed
 * isAllowed() goes into a list in one static state object instead.
 */
#include "engine/system/Opener.h"

#include "engine/system/ChildProcess.h"
#include "engine/system/Console.h"

#include <cctype>
#include <cstring>

namespace engine {

namespace {

struct OpenerState {
    bool recording = false;
    std::vector<std::string> recorded;
};

OpenerState& state() {
    static OpenerState s;
    return s;
}

} // namespace

bool Opener::isAllowed(const std::string& address) {
    const auto colon = address.find(':');
    // Something must stand on both sides of the colon: ":x" and "https:" are refused.
    if (colon == std::string::npos || colon == 0 || colon + 1 == address.size()) return false;
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i)
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(address[i])));
    // An accepted address starts with one of these words, so COMMAND cannot take it for an option
    // such as "--help".
    if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

bool Opener::open(const std::string& address) {
    if (!isAllowed(address)) {
        Console::warn("refused to open \"" + address +
                      "\": only http:, https: and mailto: addresses are opened");
        return false;
    }
    auto& s = state();
    if (s.recording) {
        s.recorded.push_back(address);
        return true;
    }
    const int result = ChildProcess::spawn({COMMAND, address});
    // A non-zero result is an errno number, as strerror() below reads it.
    if (result != 0) {
        Console::warn(std::string("cannot start ") + COMMAND + " to open \"" + address +
                      "\": " + std::strerror(result));
        return false;
    }
    return true;
}

void Opener::setRecording(bool on) {
    state().recording = on;
}

bool Opener::isRecording() {
    return state().recording;
}

const std::vector<std::string>& Opener::recorded() {
    return state().recorded;
}

void Opener::clearRecorded() {
    state().recorded.clear();
}

bool Opener::waitForChildren() { return ChildProcess::waitForAll(); }

} // namespace engine
