#include "engine/net/DesktopNotifications.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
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

// Collects notifiers that have already exited, so they do not stay as zombies.
void reapFinished() {
    auto& pids = children();
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](pid_t pid) {
                                  int status = 0;
                                  const pid_t done = ::waitpid(pid, &status, WNOHANG);
                                  return done == pid || (done < 0 && errno == ECHILD);
                              }),
               pids.end());
}

} // namespace

DesktopNotifications::DesktopNotifications(Clock clock, Spawner spawner)
    : _clock(clock ? std::move(clock) : Clock(&DesktopNotifications::monotonicSeconds)),
      _spawner(spawner ? std::move(spawner) : Spawner(&DesktopNotifications::spawnIfFound)) {}

int DesktopNotifications::schedule(double delaySeconds, const std::string& alertText, int badge) {
    const double delay = std::isnan(delaySeconds) || delaySeconds < 0 ? 0.0 : delaySeconds;
    const int id = _nextId++;
    _entries.push_back({{id, delay, alertText, badge}, _clock() + delay});
    return id;
}

void DesktopNotifications::cancelAll() {
    _entries.clear();
}

std::vector<ScheduledNotification> DesktopNotifications::pending() const {
    std::vector<ScheduledNotification> list;
    list.reserve(_entries.size());
    for (const auto& entry : _entries)
        list.push_back(entry.notification);
    return list;
}

void DesktopNotifications::tick(double nowSeconds) {
    std::vector<Entry> due;
    const auto firstDue = std::stable_partition(_entries.begin(), _entries.end(),
                                                [&](const Entry& e) { return e.dueSeconds > nowSeconds; });
    due.assign(firstDue, _entries.end());
    _entries.erase(firstDue, _entries.end());
    std::stable_sort(due.begin(), due.end(),
                     [](const Entry& a, const Entry& b) { return a.dueSeconds < b.dueSeconds; });
    // Whether notify-send could run changes nothing for the game: the entry is spent either way.
    for (const auto& entry : due)
        _spawner({COMMAND, "--", _title, entry.notification.alertText});
}

std::string DesktopNotifications::findOnPath(const std::string& program) {
    if (program.empty()) return {};
    auto isExecutable = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
    };
    if (program.find('/') != std::string::npos) return isExecutable(program) ? program : std::string();
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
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

bool DesktopNotifications::spawnIfFound(const std::vector<std::string>& argv) {
    reapFinished();
    if (argv.empty() || findOnPath(argv[0]).empty()) return false;

    std::vector<std::string> copies = argv;
    std::vector<char*> pointers;
    for (auto& argument : copies)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    // The child starts with no blocked signals, whatever the loop has blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int result =
        ::posix_spawnp(&pid, copies[0].c_str(), nullptr, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) return false;
    children().push_back(pid);
    return true;
}

double DesktopNotifications::monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace engine
