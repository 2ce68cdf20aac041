/*
 * Builds the running game out of its services and drives it from start-up to exit. The constructor
 * hands the model its ports, and start() then loads or creates the game, connects the cloud and
 * the event bus, builds the shared widgets, and ends with the clock and the first screen. From
 * there a repeating clock tick and the system events do the work, both going through the same file
 * save service. A restored backup takes a shorter path that rebuilds the world, the clock and the
 * start screen. Most methods read the game through world, so they follow whatever a load puts
 * there.
 */
#include "game/assembly/GameApp.h"

#include <cstdio>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/Console.h"
#include "engine/system/ErrorGuard.h"
#include "engine/system/StartupTimes.h"
#include "game/adventure/QuestMap.h"
#include "game/assembly/Emailer.h"
#include "game/assembly/MigrationService.h"
#include "game/assembly/NewGame.h"
#include "game/base/PlatformInfo.h"
#include "game/base/Switches.h"
#include "game/base/UIData.h"
#include "game/content/ContentCheck.h"
#include "game/economy/Player.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/ScreenRegistry.h"
#include "game/ui/DeviceTime.h"
#include "game/ui/SideTabs.h"
#include "game/ui/TitleBar.h"
#include "game/ui/Toast.h"
#include "game/world/GameObject.h"

