/*
 * Turns the command line into a ServerOptions by looking each switch up in one table and running
 * that row's function on the value that follows. The usage text is built from the same table, so a
 * new row shows up there too. The first problem ends the parse with a message, and the rows
 * applied before it keep their effect.
 */
#include "ServerOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <sstream>

namespace server {

namespace {

// Reads a decimal number that must fill the text to its end and lie in low..high, both included.
// On failure out keeps its old value, so a default survives a refused switch.
bool parseWhole(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // For "12x" end stops at the x, not at the terminator, and the text is refused.
    if (errno != 0 || !end || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

// Empty text gives no parts. "a,,b" gives three with an empty one in the middle, while "a," gives
// only "a", since getline finds nothing after the last comma.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        out.push_back(part);
    return out;
}

// Adds to the set without clearing it, so a switch given twice collects the names of both.
void addNames(std::set<std::string>& to, const std::string& text) {
    for (const auto& n : splitCommas(text))
        if (!n.empty()) to.insert(n);
}

struct Switch {
    const char* name;
    const char* value; // shown in the usage
    // Returns an empty string when the value was taken, else the message that parse hands back.
    std::function<std::string(ServerOptions&, const std::string&)> apply;
};

const std::vector<Switch>& switches() {
    // Built once and kept for the whole run, so parse can hold a pointer to a row.
    static const std::vector<Switch> table = {
        {"--host", "ADDRESS",
         [](ServerOptions& o, const std::string& v) {
             o.host = v;
             return std::string();
         }},
        {"--port", "N",
         [](ServerOptions& o, const std::string& v) {
             int64_t p = 0;
             if (!parseWhole(v, 0, 65535, p)) return std::string("--port takes 0 to 65535");
             o.port = int(p);
             return std::string();
         }},
        {"--port-file", "PATH",
         [](ServerOptions& o, const std::string& v) {
             o.portFile = v;
             return std::string();
         }},
        {"--cert", "PEM",
         [](ServerOptions& o, const std::string& v) {
             o.certFile = v;
             return std::string();
         }},
        {"--key", "PEM",
         [](ServerOptions& o, const std::string& v) {
             o.keyFile = v;
             return std::string();
         }},
        {"--request-log", "PATH",
         [](ServerOptions& o, const std::string& v) {
             o.requestLog = v;
             return std::string();
         }},
        {"--db", "PATH",
         [](ServerOptions& o, const std::string& v) {
             o.db = v;
             return std::string();
         }},
        {"--access-key", "KEY",
         [](ServerOptions& o, const std::string& v) {
             o.accessKey = v;
             return std::string();
         }},
        {"--session-ttl", "S",
         [](ServerOptions& o, const std::string& v) {
             if (!parseWhole(v, 1, int64_t(1) << 40, o.sessionTtl))
                 return std::string("--session-ttl takes seconds");
             return std::string();
         }},
        {"--expire-sessions", "0|1",
         [](ServerOptions& o, const std::string& v) {
             if (v != "0" && v != "1") return std::string("--expire-sessions takes 0 or 1");
             o.expireSessions = v == "1";
             return std::string();
         }},
        {"--time", "T1[,T2...]",
         [](ServerOptions& o, const std::string& v) {
             // A later --time replaces an earlier list instead of adding to it.
             o.times.clear();
             for (const auto& t : splitCommas(v)) {
                 int64_t s = 0;
                 // An empty part is no time, so "5,,6" is refused here; an empty value gives no
                 // parts and is caught after the loop.
                 if (!parseUtcTime(t, s)) return "--time: not a UTC time: " + t;
                 o.times.push_back(s);
             }
             if (o.times.empty()) return std::string("--time takes at least one time");
             return std::string();
         }},
        {"--stall", "NAME[,NAME...]",
         [](ServerOptions& o, const std::string& v) {
             addNames(o.stalled, v);
             return std::string();
         }},
        {"--stall-ms", "N",
         [](ServerOptions& o, const std::string& v) {
             if (!parseWhole(v, 0, 3600 * 1000, o.stallMs))
                 return std::string("--stall-ms takes 0 to 3600000");
             return std::string();
         }},
        {"--malformed", "NAME[,NAME...]",
         [](ServerOptions& o, const std::string& v) {
             addNames(o.malformed, v);
             return std::string();
         }},
        {"--incomplete", "NAME[,NAME...]",
         [](ServerOptions& o, const std::string& v) {
             addNames(o.incomplete, v);
             return std::string();
         }},
    };
    return table;
}

} // namespace

bool parseUtcTime(const std::string& text, int64_t& out) {
    // Bare digits are seconds, so "2026" means 2026 seconds after 1970, not the year.
    if (parseWhole(text, 0, int64_t(1) << 40, out)) return true;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    int used = 0;
    // The %n does not count as a conversion, so a full match gives 7. It stores how many
    // characters were read, and what follows them may only be nothing or a Z.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &used) != 7)
        return false;
    const std::string rest = text.substr(std::size_t(used));
    if ((sep != 'T' && sep != ' ') || !(rest.empty() || rest == "Z")) return false;
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so December 2026 is year 126, month 11.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    const time_t t = timegm(&tm);
    // timegm rolls 31 February into March: such a date is refused.
    std::tm back{};
    if (t < 0 || !gmtime_r(&t, &back) || back.tm_mday != d || back.tm_mon != mo - 1) return false;
    out = int64_t(t);
    return true;
}

std::string ServerOptions::parse(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Switch* found = nullptr;
        for (const auto& s : switches())
            if (a == s.name) found = &s;
        if (!found) return "unknown switch: " + a;
        if (i + 1 >= args.size()) return a + " needs a value";
        // The value is taken as it stands, even when it looks like a switch: "--host --port" sets
        // the host to "--port".
        const std::string why = found->apply(*this, args[++i]);
        if (!why.empty()) return why;
    }
    // Tested after the loop, so the switches may come in any order.
    if (certFile.empty() || keyFile.empty())
        return "--cert and --key are needed (the server speaks HTTPS only)";
    return "";
}

std::string ServerOptions::usage() {
    std::string text = "usage: brannock-server --cert PEM --key PEM";
    for (const auto& s : switches()) {
        const std::string name = s.name;
        // These two already stand in the opening text, without the brackets that mark a switch as
        // optional.
        if (name == "--cert" || name == "--key") continue;
        text += " [" + name + " " + s.value + "]";
    }
    return text;
}

} // namespace server
