#pragma once
#include <string>

namespace engine {

// Where the game keeps its files. Folder names end with '/'. Documents and the temporary
// folder are created the first time they are asked for; the resource folder is only read.
class Paths {
public:
    enum class Base { Documents, Temporary, Resource };

    static constexpr const char* APP_FOLDER = "brannock-heroes";

    // $XDG_DATA_HOME/brannock-heroes/ (default ~/.local/share/brannock-heroes/), or the data folder.
    static std::string documentsDir();
    // $XDG_CACHE_HOME/brannock-heroes/ (default ~/.cache/brannock-heroes/), or DATA/tmp/.
    static std::string temporaryDir();
    // resources/ beside the executable unless set.
    static std::string resourceDir();

    // The --data-dir option: documents = DIR, temporary = DIR/tmp. Empty returns to the XDG folders.
    static void setDataDir(const std::string& dir);
    static std::string dataDir();
    // Empty returns to the folder beside the executable.
    static void setResourceDir(const std::string& dir);

    // The folder of the running executable (from /proc/self/exe), with a trailing '/'.
    static std::string executableDir();

    // Joins a file name from the game with a base folder. Returns "" (with a warning) for a
    // name that could leave the folder: absolute, or with a ".." segment. An empty name gives
    // the folder itself.
    static std::string pathFor(const std::string& name, Base base);
    static bool isSafeName(const std::string& name);
};

} // namespace engine
