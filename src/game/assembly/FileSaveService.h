#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/world/GameObject.h"

namespace game {

class GameApp;

// The four files of the game in the documents folder: the save, its backup, the options and the
// version stamp. Every write replaces the whole file atomically, so a failed write leaves the
// last good file in place.
class FileSaveService {
public:
    static constexpr const char* SAVE_FILE_NAME = "PlayerData.txt";
    static constexpr const char* BACKUP_SAVE_FILE_NAME = "PlayerData.bak.txt";
    static constexpr const char* OPTIONS_FILE_NAME = "options.txt";
    static constexpr const char* VERSION_FILE = "version.vx";
    static constexpr int SAVE_VERSION = 1;
    // The credential store's name for the cloud session.
    static constexpr const char* CLOUD_SESSION_CREDENTIAL = GameObject::CLOUD_SESSION_CREDENTIAL;

    // Binds the service to its game and starts the backup period (set-up time minus 12 minutes,
    // so the first backup comes with the first save 3 minutes or more after start-up).
    void init(GameApp& app);
    // A saved game, or a new game from the defaults; every object of it then belongs to the
    // app's world.
    void loadSaveData(GameApp& app);
    // Music, notifications, animation speed and the stored cloud login.
    void loadOptions(GameApp& app);
    // Writes the options (and the session to the credential store). False when the file failed.
    bool saveOptions();
    // Writes the save when the game is dirty and saving is allowed.
    void checkSaveGame();
    // Writes the save record to that file (and the version file at the first good write of the
    // run). False, with a warning, when the file could not be written.
    bool saveGame(const std::string& fileName);

    // Run time (ms since start) of the last backup write.
    double lastBackup = 0;
    bool versionSaved = false;
    int saveChecks = 0;
    // Failed saves of the save tick in a row; the player is told once a run when they repeat.
    int failedSavesInARow = 0;
    bool failureShown = false;
    static constexpr const char* SAVE_FAILED_MESSAGE = "Saving failed";

private:
    static constexpr double BACKUP_PERIOD = 900000;
    static constexpr double FIRST_BACKUP_HEADSTART = 720000;
    // How far a save file was found fit to load.
    enum class Standing { Missing, Unusable, Damaged, Whole };
    struct Candidate {
        Standing standing = Standing::Missing;
        std::optional<engine::Json> record;
        std::vector<std::string> damage; // the fields read as absent, when Damaged
    };
    GameApp* app();
    double runTime();
    // The decoded record of a documents file: none when missing or undecodable. A decode
    // failure is printed as "Decode failed at ..." and flagged.
    std::optional<engine::Json> readRecord(const std::string& fileName, bool* decodeFailed = nullptr);
    // The record of a save file and how fit it is. With `say`, a record of the wrong shape is
    // printed; otherwise it is dropped quietly.
    Candidate examine(const std::string& fileName, bool say);
    // Loads the record into the game: false, with the reason printed, when the rebuild threw.
    static bool tryLoad(GameObject& game, const engine::Json& record);
    // tryLoad of a damaged record, with a warning that names the fields read as absent.
    static bool tryLoadDamaged(GameObject& game, const Candidate& candidate, const std::string& fileName);
    void loadRecordOrNewGame(GameApp& app);
    // The save version of version.vx: none when it is no finite whole number in the int range.
    // A missing or undecodable file, or one without the field, is taken as this build's.
    std::optional<int> savedVersion();
    // Renames the files of the incompatible save aside before the first write over them. False,
    // with a warning, when one could not be moved: then nothing may be written over it.
    bool setAsideIncompatibleSave();
    void sweepTemporaries();
    void noteFailedSave();
    GameApp* _app = nullptr;
    // Set while the files of a save this build cannot load still lie where the next save goes:
    // the name part their set-aside copies get ("v2"), empty when there is none.
    std::string _setAsideLabel;
};

} // namespace game
