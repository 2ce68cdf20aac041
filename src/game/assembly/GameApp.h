#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/display/Group.h"
#include "engine/system/Json.h"
#include "engine/time/Timers.h"
#include "game/assembly/ErrorHandler.h"
#include "game/base/EventBus.h"
#include "game/assembly/FileSaveService.h"
#include "game/base/GlobalLoggers.h"
#include "game/navigation/SceneManager.h"
#include "game/world/World.h"
#include "game/online/CloudService.h"
#include "game/online/NetworkDateService.h"
#include "game/online/NotificationsService.h"

namespace engine {
class Runtime;
}

namespace game {

class TitleBar;
class SideTabs;
class Toast;

// The sound handles loaded at the application-start event.
struct Sounds {
    engine::SoundHandle backgroundMusic, battleMusic, battleIntro, questMusic, battleVictory, battleLost;
    engine::SoundHandle backClickSound, defaultClickSound, craftSound, goldSound, pickupSound, destroySound,
        swipeSound;
    std::map<std::string, engine::SoundHandle> audioData;
};

// The running game: its services, its always-on-top layer and the state of play.
// One is current at a time; a test makes its own.
class GameApp {
public:
    explicit GameApp(engine::Runtime& runtime);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    static GameApp& current();
    static GameApp* currentPtr();

    engine::Runtime& runtime() { return _runtime; }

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
    // The game's record as a save would hold it.
    engine::Json saveRecord() const;

    World world;
    SceneManager sceneManager;
    EventBus eventBus;
    GlobalLoggers globalLoggers;
    ErrorHandler errorHandler;
    FileSaveService fileSaveService;
    NetworkDateService networkDateService;
    NotificationsService notificationsService;
    CloudService cloudService;
    Sounds sounds;

    engine::GroupPtr globalGroup;
    std::shared_ptr<TitleBar> title;
    std::shared_ptr<SideTabs> questNotifications;
    std::shared_ptr<Toast> errorMessage;
    engine::TimerHandle globalClock;

    // The start-up steps in the order they ran.
    std::vector<std::string> startupLog;

private:
    void step(const std::string& name);
    engine::Runtime& _runtime;
    int _systemListener = 0;
    GameApp* _previous = nullptr;
};

// Short ways to the state of play.
GameObject& Game();
Player& player();
World& world();
// Plays the default click, when a game with its sounds loaded is running.
void playClick();

} // namespace game
