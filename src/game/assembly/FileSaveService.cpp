#include "game/assembly/FileSaveService.h"

#include <exception>

#include "engine/runtime/Runtime.h"
#include "engine/system/Console.h"
#include "engine/system/CredentialStore.h"
#include "engine/system/Files.h"
#include "engine/system/Paths.h"
#include "game/assembly/GameApp.h"
#include "game/assembly/NewGame.h"
#include "game/base/Switches.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

std::string documentsPath(const std::string& fileName) {
    return engine::Paths::pathFor(fileName, engine::Paths::Base::Documents);
}

std::string tabbed(std::initializer_list<std::string> parts) {
    std::string line;
    for (const auto& p : parts)
        line += (line.empty() ? "" : "\t") + p;
    return line;
}

} // namespace

void FileSaveService::init(GameApp& app) {
    _app = &app;
    lastBackup = runTime() - FIRST_BACKUP_HEADSTART;
    versionSaved = false;
}

GameApp* FileSaveService::app() {
    if (!_app) {
        // Bound lazily for games built without the start-up (tests).
        if (GameApp* current = GameApp::currentPtr()) init(*current);
    }
    return _app;
}

double FileSaveService::runTime() {
    return _app ? _app->runtime().core().millis() : 0.0;
}

std::optional<engine::Json> FileSaveService::readRecord(const std::string& fileName, bool* decodeFailed) {
    if (decodeFailed) *decodeFailed = false;
    const std::string path = documentsPath(fileName);
    if (path.empty() || !engine::Files::exists(path)) return std::nullopt;
    std::string error;
    auto text = engine::Files::readText(path, &error);
    if (!text) {
        engine::Console::warn("could not read " + fileName + ": " + error);
        if (decodeFailed) *decodeFailed = true;
        return std::nullopt;
    }
    auto parsed = engine::parseJson(*text);
    if (!parsed) {
        engine::Console::print("Decode failed at " + std::to_string(parsed.error.position) + ": " +
                               parsed.error.message);
        if (decodeFailed) *decodeFailed = true;
        return std::nullopt;
    }
    return std::move(*parsed.value);
}

std::optional<engine::Json> FileSaveService::usableRecord(const std::string& fileName, bool* failed) {
    auto record = readRecord(fileName, failed);
    if (!record) return std::nullopt;
    // Well-formed text of the wrong shape is as unusable as text that does not decode.
    if (auto problem = GameObject::saveRecordProblem(*record); !problem.empty()) {
        if (!failed) return std::nullopt;
        engine::Console::print("Save file could not be used: " + problem);
        *failed = true;
        return std::nullopt;
    }
    return record;
}

bool FileSaveService::tryLoad(GameObject& game, const engine::Json& record) {
    try {
        game.loadGame(record);
        return true;
    } catch (const std::exception& e) {
        engine::Console::print(std::string("Save file could not be loaded: ") + e.what());
        return false;
    }
}

void FileSaveService::loadSaveData(GameApp& app) {
    loadRecordOrNewGame(app);
    app.world.adopt();
}

void FileSaveService::loadRecordOrNewGame(GameApp& app) {
    if (!_app) init(app);
    GameObject& game = *app.world.Game;

    int saveVersion = 1;
    if (auto version = readRecord(VERSION_FILE)) {
        if (version->is_object() && version->contains("save") && (*version)["save"].is_number())
            saveVersion = (*version)["save"].get<int>();
    }

    std::optional<engine::Json> record;
    bool fromBackup = false;
    if (saveVersion != SAVE_VERSION) {
        engine::Console::print("warning: Save file was incompatible with current game, skipping");
    } else if (!engine::Files::exists(documentsPath(SAVE_FILE_NAME))) {
        engine::Console::print("No Save Files Found");
    } else {
        bool failed = false;
        record = usableRecord(SAVE_FILE_NAME, &failed);
        if (failed && engine::Files::exists(documentsPath(BACKUP_SAVE_FILE_NAME))) {
            record = usableRecord(BACKUP_SAVE_FILE_NAME);
            fromBackup = true;
            engine::Console::print(tabbed({"used backup", record ? "true" : "false"}));
        }
    }

    if (record) {
        if (tryLoad(game, *record)) return;
        // A main file that failed while it was rebuilt gets its backup's chance too.
        if (!fromBackup && engine::Files::exists(documentsPath(BACKUP_SAVE_FILE_NAME))) {
            auto backup = usableRecord(BACKUP_SAVE_FILE_NAME);
            const bool used = backup && tryLoad(game, *backup);
            engine::Console::print(tabbed({"used backup", used ? "true" : "false"}));
            if (used) return;
        }
        // Nothing of the half-built game may leak into the new one.
        app.world.clearRosters();
        app.world.player.reset();
    }
    NewGame::create(app);
}

void FileSaveService::loadOptions(GameApp& app) {
    if (!_app) init(app);
    auto record = readRecord(OPTIONS_FILE_NAME);
    // The old layout kept the session in the file: once it is in the credential store, the file
    // is written again at once without it.
    if (app.world.Game->loadOptionsOrDefault(record)) saveOptions();
}

bool FileSaveService::saveOptions() {
    GameApp* a = app();
    if (!a || !a->world.Game) return false;
    GameObject& game = *a->world.Game;
    auto& store = engine::CredentialStore::instance();
    if (game._cloudSessionId)
        store.set(CLOUD_SESSION_CREDENTIAL, *game._cloudSessionId);
    else
        store.erase(CLOUD_SESSION_CREDENTIAL);
    auto result = engine::Files::atomicReplace(documentsPath(OPTIONS_FILE_NAME),
                                               engine::dumpJson(game.getOptionsTable()));
    if (!result) engine::Console::warn("options not saved: " + result.error);
    return result.ok;
}

bool FileSaveService::saveGame(const std::string& fileName) {
    GameApp* a = app();
    if (!a || !a->world.Game) return false;
    GameObject& game = *a->world.Game;
    const std::string path = documentsPath(fileName);
    if (path.empty()) return false;
    std::string text;
    try {
        text = engine::dumpJson(game.createSaveTable());
    } catch (const std::exception& e) {
        engine::Console::warn("game not saved to " + fileName + ": " + e.what());
        return false;
    }
    auto result = engine::Files::atomicReplace(path, text);
    if (!result) {
        engine::Console::warn("game not saved to " + fileName + ": " + result.error);
        return false;
    }
    if (!versionSaved) {
        auto version = engine::Files::atomicReplace(documentsPath(VERSION_FILE), game._versionString);
        if (version)
            versionSaved = true;
        else
            engine::Console::warn("version file not written: " + version.error);
    }
    return true;
}

void FileSaveService::checkSaveGame() {
    ++saveChecks;
    if constexpr (DEBUG_MODE && NOSAVE) return;
    GameApp* a = app();
    if (!a || !a->world.Game) return;
    GameObject& game = *a->world.Game;
    if (!game.saveDirty) return;
    if (!game.tutorialSeen(14)) return;
    const double before = runTime();
    // The mark is cleared only by a good write, so a failed one is tried again at the next tick.
    if (!saveGame(SAVE_FILE_NAME)) return;
    game.saveDirty = false;
    const double after = runTime();
    engine::Console::print(tabbed({"game saved", std::to_string(int64_t(after - before)), "ms"}));
    if (after - lastBackup >= BACKUP_PERIOD) {
        // Written only after a good main write; a failure is tried again with the next save.
        if (saveGame(BACKUP_SAVE_FILE_NAME)) lastBackup = runTime();
    }
}

} // namespace game
