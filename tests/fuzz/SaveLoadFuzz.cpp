// Bytes into the game's start-up readers: the four documents files as the game reads them from
// its folder, then the play-script reader. One input holds up to five parts split by FILE_BREAK:
// the main save, its backup, the options, the version file and a play script. An empty part is a
// file that is not there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <csignal>
#include <unistd.h>

#include "SaveLoadFuzz.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Console.h"
#include "engine/system/CredentialStore.h"
#include "engine/system/Files.h"
#include "engine/system/Json.h"
#include "engine/system/MemoryCredentialStore.h"
#include "engine/system/Paths.h"
#include "engine/testing/PlayScript.h"
#include "game/assembly/FileSaveService.h"
#include "game/assembly/GameApp.h"
#include "game/assembly/MigrationService.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"

namespace {

struct Fixture {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<game::GameApp> app;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::string folder() {
    return (std::filesystem::temp_directory_path() / ("bh-fuzz-" + std::to_string(::getpid()))).string();
}

void setUp() {
    Fixture& f = fixture();
    if (f.app) return;
    // The console would print every decode failure of every input.
    if (!std::getenv("BH_FUZZ_VERBOSE")) engine::Console::setSink([](const std::string&) {});
    std::filesystem::remove_all(folder());
    engine::Runtime::Options o;
    o.headless = true;
    o.dataDir = folder();
    o.deviceStart = 1800000000;
    o.seed = 1;
    // The runtime takes SIGINT and SIGTERM for a clean quit; the fuzzer's own handlers (stop and
    // report) are put back.
    struct sigaction interrupt {
    }, terminate{};
    ::sigaction(SIGINT, nullptr, &interrupt);
    ::sigaction(SIGTERM, nullptr, &terminate);
    f.runtime = std::make_unique<engine::Runtime>(o);
    ::sigaction(SIGINT, &interrupt, nullptr);
    ::sigaction(SIGTERM, &terminate, nullptr);
    f.app = std::make_unique<game::GameApp>(*f.runtime);
    std::atexit([] {
        fixture().app.reset();
        fixture().runtime.reset();
        std::filesystem::remove_all(folder());
    });
}

void place(const char* name, std::string_view content) {
    const std::string path = engine::Paths::pathFor(name, engine::Paths::Base::Documents);
    if (content.empty()) {
        ::unlink(path.c_str());
        return;
    }
    if (auto written = engine::Files::writeText(path, std::string(content)); !written) std::abort();
}

} // namespace

namespace gamefuzz {

std::vector<std::string_view> splitInput(std::string_view input) {
    std::vector<std::string_view> parts;
    const std::string_view cut = FILE_BREAK;
    while (parts.size() + 1 < PARTS) {
        const auto at = input.find(cut);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + cut.size());
    }
    parts.push_back(input);
    parts.resize(PARTS);
    return parts;
}

std::string joinInput(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i)
        joined += (i ? FILE_BREAK : "") + parts[i];
    return joined;
}

void loadInput(const uint8_t* data, std::size_t size) {
    setUp();
    game::GameApp& app = *fixture().app;
    const auto parts = splitInput(std::string_view(reinterpret_cast<const char*>(data), size));
    // The play-script reader, as the game reads a script file.
    (void)engine::PlayScript::parse(std::string(parts[4]));
    // A folder without any of the files always makes the same new game: once is enough, and the
    // inputs of a script alone then run at the reader's own speed.
    static bool emptyFolderLoaded = false;
    const bool noFiles = parts[0].empty() && parts[1].empty() && parts[2].empty() && parts[3].empty();
    if (noFiles && emptyFolderLoaded) return;
    emptyFolderLoaded = emptyFolderLoaded || noFiles;
    std::filesystem::create_directories(folder());
    place(game::FileSaveService::SAVE_FILE_NAME, parts[0]);
    place(game::FileSaveService::BACKUP_SAVE_FILE_NAME, parts[1]);
    place(game::FileSaveService::OPTIONS_FILE_NAME, parts[2]);
    place(game::FileSaveService::VERSION_FILE, parts[3]);

    // No session of an earlier input stays behind in the store.
    engine::CredentialStore::setInstance(std::make_unique<engine::MemoryCredentialStore>());
    // The start-up's own steps from a fresh game object to the first tick's save.
    app.world.clearRosters();
    app.world.player.reset();
    app.world.Game = std::make_shared<game::GameObject>();
    app.world.adopt();
    app.fileSaveService = game::FileSaveService();
    app.fileSaveService.init(app);
    app.fileSaveService.loadSaveData(app);
    app.world.adopt();
    app.fileSaveService.loadOptions(app);
    game::MigrationService().migrateData(*app.world.Game);
    game::resetDefaults(*app.world.player);

    // Whatever was loaded must save as a record that loads again.
    const std::string saved = engine::dumpJson(app.saveRecord());
    auto reread = engine::parseJson(saved);
    if (!reread) std::abort();
    if (!game::GameObject::saveRecordProblem(*reread.value).empty()) std::abort();
    app.world.Game->loadGame(*reread.value);
    app.world.adopt();
}

} // namespace gamefuzz
