#pragma once
#include <string>
#include <vector>

namespace engine {

// Starts helper programs (xdg-open, notify-send) without a shell and without waiting for them;
// finished ones are collected at the next start so none stays a zombie.
class ChildProcess {
public:
    // argv[0] is looked up on PATH. Returns 0, or the error number of the failed start.
    static int spawn(const std::vector<std::string>& argv);
    // Waits for every child started so far; true when all exited with status 0.
    static bool waitForAll();
    // The full path of an executable program found on PATH, empty when there is none.
    static std::string findOnPath(const std::string& program);
};

} // namespace engine
