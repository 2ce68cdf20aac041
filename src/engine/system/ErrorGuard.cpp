/*
 * Runs callbacks so that an exception from one becomes a report to the installed listener. guard()
 * turns the exception into a message and a trace, and report() hands both over; if there is no
 * listener, or it declines or throws, the error is printed and the program terminates.
 * currentTrace() makes the trace text from the call stack, while an Error brings its own from
 * where it was made.
 */
#include "engine/system/ErrorGuard.h"

#include "engine/system/Console.h"
#include "engine/system/Error.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {

namespace {

constexpr int MAX_FRAMES = 64;

ErrorGuard::Listener& listener() {
    static ErrorGuard::Listener l;
    return l;
}

// backtrace_symbols gives "binary(mangled+0x1a) [0x...]"; the mangled part is made readable.
std::string describeFrame(const char* symbol) {
    std::string line = symbol;
    const auto open = line.find('(');
    const auto plus = line.find('+', open == std::string::npos ? 0 : open);
    // A frame without a name, such as "binary(+0x1a)", has the plus right after the bracket and is
    // returned as it is.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return line;
    const std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    // The demangler allocates with malloc, hence std::free; a name it cannot read leaves the line
    // unchanged.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) return line;
    return line.substr(0, open + 1) + demangled.get() + line.substr(plus);
}

std::string currentExceptionType() {
    // Gives a type only while an exception is being handled, so guard() calls this inside its
    // catch block.
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "unknown exception";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return std::string("exception of type ") + (status == 0 && demangled ? demangled.get() : type->name());
}

[[noreturn]] void printAndTerminate(const std::string& message, const std::string& trace) {
    Console::print("Unhandled error: " + message);
    if (!trace.empty()) Console::print(trace);
    std::terminate();
}

} // namespace

void ErrorGuard::setListener(Listener l) {
    listener() = std::move(l);
}

bool ErrorGuard::hasListener() {
    return static_cast<bool>(listener());
}

bool ErrorGuard::guard(const std::function<void()>& fn) {
    std::string message;
    std::string trace;
    try {
        fn();
        return true;
    } catch (const Error& e) {
        message = e.what();
        trace = e.trace();
    } catch (const std::exception& e) {
        message = e.what();
        // A standard exception carries no trace, so this one shows where it was caught, not where
        // it was thrown.
        trace = currentTrace();
    } catch (...) {
        message = currentExceptionType();
        trace = currentTrace();
    }
    // Reported outside the handler, so a listener that throws does not nest exceptions.
    report(message, trace);
    return false;
}

void ErrorGuard::report(const std::string& message, const std::string& trace) {
    if (!listener()) printAndTerminate(message, trace);
    bool handled = false;
    try {
        // A copy, so a listener that replaces itself stays alive until it returns.
        Listener l = listener();
        handled = l(UnhandledError{message, trace});
    } catch (const std::exception& e) {
        printAndTerminate(message + " (and the error listener failed: " + e.what() + ")", trace);
    } catch (...) {
        printAndTerminate(message + " (and the error listener failed)", trace);
    }
    // A listener that declines the error leaves it unhandled.
    if (!handled) printAndTerminate(message, trace);
}

// Kept out of line so that it has a frame of its own, from which skip counts: 0 starts at this
// function, 2 leaves out this function and its caller.
__attribute__((noinline)) std::string ErrorGuard::currentTrace(int skip) {
    void* frames[MAX_FRAMES];
    const int count = backtrace(frames, MAX_FRAMES);
    // One malloc block holds all the strings, so a single free is enough. If it is null, the raw
    // addresses are listed instead.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        if (symbols) {
            lines.push_back(describeFrame(symbols.get()[i]));
        } else {
            char address[32];
            std::snprintf(address, sizeof address, "%p", frames[i]);
            lines.push_back(address);
        }
    }
    // Count the skipped frames from this function's own, found by name where possible: a
    // sanitizer puts its own backtrace frame on top.
    std::size_t first = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("engine::ErrorGuard::currentTrace") != std::string::npos) {
            first = i;
            break;
        }
    }
    first += static_cast<std::size_t>(skip < 0 ? 0 : skip);
    std::string out;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (!out.empty()) out += '\n';
        // Numbering restarts at the first frame kept: with first = 3, frame 3 is printed as #0.
        // Skipping past the last frame gives an empty trace.
        out += "#" + std::to_string(i - first) + " " + lines[i];
    }
    return out;
}

} // namespace engine
