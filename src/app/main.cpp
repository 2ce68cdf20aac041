// brannock-heroes: the game in a window, or headless running a play script.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/system/Platform.h"
#include "engine/testing/PlaySession.h"
#include "game/assembly/GameApp.h"
#include "game/base/GameInfo.h"
#include "engine/system/Json.h"
#include "engine/system/Files.h"

namespace {

struct CommandLine {
    engine::Runtime::Options options;
    std::string script;
    std::string screenshotDir;
};

void usage() {
    std::cerr << "usage: brannock-heroes [--headless] [--data-dir DIR] [--seed N] [--script FILE]"
                 " [--screenshot-dir DIR] [--device-start SECONDS]\n";
}

// Reads the options into cl and gives false, after printing what is wrong, for an unknown option,
// a missing value or a bad number. main() then prints the usage and returns 2. An option given
// twice keeps its last value.
bool parse(int argc, char** argv, CommandLine& cl) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n";
                return false;
            }
            // i is captured by reference, so taking the value also moves the loop past it and it
            // is not read as an option.
            out = argv[++i];
            return true;
        };
        if (a == "--headless") {
            cl.options.headless = true;
        } else if (a == "--data-dir") {
            if (!value(cl.options.dataDir)) return false;
        } else if (a == "--seed") {
            std::string s;
            if (!value(s)) return false;
            char* end = nullptr;
            unsigned long long n = std::strtoull(s.c_str(), &end, 10);
            // end stops at the first character that does not belong to the number, so "12x" is
            // refused. An empty text needs its own check, as end then points at the closing NUL.
            if (s.empty() || *end) {
                std::cerr << "--seed takes a whole number\n";
                return false;
            }
            cl.options.seed = n;
        } else if (a == "--script") {
            if (!value(cl.script)) return false;
        } else if (a == "--screenshot-dir") {
            if (!value(cl.screenshotDir)) return false;
        } else if (a == "--device-start") {
            // Headless: where the device clock starts, so a save with timed jobs plays the same any day.
            std::string s;
            if (!value(s)) return false;
            char* end = nullptr;
            long long n = std::strtoll(s.c_str(), &end, 10);
            if (s.empty() || *end || n <= 0) {
                std::cerr << "--device-start takes seconds since 1970\n";
                return false;
            }
            cl.options.deviceStart = n;
        } else if (a == "--help" || a == "-h") {
            usage();
            // Ends the program at once with success, whatever arguments follow.
            std::exit(0);
        } else {
            std::cerr << "unknown option " << a << "\n";
            return false;
        }
    }
    return true;
}

// The one running game, shared by the three functions below; it is null before startGame() and
// after stopGame().
std::unique_ptr<game::GameApp>& gameApp() {
    static std::unique_ptr<game::GameApp> app;
    return app;
}

void startGame(engine::Runtime& runtime) {
    gameApp() = std::make_unique<game::GameApp>(runtime);
    gameApp()->start();
}

void stopGame() {
    gameApp().reset();
}

// Writes the running game's save record as JSON to path. An empty text means success, anything
// else says what went wrong.
std::string recordGame(engine::Runtime&, const std::string& path) {
    if (!gameApp()) return "no game is running to record";
    auto result = engine::Files::atomicReplace(path, engine::dumpJson(gameApp()->saveRecord(), 2));
    return result.ok ? "" : "could not write " + path + ": " + result.error;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (!parse(argc, argv, cl)) {
        usage();
        return 2;
    }
    engine::Platform::setAppVersion(game::gameVersion());
    try {
        if (!cl.script.empty()) {
            // The session gets the game as three functions, so it can start, stop and record it
            // without knowing GameApp.
            engine::PlaySession session(cl.options, cl.screenshotDir, {startGame, stopGame, recordGame});
            return session.runFile(cl.script);
        }
        engine::Runtime runtime(cl.options);
        startGame(runtime);
        if (runtime.isHeadless()) {
            // Without a script a headless run shows its first frames and ends.
            runtime.core().dispatchSystem("applicationStart");
            runtime.advance(1000);
            stopGame();
            return 0;
        }
        int rc = runtime.run();
        // The game was built on this runtime but lives in a static, so it is let go here, while
        // the runtime still exists.
        stopGame();
        return rc;
    } catch (const std::exception& e) {
        std::cerr << "brannock-heroes: " << e.what() << "\n";
        return 1;
    }
}
