#include "game/assembly/FileSaveService.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>

#include "engine/runtime/Runtime.h"
#include "engine/system/Console.h"
#include "engine/system/CredentialStore.h"
#include "engine/system/Files.h"
#include "engine/system/Paths.h"
#include "game/assembly/GameApp.h"
#include "game/assembly/NewGame.h"
#include "game/base/RecordFields.h"
#include "game/base/Switches.h"
#include "game/ui/Toast.h"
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

FileSaveService::Candidate FileSaveService::examine(const std::string& fileName, bool say) {
    Candidate c;
    if (!engine::Files::exists(documentsPath(fileName))) return c;
    c.standing = Standing::Unusable;
    c.record = readRecord(fileName);
    if (!c.record) return c;
    // Well-formed text of the wrong shape is as unusable as text that does not decode.
    if (auto problem = GameObject::saveRecordProblem(*c.record); !problem.empty()) {
        if (say) engine::Console::print("Save file could not be used: " + problem);
        c.record.reset();
        return c;
    }
    c.damage = GameObject::saveRecordDamage(*c.record);
    c.standing = c.damage.empty() ? Standing::Whole : Standing::Damaged;
    return c;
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

bool FileSaveService::tryLoadDamaged(GameObject& game, const Candidate& candidate,
                                     const std::string& fileName) {
    std::string fields;
    for (const auto& d : candidate.damage)
        fields += (fields.empty() ? "" : "; ") + d;
    engine::Console::warn(fileName + " is loaded with these fields read as absent: " + fields);
    return tryLoad(game, *candidate.record);
}

void FileSaveService::sweepTemporaries() {
    const std::string folder = engine::Paths::documentsDir();
    if (folder.empty()) return;
    const auto removed = engine::Files::removeStaleTemporaries(folder);
    if (!removed.empty())
        engine::Console::print("removed " + std::to_string(removed.size()) + " stale temporary file" +
                               (removed.size() == 1 ? "" : "s"));
}

void FileSaveService::loadSaveData(GameApp& app) {
    // Writers killed in the middle of a write leave their temporaries behind.
    sweepTemporaries();
    loadRecordOrNewGame(app);
    app.world.adopt();
}

std::optional<int> FileSaveService::savedVersion() {
    auto version = readRecord(VERSION_FILE);
    if (!version || !version->is_object() || !version->contains("save")) return SAVE_VERSION;
    const auto number = numberAt(*version, "save");
    if (!number || *number != std::trunc(*number) || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return wholeIn<int>(*number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void FileSaveService::loadRecordOrNewGame(GameApp& app) {
    if (!_app) init(app);
    GameObject& game = *app.world.Game;
    _setAsideLabel.clear();

    const std::optional<int> saveVersion = savedVersion();
    if (saveVersion != SAVE_VERSION) {
        engine::Console::print("warning: Save file was incompatible with current game, skipping");
        // An older or newer game's files are kept: the new game's first save moves them aside.
        _setAsideLabel = saveVersion ? "v" + std::to_string(*saveVersion) : "vunknown";
        NewGame::create(app);
        return;
    }
    const bool hasMain = engine::Files::exists(documentsPath(SAVE_FILE_NAME));
    const bool hasBackup = engine::Files::exists(documentsPath(BACKUP_SAVE_FILE_NAME));
    if (!hasMain && !hasBackup) {
        engine::Console::print("No Save Files Found");
        NewGame::create(app);
        return;
    }

    Candidate main = examine(SAVE_FILE_NAME, true);
    if (main.standing == Standing::Missing) engine::Console::print("Save file missing, trying the backup");
    if (main.standing == Standing::Whole) {
        if (tryLoad(game, *main.record)) return;
        // A main file that failed while it was rebuilt gets its backup's chance too.
        main.standing = Standing::Unusable;
    }
    if (main.standing == Standing::Damaged) {
        std::string fields;
        for (const auto& d : main.damage)
            fields += (fields.empty() ? "" : "; ") + d;
        engine::Console::print("Save file damaged: " + fields);
    }
    if (hasBackup) {
        Candidate backup = examine(BACKUP_SAVE_FILE_NAME, false);
        bool used = false;
        if (backup.standing == Standing::Whole)
            used = tryLoad(game, *backup.record);
        else if (backup.standing == Standing::Damaged && main.standing != Standing::Damaged)
            // Damaged beats nothing; between two damaged records the newer one wins.
            used = tryLoadDamaged(game, backup, BACKUP_SAVE_FILE_NAME);
        engine::Console::print(tabbed({"used backup", used ? "true" : "false"}));
        if (used) return;
    }
    if (main.standing == Standing::Damaged && tryLoadDamaged(game, main, SAVE_FILE_NAME)) return;
    // Nothing of the half-built game may leak into the new one.
    app.world.clearRosters();
    app.world.player.reset();
    NewGame::create(app);
}

bool FileSaveService::setAsideIncompatibleSave() {
    if (_setAsideLabel.empty()) return true;
    // The label goes before the extension: PlayerData.v2.txt, PlayerData.bak.v2.txt, version.v2.vx.
    const auto asideName = [](const std::string& name, const std::string& label) {
        const auto dot = name.rfind('.');
        return name.substr(0, dot) + "." + label + name.substr(dot);
    };
    const std::vector<std::string> names = {SAVE_FILE_NAME, BACKUP_SAVE_FILE_NAME, VERSION_FILE};
    // One set keeps one label; an earlier set aside is never overwritten.
    std::string label = _setAsideLabel;
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const auto& name : names) {
            std::error_code ec;
            if (std::filesystem::exists(
                    std::filesystem::symlink_status(documentsPath(asideName(name, label)), ec)))
                taken = true;
        }
        if (!taken) break;
        label = _setAsideLabel + "-" + std::to_string(n);
    }
    std::string moved;
    for (const auto& name : names) {
        const std::string from = documentsPath(name);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        const std::string to = asideName(name, label);
        std::filesystem::rename(from, documentsPath(to), ec);
        if (ec) {
            engine::Console::warn("game not saved: " + name +
                                  " of another save version could not be set aside: " + ec.message());
            return false;
        }
        moved += (moved.empty() ? "" : ", ") + name + " -> " + to;
    }
    if (!moved.empty()) engine::Console::print("Save files of another version set aside: " + moved);
    _setAsideLabel.clear();
    return true;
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
    // The options file never holds the session: when the store refuses it, the game keeps it in
    // memory for this run only.
    if (game._cloudSessionId) {
        if (!store.set(CLOUD_SESSION_CREDENTIAL, *game._cloudSessionId))
            engine::Console::warn("the cloud session could not be stored; it is kept for this run only");
    } else {
        store.erase(CLOUD_SESSION_CREDENTIAL);
    }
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
    // A save of another version is never written over.
    if (!setAsideIncompatibleSave()) return false;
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
    if (!saveGame(SAVE_FILE_NAME)) {
        noteFailedSave();
        return;
    }
    failedSavesInARow = 0;
    game.saveDirty = false;
    const double after = runTime();
    engine::Console::print(tabbed({"game saved", std::to_string(int64_t(after - before)), "ms"}));
    if (after - lastBackup >= BACKUP_PERIOD) {
        // Written only after a good main write; a failure is tried again with the next save.
        if (saveGame(BACKUP_SAVE_FILE_NAME)) lastBackup = runTime();
    }
}

void FileSaveService::noteFailedSave() {
    // The console has the reason of each failure; the player hears once a run that progress is not
    // being kept, when it fails again at the next try.
    if (++failedSavesInARow < 2 || failureShown) return;
    GameApp* a = app();
    if (!a || !a->errorMessage || a->errorMessage->displayingMessage) return;
    a->errorMessage->showMessage(SAVE_FAILED_MESSAGE);
    failureShown = true;
}

} // namespace game
