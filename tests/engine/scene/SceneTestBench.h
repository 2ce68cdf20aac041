#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/scene/SceneLibrary.h"

namespace engine::scenetest {

constexpr double FRAME = 1000.0 / 60.0;
using Strings = std::vector<std::string>;

struct Record {
    std::string line; // "name:event[:phase]"
    double ms;        // clock time of the event
    uint64_t frame;   // frame it arrived in
    int level;        // the "level" param, -1 when absent
    const Scene* parent;
};

// A scene that logs every event; `hook` lets a test act from inside one.
class RecScene : public Scene {
public:
    RecScene(std::vector<Record>& log, Core& core) : _log(log), _core(core) {}
    std::function<void(const std::string& event, const SceneEvent& e)> hook;
    int state = 0;
    RectPtr marker;

    void create(const SceneEvent& e) override {
        marker = display::newRect(view().get(), 100, 100, 50, 50);
        note("create", e);
    }
    void show(const SceneEvent& e) override { note("show:" + e.phase, e); }
    void hide(const SceneEvent& e) override { note("hide:" + e.phase, e); }
    void destroy(const SceneEvent& e) override { note("destroy", e); }

private:
    void note(const std::string& what, const SceneEvent& e) {
        int level = e.params ? e.params->getOr<int>("level", -1) : -1;
        _log.push_back({name() + ":" + what, _core.millis(), _core.frameCount(), level, e.parent});
        if (hook) hook(what, e);
    }
    std::vector<Record>& _log;
    Core& _core;
};

class SceneBench : public ::testing::Test {
protected:
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    Core core{clock};
    SceneLibrary& scenes = core.scenes();
    std::vector<Record> records;
    std::map<std::string, int> made;
    // Hooks installed on the next scene of that name to be made.
    std::map<std::string, std::function<void(RecScene&, const std::string&, const SceneEvent&)>> hooks;

    void SetUp() override {
        for (const char* n : {"A", "B", "C", "O1", "O2"})
            scenes.registerScene(n, [this, name = std::string(n)] {
                ++made[name];
                auto s = std::make_unique<RecScene>(records, core);
                if (auto it = hooks.find(name); it != hooks.end()) {
                    auto fn = it->second;
                    RecScene* raw = s.get();
                    s->hook = [fn, raw](const std::string& ev, const SceneEvent& e) { fn(*raw, ev, e); };
                }
                return s;
            });
    }
    void frame() {
        clock->advanceMillis(FRAME);
        core.runFrame();
    }
    // Steps frames of 1/60 s, running a frame after each step.
    void advance(double ms) {
        for (double left = ms; left > 1e-9; left -= FRAME) {
            clock->advanceMillis(std::min(FRAME, left));
            core.runFrame();
        }
    }
    Strings lines() const {
        Strings out;
        for (const auto& r : records)
            out.push_back(r.line);
        return out;
    }
    Strings take() {
        Strings out = lines();
        records.clear();
        return out;
    }
    // Shows a scene and lets it settle, forgetting its events.
    void showSettled(const std::string& name) {
        scenes.gotoScene(name);
        advance(100);
        records.clear();
    }
    RecScene* scene(const std::string& name) { return static_cast<RecScene*>(scenes.find(name)); }
    const Record* find(const std::string& line) const {
        for (const auto& r : records)
            if (r.line == line) return &r;
        return nullptr;
    }
    static void expectAtRest(const Group& v) {
        EXPECT_FLOAT_EQ(v.alpha, 1);
        EXPECT_FLOAT_EQ(v.xScale, 1);
        EXPECT_FLOAT_EQ(v.yScale, 1);
        EXPECT_FLOAT_EQ(v.x, 0);
        EXPECT_FLOAT_EQ(v.y, 0);
    }
};

} // namespace engine::scenetest
