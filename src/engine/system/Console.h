#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Every console line of the program goes through one sink, so a test can capture it.
class Console {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void print(const std::string& line);
    static void warn(const std::string& line); // printed with a "WARNING: " prefix

    // Replaces the sink; returns the previous one. An empty sink restores stdout.
    static Sink setSink(Sink sink);
};

// Captures console lines for the lifetime of the object (tests).
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& part) const;

private:
    std::vector<std::string> _lines;
    Console::Sink _previous;
};

} // namespace engine
