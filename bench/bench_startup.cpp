// The time from exec to the first frame shown, for a new game started headless with a script that
// only quits, split as the game's --timings line splits it: the libraries loading before main, the
// engine (display, canvas, fonts), the content tables with their start-up check, the first scene
// up to its first frame drawn, and the audio device with its decoders opened after that frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchGame.h"

extern char** environ;

namespace {

using benchsupport::median;

constexpr double GOAL_MS = 50;

struct Start {
    std::map<std::string, double> spans; // span name -> ms
    std::vector<std::string> order;      // the span names as the line gives them
    double firstFrame = 0;               // ms from exec
    double exit = 0;                     // ms from exec to the process's end
};

// Reads the --timings line out of the game's output.
Start parse(const std::string& out) {
    Start s;
    const auto line = out.find("start-up:");
    if (line == std::string::npos) throw std::runtime_error("no start-up line in: " + out);
    const std::string text = out.substr(line, out.find('\n', line) - line);
    const std::string spans = text.substr(0, text.find(';'));
    static const std::regex span(R"(([a-z][a-z ]*) ([0-9.]+) ms)");
    for (auto it = std::sregex_iterator(spans.begin(), spans.end(), span); it != std::sregex_iterator(); ++it)
        s.spans[(*it)[1]] = std::stod((*it)[2]), s.order.push_back((*it)[1]);
    static const std::regex frame(R"(first frame at ([0-9.]+) ms from exec)");
    std::smatch m;
    if (!std::regex_search(text, m, frame)) throw std::runtime_error("no first frame in: " + text);
    s.firstFrame = std::stod(m[1]);
    return s;
}

class Launcher {
public:
    Launcher() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bh-bench-startup-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
        _dir = buffer.data();
        std::ofstream(_dir + "/quit.play") << "quit\n";
    }
    ~Launcher() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    // One start of a new game in a fresh data folder, the clock read just before the exec.
    // The game built beside us, or another build of it (BH_BENCH_GAME) to compare with.
    static const char* game() {
        const char* other = std::getenv("BH_BENCH_GAME");
        return other && *other ? other : BH_GAME_EXE;
    }

    Start run() {
        const std::string data = _dir + "/data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        const std::string out = _dir + "/out.txt";
        const std::string script = _dir + "/quit.play";
        std::vector<std::string> args{game(), "--headless", "--timings", "--data-dir",
                                      data,   "--script",   script};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

        // The environment as it is, with our exec time in place of any inherited one.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("BH_EXEC_NS=", 0) != 0) env.emplace_back(*e);
        const auto t0 = std::chrono::steady_clock::now();
        env.push_back(
            "BH_EXEC_NS=" +
            std::to_string(
                std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count()));
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, game(), &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) throw std::runtime_error("cannot start " + std::string(game()));
        int status = 0;
        waitpid(pid, &status, 0);
        const double exit =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the game failed to start");
        std::ifstream in(out);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Start s = parse(text);
        s.exit = exit;
        return s;
    }

private:
    std::string _dir;
};

std::vector<std::string>& spanOrder() {
    static std::vector<std::string> order;
    return order;
}

void startToFirstFrame(benchmark::State& state) {
    static Launcher launcher;
    std::map<std::string, std::vector<double>> spans;
    std::vector<double> exits;
    for (auto _ : state) {
        Start s = launcher.run();
        spanOrder() = s.order;
        state.SetIterationTime(s.firstFrame / 1000.0);
        for (const auto& [name, ms] : s.spans)
            spans[name].push_back(ms);
        exits.push_back(s.exit);
    }
    for (const auto& [name, values] : spans)
        state.counters[name] = median(values);
    state.counters["to exit"] = median(exits);
}
BENCHMARK(startToFirstFrame)
    ->Name("startup/exec_to_first_frame")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5);

class StartReporter : public benchmark::ConsoleReporter {
public:
    StartReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                firstFrame = r.GetAdjustedRealTime();
                for (const auto& [name, counter] : r.counters)
                    spans[name] = counter.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    double firstFrame = 0;
    std::map<std::string, double> spans;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    StartReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("first frame %.1f ms from exec (goal %.0f)%s\n", reporter.firstFrame, GOAL_MS,
                reporter.firstFrame <= GOAL_MS ? "" : "  MISSED");
    // In the order of the start-up; what comes after the first scene ran after the first frame.
    bool shown = false;
    std::vector<std::string> names = spanOrder();
    names.push_back("to exit");
    for (const auto& name : names) {
        if (auto found = reporter.spans.find(name); found != reporter.spans.end())
            std::printf("  %-12s %6.1f ms%s\n", name.c_str(), found->second,
                        shown ? "  (after the first frame)" : "");
        shown = shown || name == "first scene";
    }
    benchmark::Shutdown();
    return 0;
}
