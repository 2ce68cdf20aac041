#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "ServerOptions.h"

namespace server {

// What every operation shares: the options, the request log, the test clock, the stop flag.
// Handlers run on the server's worker threads, so everything here locks.
class ServerState {
public:
    explicit ServerState(ServerOptions options) : _options(std::move(options)) {}

    const ServerOptions& options() const { return _options; }

    // One line "NAME METHOD PATH" in the request log, flushed at once.
    void logRequest(const std::string& name, const std::string& method, const std::string& path);
    // Holds the caller for the stall time, or until the server stops.
    void stall();
    void stop();
    bool stopping() const;

    // The date answer's clock in UTC seconds: the real clock, or the --time entry now standing.
    int64_t nowUtc() const;
    // A date answer went out: the --time clock moves to its next entry (the last one stays).
    void dateAnswered();

private:
    ServerOptions _options;
    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    bool _stopping = false;
    std::size_t _timeIndex = 0;
};

} // namespace server
