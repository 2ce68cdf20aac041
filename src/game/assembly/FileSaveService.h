#pragma once
#include <optional>
#include <string>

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

private:
    static constexpr double BACKUP_PERIOD = 900000;
    static constexpr double FIRST_BACKUP_HEADSTART = 720000;
    GameApp* app();
    double runTime();
    // The decoded record of a documents file: none when missing or undecodable. A decode
    // failure is printed as "Decode failed at ..." and flagged.
    std::optional<engine::Json> readRecord(const std::string& fileName, bool* decodeFailed = nullptr);
    // readRecord, less a record without the shape of a save. With `failed` given, an unusable
    // file (undecodable or of the wrong shape) is flagged and the wrong shape printed; without
    // it, the record is dropped quietly.
    std::optional<engine::Json> usableRecord(const std::string& fileName, bool* failed = nullptr);
    // Loads the record into the game: false, with the reason printed, when the rebuild threw.
    static bool tryLoad(GameObject& game, const engine::Json& record);
    void loadRecordOrNewGame(GameApp& app);
    GameApp* _app = nullptr;
};

} // namespace game
