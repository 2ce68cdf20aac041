/*
 * Records named moments on the steady clock and turns them into the durations of a start-up
 * report. Times count from the launcher's exec time when a believable one was found, else from the
 * first mark. The marks stay in the order they were made, which the report relies on to measure
 * each span from the mark before it, so start() has to come before other marks.
 */
#include "engine/system/StartupTimes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::optional<StartupTimes::TimePoint>& StartupTimes::exec() {
    static std::optional<TimePoint> t;
    return t;
}

std::vector<StartupTimes::Mark>& StartupTimes::marks() {
    static std::vector<Mark> m;
    return m;
}

void StartupTimes::start() {
    const TimePoint now = std::chrono::steady_clock::now();
    if (const char* ns = std::getenv(EXEC_VARIABLE)) {
        char* end = nullptr;
        const long long value = std::strtoll(ns, &end, 10);
        // An empty variable parses as 0 and is refused by the value > 0 test below; trailing text
        // leaves end short of the terminator.
        const TimePoint then{std::chrono::nanoseconds(value)};
        // A stale or foreign value (later than now, or a minute old) is no exec time of ours.
        if (end && *end == '\0' && value > 0 && then <= now && now - then < std::chrono::minutes(1))
            exec() = then;
    }
    marks().push_back({"main", now});
}

void StartupTimes::mark(const std::string& name) {
    auto& m = marks();
    if (std::none_of(m.begin(), m.end(), [&](const Mark& k) { return k.name == name; }))
        m.push_back({name, std::chrono::steady_clock::now()});
}

bool StartupTimes::execKnown() {
    return exec().has_value();
}

std::optional<double> StartupTimes::at(const std::string& name) {
    const auto& m = marks();
    auto found = std::find_if(m.begin(), m.end(), [&](const Mark& k) { return k.name == name; });
    if (found == m.end()) return std::nullopt;
    const TimePoint zero = exec() ? *exec() : m.front().when;
    return std::chrono::duration<double, std::milli>(found->when - zero).count();
}

std::string StartupTimes::report() {
    const auto& m = marks();
    if (m.empty()) return "start-up: no marks";
    std::string out = "start-up:";
    char part[96];
    auto add = [&](const char* label, double ms) {
        std::snprintf(part, sizeof part, " %s %.1f ms,", label, ms);
        out += part;
    };
    // The dereference relies on start(), which alone sets the exec time and then adds the "main"
    // mark.
    if (exec()) add("libraries", *at("main"));
    // The zero point cancels out in the subtraction: marks at 12 ms and 30 ms give a span of 18
    // ms.
    for (size_t i = 1; i < m.size(); ++i)
        add(m[i].name.c_str(), *at(m[i].name) - *at(m[i - 1].name));
    // Drops the comma after the last span, or the colon when no span was added.
    out.pop_back();
    if (auto shown = at(FIRST_FRAME)) {
        std::snprintf(part, sizeof part, "; first frame at %.1f ms from %s", *shown,
                      exec() ? "exec" : "main");
        out += part;
    }
    return out;
}

void StartupTimes::clear() {
    exec().reset();
    marks().clear();
}

} // namespace engine
