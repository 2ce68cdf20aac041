/*
 * Keeps the request log, the stop flag and the place in the --time list behind one mutex. stall
 * waits on the condition that stop signals, so held requests are let go at shutdown.
 */
#include "ServerState.h"

#include <chrono>
#include <ctime>
#include <fstream>

namespace server {

void ServerState::logRequest(const std::string& name, const std::string& method, const std::string& path) {
    if (_options.requestLog.empty()) return;
    std::lock_guard<std::mutex> lock(_mutex);
    std::ofstream out(_options.requestLog, std::ios::app);
    out << name << ' ' << method << ' ' << path << '\n';
    out.flush();
}

void ServerState::stall() {
    std::unique_lock<std::mutex> lock(_mutex);
    // The wait gives up the mutex, so other requests go on meanwhile. If the stop flag is already
    // set it returns at once.
    _stopped.wait_for(lock, std::chrono::milliseconds(_options.stallMs), [this] { return _stopping; });
}

void ServerState::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _stopped.notify_all();
}

bool ServerState::stopping() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _stopping;
}

int64_t ServerState::nowUtc() const {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_options.times.empty()) return int64_t(std::time(nullptr));
    return _options.times[_timeIndex];
}

void ServerState::dateAnswered() {
    std::lock_guard<std::mutex> lock(_mutex);
    // With no --time list, 0 + 1 < 0 is false and the index stays 0.
    if (_timeIndex + 1 < _options.times.size()) ++_timeIndex;
}

} // namespace server
