/*
 * Sends each line to the installed sink, or to stdout when there is none; a capture object
 * installs its own sink and puts the former one back when destroyed.
 */
#include "engine/system/Console.h"

#include <cstdio>

namespace engine {

namespace {
Console::Sink& sink() {
    static Console::Sink s;
    return s;
}
} // namespace

void Console::print(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stdout, "%s\n", line.c_str());
        // Flushed at once, so the line is out even if the program then aborts.
        std::fflush(stdout);
    }
}

void Console::warn(const std::string& line) { print("WARNING: " + line); }

Console::Sink Console::setSink(Sink s) {
    Sink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

ConsoleCapture::ConsoleCapture() {
    _previous = Console::setSink([this](const std::string& line) { _lines.push_back(line); });
}

// Nested captures must end in reverse order, since each restores the sink it found.
ConsoleCapture::~ConsoleCapture() { Console::setSink(std::move(_previous)); }

bool ConsoleCapture::contains(const std::string& part) const {
    for (const auto& l : _lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

} // namespace engine
