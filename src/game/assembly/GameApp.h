#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "engine/time/Timers.h"
#include "game/assembly/ErrorHandler.h"
#include "game/assembly/FileSaveService.h"
#include "game/navigation/Shell.h"
#include "game/online/CloudService.h"
#include "game/online/NetworkDateService.h"
#include "game/online/NotificationsService.h"

namespace engine {
class Runtime;
}

namespace game {

// The running game: its services, its always-on-top layer and the state of play.
// One is current at a time; a test makes its own.
class GameApp : public Shell {
public:
    explicit GameApp(engine::Runtime& runtime);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    static GameApp& current();
    static GameApp* currentPtr();

    // The start-up sequence; the first screen is asked for at its end.
    void start();
    // One tick of the game clock.
    void globalUpdate();
    void setupClock();
    void loadStartScene();
    void playMusic();
    void systemEvent(const std::string& type);
    // Loads the sounds into their handles (the application-start event).
    void loadSounds();
    // Replaces the running game by a backup's save record (the clock already stopped).
    void reloadGame(const engine::Json& record);
    static constexpr const char* BACKUP_NOT_LOADED = "The backup could not be loaded";
    // The game's record as a save would hold it.
    engine::Json saveRecord() const;

    ErrorHandler errorHandler;
    FileSaveService fileSaveService;
    NetworkDateService networkDateService;
    NotificationsService notificationsService{world};
    CloudService cloudService;

    engine::TimerHandle globalClock;

    // The start-up steps in the order they ran.
    std::vector<std::string> startupLog;

private:
    void step(const std::string& name);
    // What the cloud service needs of the running game.
    void wireCloud();
    int _systemListener = 0;
};

} // namespace game
