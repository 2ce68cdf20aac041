#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Marks on the way from exec to the first frame shown, for the command line's --timings. The
// first mark of a name counts; a later one (a restarted game) is ignored.
class StartupTimes {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // The variable a launcher sets to the steady clock's nanoseconds just before it starts us, so
    // the time the libraries take to load before main is seen too.
    static constexpr const char* EXEC_VARIABLE = "BH_EXEC_NS";
    // The mark the runtime makes when its first frame is shown; it ends the span of the first scene.
    static constexpr const char* FIRST_FRAME = "first scene";

    // From main's first line: reads the launcher's exec time, then marks "main".
    static void start();
    static void mark(const std::string& name);
    // Milliseconds from exec (or from main when the launcher set no time) to the mark.
    static std::optional<double> at(const std::string& name);
    static bool execKnown();
    // One line: each span between the marks, named after the mark that ends it, then when the first
    // frame showed.
    static std::string report();
    static void clear(); // tests

private:
    struct Mark {
        std::string name;
        TimePoint when;
    };
    static std::optional<TimePoint>& exec();
    static std::vector<Mark>& marks();
};

} // namespace engine
