#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One command of a play script: the verb and its words (quoted texts kept whole).
struct PlayCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string source;
};

struct PlayParseResult {
    std::vector<PlayCommand> commands;
    std::string error; // empty when the script parsed
    int errorLine = 0;
};

// What a play script drives: the headless game.
class PlayTarget {
public:
    virtual ~PlayTarget() = default;
    // Each returns an empty string on success, otherwise why it failed.
    virtual std::string tapText(const std::string& text) = 0;
    virtual std::string tapPoint(float x, float y) = 0;
    virtual std::string press(float x, float y) = 0;
    virtual std::string move(float x, float y) = 0;
    virtual std::string release(float x, float y) = 0;
    virtual std::string swipe(float x1, float y1, float x2, float y2) = 0;
    virtual std::string back() = 0;
    virtual std::string type(const std::string& text) = 0;
    virtual std::string wait(double ms) = 0;
    // Lets the network answer in real time, the virtual clock standing still, at most limitMs.
    virtual std::string waitNetwork(double limitMs) = 0;
    virtual std::string skip(double seconds) = 0;
    virtual std::string suspend() = 0;
    virtual std::string resume() = 0;
    virtual std::string expectScene(const std::string& name) = 0;
    virtual std::string expectText(const std::string& text, bool present) = 0;
    virtual std::string expectFile(const std::string& name, bool present) = 0;
    virtual std::string shot(const std::string& name) = 0;
    virtual std::string record(const std::string& file) = 0;
    virtual std::string restart() = 0;
    virtual std::string quit() = 0;
};

class PlayScript {
public:
    // The bounds of the numbers a script may give: a wait runs every frame of its span, a skip
    // moves the device clock, coordinates are content units with room to miss the screen.
    static constexpr double MAX_WAIT_MS = 3600.0 * 1000;            // an hour of play
    static constexpr double MAX_SKIP_SECONDS = 100.0 * 365.25 * 86400; // a century either way
    static constexpr double MAX_COORDINATE = 100000;
    // `wait network` waits real time: by default up to 10 s, at most a minute.
    static constexpr double DEFAULT_NETWORK_WAIT_MS = 10000;
    static constexpr double MAX_NETWORK_WAIT_MS = 60000;
    // How much of a script's own text a message repeats.
    static constexpr std::size_t MESSAGE_TEXT_CHARS = 80;

    static PlayParseResult parse(const std::string& text);
    // The text as a message quotes it: cut with "..." past MESSAGE_TEXT_CHARS bytes (never inside
    // a multi-byte character).
    static std::string clipped(const std::string& text);
    // Splits a line into words; "quoted text" is one word (\" and \\ escape).
    static bool splitWords(const std::string& line, std::vector<std::string>& out, std::string& error);
};

// Runs commands in order and stops at the first failure.
class PlayScriptRunner {
public:
    struct Result {
        int passed = 0;
        int failed = 0;
        int failedLine = 0;
        std::string message;
        bool quit = false;
    };
    static Result run(const std::vector<PlayCommand>& commands, PlayTarget& target);
    static std::string runOne(const PlayCommand& c, PlayTarget& target, bool& quit);
};

} // namespace engine
