#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/Sound.h"
#include "engine/display/Group.h"
#include "engine/time/Timers.h"
#include "game/base/EventBus.h"
#include "game/base/GlobalLoggers.h"
#include "game/navigation/SceneManager.h"
#include "game/navigation/ShellServices.h"
#include "game/world/World.h"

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

// The running game as views, widgets and screens see it: the state of play, the screens, the bus,
// the loggers, the sounds and the always-on-top layer with its title bar, side tabs and toast.
// The assembly's game is one; while it lives it is the current shell.
class Shell {
public:
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The running game's shell; currentPtr is null when none runs.
    static Shell& current();
    static Shell* currentPtr();

    engine::Runtime& runtime() { return _runtime; }

    World world;
    SceneManager sceneManager;
    EventBus eventBus;
    GlobalLoggers globalLoggers;
    Sounds sounds;
    ShellServices services;

    engine::GroupPtr globalGroup;
    std::shared_ptr<TitleBar> title;
    std::shared_ptr<SideTabs> questNotifications;
    std::shared_ptr<Toast> errorMessage;
    // The pending start of the battle loop after its intro; the quest screens set it, every end
    // of a battle cancels and clears it.
    engine::TimerHandle battleMusicTimer;

protected:
    explicit Shell(engine::Runtime& runtime);
    ~Shell();
    // Stops being the current shell (the one before comes back); the game calls it first thing in
    // its destructor, so nothing torn down after finds a half-gone game.
    void resign();

private:
    engine::Runtime& _runtime;
    Shell* _previous = nullptr;
};

// Short ways to the state of play, for views and screens.
GameObject& Game();
Player& player();
World& world();
// Plays the default click, when a game with its sounds loaded is running.
void playClick();
// Plays one of the game's sounds (`&Sounds::goldSound`...), when a game with its sounds is running.
void playSound(engine::SoundHandle Sounds::*which);

} // namespace game
