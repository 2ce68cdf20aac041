#pragma once
#include "game/base/LogAssist.h"

namespace game {

// The five loggers the crash report prints. Whoever starts the game owns one set; while it exists
// it is the one globalLoggers() returns (the newest live set wins), so each new game or test can
// start from empty loggers.
class GlobalLoggers {
public:
    static constexpr int SCENE_LOGGER_COUNT = 12;
    static constexpr int WARN_LOGGER_COUNT = 8;
    static constexpr int SAVE_LOAD_LOGGER_COUNT = 5;
    static constexpr int KEYS_LOGGER_COUNT = 5;
    static constexpr int AI_LOGGER_COUNT = 25;

    GlobalLoggers();
    ~GlobalLoggers();
    GlobalLoggers(const GlobalLoggers&) = delete;
    GlobalLoggers& operator=(const GlobalLoggers&) = delete;

    // The clock whose run time every logger stores; the assembly sets the runtime's.
    void setClock(const engine::Clock* clock);

    LogAssist sceneLogger{SCENE_LOGGER_COUNT};        // every screen asked for through openScreen
    LogAssist warnLogger{WARN_LOGGER_COUNT};          // hit-test and save-record warnings
    LogAssist saveLoadLogger{SAVE_LOAD_LOGGER_COUNT}; // cloud save steps
    LogAssist keysLogger{KEYS_LOGGER_COUNT};          // back key, suspend and resume
    LogAssist aiLogger{AI_LOGGER_COUNT};              // battle AI steps
};

// The current loggers; code that runs before or without a game gets a standing set, so logging
// never fails.
GlobalLoggers& globalLoggers();

} // namespace game
