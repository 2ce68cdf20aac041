#include "engine/system/Opener.h"

#include "engine/system/Console.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

namespace {

struct OpenerState {
    bool recording = false;
    std::vector<std::string> recorded;
    std::vector<pid_t> children;
};

OpenerState& state() {
    static OpenerState s;
    return s;
}

// Collects openers that have already exited, so they do not stay as zombies.
void reapFinished() {
    auto& children = state().children;
    for (auto it = children.begin(); it != children.end();) {
        int status = 0;
        const pid_t done = ::waitpid(*it, &status, WNOHANG);
        if (done == *it || (done < 0 && errno == ECHILD))
            it = children.erase(it);
        else
            ++it;
    }
}

} // namespace

bool Opener::isAllowed(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == address.size()) return false;
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i)
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(address[i])));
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
    reapFinished();

    // The child starts with no blocked signals, whatever the loop has blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    std::string command = COMMAND;
    std::string argument = address;
    char* argv[] = {command.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = ::posix_spawnp(&pid, COMMAND, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        Console::warn(std::string("cannot start ") + COMMAND + " to open \"" + address +
                      "\": " + std::strerror(result));
        return false;
    }
    s.children.push_back(pid);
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

bool Opener::waitForChildren() {
    bool allFine = true;
    for (const pid_t pid : state().children) {
        int status = 0;
        pid_t done;
        do {
            done = ::waitpid(pid, &status, 0);
        } while (done < 0 && errno == EINTR);
        if (done != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) allFine = false;
    }
    state().children.clear();
    return allFine;
}

} // namespace engine
