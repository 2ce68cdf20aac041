/*
 * Starts programs with posix_spawnp and keeps their process ids in one list until they have been
 * waited for. spawn() first collects ended children without blocking, then adds the new one;
 * waitForAll() blocks until the listed ones end and empties the list. The list has no lock, so
 * these two must not run at the same time on different threads.
 */
#include "engine/system/ChildProcess.h"

#include <cerrno>
#include <cstdlib>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {
std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}

// waitpid returns 0 for a child still running, which stays listed; ECHILD means there is no such
// child left to wait for.
void reapFinished() {
    std::erase_if(children(), [](pid_t pid) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}
} // namespace

int ChildProcess::spawn(const std::vector<std::string>& argv) {
    reapFinished();
    if (argv.empty()) return EINVAL;
    // The argument pointers aim into these copies, which must outlive the spawn call.
    std::vector<std::string> copies = argv;
    std::vector<char*> pointers;
    for (auto& argument : copies) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    // The child starts with no blocked signals, whatever the loop has blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int result = ::posix_spawnp(&pid, copies[0].c_str(), nullptr, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (result == 0) children().push_back(pid);
    return result;
}

bool ChildProcess::waitForAll() {
    bool allFine = true;
    for (const pid_t pid : children()) {
        int status = 0;
        pid_t done;
        do {
            done = ::waitpid(pid, &status, 0);
        } while (done < 0 && errno == EINTR);
        // A child ended by a signal counts as a failure too, as does one that could not be waited
        // for.
        if (done != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) allFine = false;
    }
    children().clear();
    return allFine;
}

std::string ChildProcess::findOnPath(const std::string& program) {
    if (program.empty()) return {};
    auto isExecutable = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
    };
    // A name with a slash is already a path, so PATH is not searched.
    if (program.find('/') != std::string::npos) return isExecutable(program) ? program : std::string();
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The <= lets an empty last entry count: for "/bin:" start becomes 5, equal to the size, and
    // "." is tried.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end == start ? "." : folders.substr(start, end - start);
        const std::string candidate = folder + "/" + program;
        if (isExecutable(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

} // namespace engine
