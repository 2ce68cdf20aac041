#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/testing/PlayScript.h"

namespace engine {

// Runs play scripts against a headless game that it can close and start again.
class PlaySession : public PlayTarget {
public:
    struct Hooks {
        std::function<void(Runtime&)> start;                                  // starts the game
        std::function<void()> stop;                                           // before the runtime goes
        std::function<std::string(Runtime&, const std::string& path)> record; // writes the save record
    };
    PlaySession(Runtime::Options options, std::string screenshotDir, Hooks hooks);
    ~PlaySession() override;

    Runtime& runtime() { return *_rt; }
    Harness& harness() { return *_harness; }

    // Parses and runs a script file; prints the failure and "N passed, N failed". Returns the exit code.
    int runFile(const std::string& path);

    std::string tapText(const std::string& text) override;
    std::string tapPoint(float x, float y) override;
    std::string press(float x, float y) override;
    std::string move(float x, float y) override;
    std::string release(float x, float y) override;
    std::string swipe(float x1, float y1, float x2, float y2) override;
    std::string back() override;
    std::string type(const std::string& text) override;
    std::string wait(double ms) override;
    std::string waitNetwork(double limitMs) override;
    std::string skip(double seconds) override;
    std::string suspend() override;
    std::string resume() override;
    std::string expectScene(const std::string& name) override;
    std::string expectText(const std::string& text, bool present) override;
    std::string expectFile(const std::string& name, bool present) override;
    std::string shot(const std::string& name) override;
    std::string record(const std::string& file) override;
    std::string restart() override;
    std::string quit() override;

private:
    void startRuntime();
    Runtime::Options _options;
    std::string _shots;
    Hooks _hooks;
    std::unique_ptr<Runtime> _rt;
    std::unique_ptr<Harness> _harness;
};

} // namespace engine