namespace game {

// Only connects pointers and callbacks; the game object itself comes in step 9 of start(). The
// ports point at members of this object, so they are valid no longer than it is.
GameApp::GameApp(engine::Runtime& runtime) : Shell(runtime) {
    globalLoggers.setClock(&runtime.core().clock());
    // The model reaches the running game only through these.
    world.ports.clock = &runtime.core().clock();
    world.ports.notifier = &notificationsService;
    world.ports.dates = &networkDateService;
    world.ports.events = &eventBus;
    // The same conditional save as the tick: with no game, or with one that is not dirty, it
    // writes nothing.
    world.ports.saveNow = [this] { fileSaveService.checkSaveGame(); };
    services.networkDates = &networkDateService;
    services.notifications = &notificationsService;
    services.cloud = &cloudService;
    services.saveOptions = [this] { return fileSaveService.saveOptions(); };
    services.sendSupportEmail = [] { return Emailer::sendSupportEmail(); };
}

GameApp::~GameApp() {
    resign();
    // The services go before the world: nothing torn down after may reach them through it.
    world.ports = {};
    services = {};
    globalClock.cancel();
    // The listener captures this object, so it must not outlive it. The id is tested because
    // start() may not have got as far as step 21.
    if (_systemListener) runtime().core().removeSystemListener(_systemListener);
    // The installed listener captures errorHandler, a member that is destroyed right after this
    // body.
    engine::ErrorGuard::setListener(nullptr);
}

// The cast is unchecked: it holds only while the current Shell is a GameApp.
GameApp& GameApp::current() {
    return static_cast<GameApp&>(Shell::current());
}

// Null stays null through the cast, and callers such as the file save service test for it.
GameApp* GameApp::currentPtr() {
    return static_cast<GameApp*>(Shell::currentPtr());
}

// A step with work is noted after that work, so if start() throws, the last entry names the last
// step that finished.
void GameApp::step(const std::string& name) {
    startupLog.push_back(name);
}

void GameApp::start() {
    auto& core = runtime().core();
    // 1: the content size is fixed at 667 by 375 (W_, H_); there is no status bar on the desktop.
    step("contentSize");
    // 2: the controls' hit test has no hook point in our engine, so there is nothing to wrap.
    step("hitTestHook");
    // 3: the static content, the defaults and the style constants are compiled in; the tables are checked.
    for (const auto& problem : contentProblems())
        engine::Console::warn("content: " + problem);
    step("staticContent");
    engine::StartupTimes::mark("content");
    // 4
    sceneManager.init(core);
    step("sceneManager.init");
    // 5
    registerScreens(core.scenes());
    step("registerScreens");
    // 6: the widget factories and JSON are plain code.
    step("uiFactories");
    // 7: the loggers exist with this object; errors from now on reach the crash screen.
    errorHandler.init(*this);
    step("errorHandler.init");
    // 8
    notificationsService.chooseBackend();
    step("notificationBackend");
    // 9
    world.Game = std::make_shared<GameObject>();
    world.adopt();
    step("createGame");
    // 10
    fileSaveService.init(*this);
    // Loads into the object made in step 9. The options follow in step 11, because they are set on
    // that same game.
    fileSaveService.loadSaveData(*this);
    world.adopt();
    step("loadSaveData");
    // 11
    fileSaveService.loadOptions(*this);
    step("loadOptions");
    // 12: debug builds only.
    if constexpr (DEBUG_MODE) {
        world.Game->tutorialTest(35);
        world.Game->checkTutorialTriggers();
    }
    step("tutorialTest");
    // 13
    wireCloud();
    // Runs after wireCloud(), so the cloud service already has its callbacks when it is
    // initialised.
    cloudService.init(NOCLOUD);
    step("cloudService.init");
    // 14
    notificationsService.resetCommonNotifications();
    step("resetCommonNotifications");
    // 15
    networkDateService.post = [this](const std::string& event, const engine::Json& data) {
        eventBus.trigger(event, data);
    };
    // Both ends of the date event are connected before step 16 checks the date. The player is
    // tested because loading can drop the old one before a new one exists.
    eventBus.globalInit([this](const engine::Json& date) {
        if (world.player) world.player->checkDailyQuestAvailable(date);
    });
    step("eventBus.globalInit");
    // 16
    networkDateService.checkBySchedule();
    step("checkBySchedule");
    // 17
    MigrationService().migrateData(*world.Game);
    step("migrateData");
    // 18
    resetDefaults(*world.player);
    step("resetDefaults");
    // 19
    globalGroup = engine::display::newGroup(nullptr);
    title = std::make_shared<TitleBar>(*globalGroup, "");
    questNotifications = std::make_shared<SideTabs>(*globalGroup);
    errorMessage = std::make_shared<Toast>();
    globalGroup->toFront();
    step("globalGroup");
    // 20
    setupClock();
    step("setupClock");
    // 21
    _systemListener = core.addSystemListener([this](const std::string& type) { systemEvent(type); });
    // Registered late because the handlers use the loaded game: applicationStart leads to
    // playMusic(), which dereferences world.Game.
    step("systemEvent");
    // 22
    loadStartScene();
    step("loadStartScene");
}

// The callbacks look up world.Game when they are called instead of capturing the game.
void GameApp::wireCloud() {
    CloudService::GamePort& port = cloudService.game;
    port.storedSessionId = [this] { return world.Game->_cloudSessionId; };
    port.createSaveTable = [this] { return saveRecord(); };
    port.saveVersion = [this] { return int64_t(world.Game->saveVersion); };
    port.gameVersion = [this] {
        char text[32];
        // Two decimals at all times: version 1.5 is reported as "1.50".
        std::snprintf(text, sizeof text, "%.2f", world.Game->version);
        return std::string(text);
    };
    port.lastDateCheckFailed = [this] { return !networkDateService.lastCheckResult; };
    port.checkDate = [this] { networkDateService.check(); };
    cloudService.platform = platformInfo().platform.empty() ? "linux" : platformInfo().platform;
    cloudService.saveService.now = [] { return deviceTime(); };
    port.stopClock = [this] { globalClock.cancel(); };
    port.reloadGame = [this](const engine::Json& record) { reloadGame(record); };
    port.reloadFailed = [this] {
        loadStartScene();
        if (errorMessage) errorMessage->showMessage(BACKUP_NOT_LOADED);
    };
    cloudService.accountService.storeSession = [this](const std::optional<std::string>& id) {
        // Set before saveOptions(), which reads the id from the game: a value goes to the
        // credential store, and an empty one erases the stored session.
        world.Game->_cloudSessionId = id;
        fileSaveService.saveOptions();
    };
}

void GameApp::reloadGame(const engine::Json& record) {
    runtime().core().scenes().removeHidden();
    // Taken first, so a backup that fails half-way puts back the game the player had.
    const engine::Json running = saveRecord();
    bool restored = false;
    try {
        world.Game->loadGame(record);
        restored = true;
    } catch (const std::exception& e) {
        engine::Console::print(std::string("The backup could not be loaded: ") + e.what());
        // The failed load may have changed part of the world already, so the earlier record is
        // loaded over it.
        world.Game->loadGame(running);
    }
    world.adopt();
    // The title bar counts the player it was shown; the restored one has other numbers.
    if (title) {
        title->updateGold();
        title->updateKeys();
    }
    // Needed on both paths, restored or not; the start screen is then chosen from the quest now in
    // the world.
    setupClock();
    loadStartScene();
    if (globalGroup) globalGroup->toFront();
    if (!restored) {
        if (errorMessage) errorMessage->showMessage(BACKUP_NOT_LOADED);
        return;
    }
    notificationsService.resetCommonNotifications();
    // Written at the next tick, so quitting at once keeps the restored game.
    world.Game->setDirty();
}

void GameApp::setupClock() {
    // This handle is what the destructor, the cloud's stopClock and the crash screen cancel to end
    // the tick.
    globalClock = runtime().core().timers().performWithDelay(
        500, [this] { globalUpdate(); }, 0);
}

void GameApp::globalUpdate() {
    Player& p = *world.player;
    // Keys are brought up to date before the save, so a record written in this tick is built after
    // the change.
    if (p.timeForKey()) p.updateKeyAmount();
    fileSaveService.checkSaveGame();
    networkDateService.checkBySchedule();
}

// The first match wins: a quest in combat opens the battle even if it is also marked complete.
// Without a quest, a release build in "Open Beta" shows BetaIntro until betaViewed is set, then
// MainMenu; a debug build goes straight to MainMenu.
void GameApp::loadStartScene() {
    GameObject& g = *world.Game;
    const SceneOptions fade{.time = std::chrono::milliseconds(100)};
    if (world.currentQuest && world.currentQuest->combat) {
        openScreen("BattleMenu", fade);
    } else if (world.currentQuest && world.currentQuest->questComplete) {
        openScreen("QuestFinishMenu", fade, QuestFinishMenuArgs{world.currentQuest});
    } else if (world.currentQuest) {
        openScreen("QuestMapMenu", fade);
    } else if (DEBUG_MODE) {
        openScreen("MainMenu", fade);
    } else if (g.releasePhase == "Open Beta" && !g.betaViewed) {
        openScreen("BetaIntro", fade);
    } else {
        openScreen("MainMenu", fade);
    }
}

// Serves both the cloud's upload port and the fallback copy in reloadGame(). Without a game it
// gives an empty object, not null.
engine::Json GameApp::saveRecord() const {
    if (!world.Game) return engine::Json::object();
    return world.Game->createSaveTable();
}

void GameApp::loadSounds() {
    NewGame::loadSFX(*this);
    NewGame::loadMusic(*this);
}

void GameApp::playMusic() {
    auto& audio = runtime().audio();
    // Turning music off mutes the master volume; the track is still chosen and started below.
    if (!world.Game->playMusic) audio.setMasterVolume(0);
    engine::SoundHandle track;
    int loops = -1;
    if (world.currentQuest) {
        if (world.currentQuest->combat) {
            track = sounds.battleMusic, loops = 0;
        } else if (world.currentQuest->questComplete) {
            track = sounds.battleVictory, loops = 0;
        } else {
            track = sounds.questMusic;
        }
    } else {
        track = sounds.backgroundMusic;
    }
    // Playing on channel 1 replaces what plays there, so a resume never doubles the music.
    audio.play(track, {.channel = 1, .loops = loops, .fadeinMs = 1000});
}

void GameApp::systemEvent(const std::string& type) {
    if (type == "applicationStart") {
        // Loading comes first because playMusic() takes its track handles from sounds.
        loadSounds();
        playMusic();
    } else if (type == "applicationResume") {
        notificationsService.resume();
        networkDateService.checkBySchedule();
        playMusic();
        globalLoggers.keysLogger.logEvent("application resume");
    } else if (type == "applicationSuspend") {
        globalLoggers.keysLogger.logEvent("application suspend");
        notificationsService.suspend();
    } else if (type == "applicationExit") {
        // Closing the window (or SIGTERM) keeps the last change: the tick's save, when one is due.
        fileSaveService.checkSaveGame();
    }
}

} // namespace game
