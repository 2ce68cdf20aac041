#pragma once

namespace game {

class GameApp;

// Save files and options. A new game is built at each start until saving arrives.
class FileSaveService {
public:
    static constexpr int SAVE_VERSION = 1;
    // A saved game, or a new game from the defaults.
    void loadSaveData(GameApp& app);
    // Music, notifications, animation speed and the stored cloud login.
    void loadOptions(GameApp& app);
    // Writes the save when the game is dirty and saving is allowed.
    void checkSaveGame();
    int saveChecks = 0;
};

} // namespace game
