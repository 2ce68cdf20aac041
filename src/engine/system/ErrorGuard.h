#pragma once
#include <functional>
#include <string>

namespace engine {

struct UnhandledError {
    std::string message;
    std::string trace;
};

// Every callback the loop runs goes through guard(): an exception reaches the one
// unhandled-error listener, which returns true ("handled") so the loop runs on.
// With no listener installed the error is printed and the process terminates.
class ErrorGuard {
public:
    using Listener = std::function<bool(const UnhandledError&)>;

    static void setListener(Listener listener);
    static bool hasListener();

    // Runs fn; returns false when it threw.
    static bool guard(const std::function<void()>& fn);

    // Reports an error as if a callback had thrown it.
    static void report(const std::string& message, const std::string& trace);

    // A trace of the calling thread (glibc backtrace).
    static std::string currentTrace(int skip = 1);
};

} // namespace engine
