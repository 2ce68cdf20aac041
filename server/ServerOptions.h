#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace server {

// The command line. Switches are rows of one table in ServerOptions.cpp; an operation's own
// switches go there as rows of their own.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8787; // 0 picks a free port
    std::string portFile;
    std::string certFile;
    std::string keyFile;
    std::string requestLog; // one line an operation asked, when set
    // The cloud accounts and backups.
    std::string db = ":memory:"; // --db PATH: kept across restarts only in a file
    std::string accessKey = "6f1c2a9e-3b7d-4e58-9a0c-5d2e8f41b7c3"; // the game's compiled default
    int64_t sessionTtl = 30 * 24 * 3600;                            // seconds of the server clock
    bool expireSessions = false; // --expire-sessions 1: every session dropped at start

    // Test switches, off by default. They name operations ("time", ...).
    std::vector<int64_t> times;    // --time: the date answer's clock stands at each in turn
    std::set<std::string> stalled; // --stall: held for stallMs before the answer
    int64_t stallMs = 5000;
    std::set<std::string> malformed;  // --malformed: the answer's body is not JSON
    std::set<std::string> incomplete; // --incomplete: JSON that lacks a field the game needs

    // Empty when argv parsed; else why not. Fills this from argv[1...].
    std::string parse(const std::vector<std::string>& args);
    static std::string usage();
};

// "2026-12-27T18:59:50Z" (the Z, or a space for the T, optional), or seconds since 1970; UTC.
bool parseUtcTime(const std::string& text, int64_t& out);

} // namespace server
