/*
 * Keeps the list of live logger sets, hands out the newest, and makes a standing set the first
 * time none is live.
 */
#include "game/base/GlobalLoggers.h"

#include <vector>

namespace game {

namespace {

// Live sets, newest last; any of them may go first.
std::vector<GlobalLoggers*>& liveLoggers() {
    static std::vector<GlobalLoggers*> loggers;
    return loggers;
}

} // namespace

GlobalLoggers::GlobalLoggers() {
    liveLoggers().push_back(this);
}

GlobalLoggers::~GlobalLoggers() {
    std::erase(liveLoggers(), this);
}

// Only the pointer is passed on, so the clock must outlive its use by the loggers; null makes them
// store 0 ms.
void GlobalLoggers::setClock(const engine::Clock* clock) {
    for (LogAssist* logger : {&sceneLogger, &warnLogger, &saveLoadLogger, &keysLogger, &aiLogger})
        logger->setClock(clock);
}

GlobalLoggers& globalLoggers() {
    if (liveLoggers().empty()) {
        static GlobalLoggers standing;
    }
    return *liveLoggers().back();
}

} // namespace game
