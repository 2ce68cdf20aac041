// asset-gen --out DIR --fonts FONTS_JSON --art ART_MAP_JSON --icons ICON_DIR
// Writes a picture or sound for every name in the game's asset catalogue: icons of the art map
// composed on their grounds, generated shapes, synthesized sounds.
#include "ArtMap.h"
#include "OutputFolder.h"
#include "PictureMaker.h"
#include "SoundMaker.h"

#include "game/content/AssetCatalogue.h"
#include "game/content/EquipmentData.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* USAGE =
    "usage: asset-gen --out DIR --fonts FONTS_JSON --art ART_MAP_JSON --icons ICON_DIR\n";

struct Options {
    std::string out;
    std::string fonts;
    std::string art;
    std::string icons;
};

// Accepts the flags in any order, and a repeated flag keeps its last value. An unknown flag, a
// flag without a value or an empty or absent option gives false.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Points at the field the flag fills, or at nothing for an unknown flag.
        std::string* value = arg == "--out"     ? &options.out
                             : arg == "--fonts" ? &options.fonts
                             : arg == "--art"   ? &options.art
                             : arg == "--icons" ? &options.icons
                                                : nullptr;
        if (!value || i + 1 >= argc) return false;
        *value = argv[++i];
    }
    return !options.out.empty() && !options.fonts.empty() && !options.art.empty() && !options.icons.empty();
}

// The font file named "default" in the JSON object of font name -> font file.
std::string defaultFont(const std::string& fontsJson) {
    std::ifstream in(fontsJson);
    if (!in) throw std::runtime_error("cannot read " + fontsJson);
    nlohmann::json fonts;
    try {
        fonts = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        // Thrown again with the file's name, which the parser's own message lacks.
        throw std::runtime_error(fontsJson + " is not JSON: " + e.what());
    }
    // The order matters: contains comes before the lookup because indexing a non-const object with
    // a missing key would add it.
    if (!fonts.is_object() || !fonts.contains("default") || !fonts["default"].is_string())
        throw std::runtime_error(fontsJson + " names no \"default\" font");
    return fonts["default"].get<std::string>();
}

// The art of each entry, or nothing. An enemy's single picture goes by its type's folder, like its
// sheet ("Enemies/Serket.png" is "Enemies/Spiders/Serket.png"); a recipe scroll wears the icon of the
// equipment it teaches as a badge.
std::vector<std::optional<assetgen::ArtMap::Art>> artsOf(const std::vector<game::AssetEntry>& entries,
                                                         const assetgen::ArtMap& map) {
    const std::string SHEET = "_Sheet.png", SCROLL = "Scrolls/Scroll_";
    // Enemy name to folder, with its trailing slash. Filled in a pass of its own, since a picture
    // may come before its sheet in the catalogue.
    std::map<std::string, std::string> enemyFolder;
    for (const auto& e : entries)
        if (e.path.starts_with("Enemies/") && e.path.ends_with(SHEET)) {
            // "Enemies/Spiders/Serket_Sheet.png" stores "Serket" with "Enemies/Spiders/".
            size_t slash = e.path.rfind('/');
            enemyFolder[e.path.substr(slash + 1, e.path.size() - slash - 1 - SHEET.size())] =
                e.path.substr(0, slash + 1);
        }
    std::vector<std::optional<assetgen::ArtMap::Art>> arts;
    for (const auto& e : entries) {
        std::string key = e.path;
        // 8 is the length of "Enemies/", so this picks pictures lying directly in that folder. The
        // 4 taken off below is ".png".
        if (e.path.starts_with("Enemies/") && e.path.find('/', 8) == std::string::npos) {
            std::string name = e.path.substr(8, e.path.size() - 8 - 4);
            if (auto it = enemyFolder.find(name); it != enemyFolder.end()) key = it->second + name + ".png";
        }
        const assetgen::ArtMap::Art* found = map.find(key);
        std::optional<assetgen::ArtMap::Art> art;
        // Copied, so the badge added below stays with this entry and does not change the shared
        // map.
        if (found) art = *found;
        // Only art with a single icon takes a badge, which becomes its second icon. If the name is
        // no known equipment, or that has no icon, the scroll keeps its plain art.
        if (art && art->icons.size() == 1 && e.path.starts_with(SCROLL) && e.path.ends_with(".png")) {
            std::string name = e.path.substr(SCROLL.size(), e.path.size() - SCROLL.size() - 4);
            if (const game::EquipmentRow* row = game::findEquipment(name)) {
                const auto* taught =
                    map.find("Equipment/" + row->itemType + "/" + row->subType + "/" + name + ".png");
                if (taught && !taught->icons.empty()) art->icons.push_back(taught->icons.front());
            }
        }
        // Entries without art are added too, so that arts[i] belongs to entries[i].
        arts.push_back(std::move(art));
    }
    return arts;
}

// Draws (or synthesizes) every entry on a few threads; the bytes land in `out` by index.
void makeAll(const std::vector<game::AssetEntry>& entries, const std::string& fontFile,
             const assetgen::ArtMap& art, std::vector<std::vector<unsigned char>>& out) {
    const auto arts = artsOf(entries, art);
    // Sized before the threads start: the outer vector never moves while they run, and each writes
    // only the elements whose index it drew, so no lock is needed.
    out.assign(entries.size(), {});
    // Hands out the indexes. Each is drawn once, so a thread with quick entries simply takes more
    // of them.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr error;
    auto work = [&] {
        try {
            // Each thread has its own makers, built inside the try because an exception leaving a
            // thread's function would end the program.
            assetgen::PictureMaker pictureMaker(fontFile, art);
            assetgen::SoundMaker soundMaker;
            // After a failure the other threads finish their current entry and then stop.
            for (size_t i = next++; i < entries.size() && !failed; i = next++) {
                const auto& e = entries[i];
                out[i] = game::isAudioKind(e.kind) ? soundMaker.makeWav(e)
                                                   : pictureMaker.makePng(e, arts[i] ? &*arts[i] : nullptr);
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(errorMutex);
            // Keeps the first error only; the lock is needed as several threads may fail at once.
            if (!error) error = std::current_exception();
            failed = true;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 8 threads means 7 in the pool.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // All threads must have ended before error and the results are read, and a thread still
    // joinable when destroyed would end the program.
    for (auto& t : pool)
        t.join();
    if (error) std::rethrow_exception(error);
}

int run(const Options& options) {
    auto started = std::chrono::steady_clock::now();
    std::string fontFile = defaultFont(options.fonts);
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    // IMG_Init returns the formats that are ready, so the PNG bit is tested rather than the whole
    // value.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        throw std::runtime_error(std::string("cannot start SDL_image: ") + IMG_GetError());
    const assetgen::ArtMap art = assetgen::ArtMap::load(options.art, options.icons);
    const auto& entries = game::assetCatalogue();
    std::vector<std::vector<unsigned char>> bytes;
    // Everything is made before the output folder is opened, so a failed entry throws before any
    // file is written.
    makeAll(entries, fontFile, art, bytes);
    assetgen::OutputFolder folder(options.out);
    int sounds = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Writing stays on this one thread, in catalogue order.
        folder.write(game::assetFilePath(entries[i]), bytes[i]);
        sounds += game::isAudioKind(entries[i].kind) ? 1 : 0;
    }
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::printf("asset-gen: %zu pictures and %d sounds in %s (%d written, %d unchanged) in %lld ms\n",
                entries.size() - size_t(sounds), sounds, options.out.c_str(), folder.written(),
                folder.unchanged(), static_cast<long long>(ms.count()));
    IMG_Quit();
    TTF_Quit();
    return 0;
}

} // namespace

// Exits with 2 for a wrong command line, 1 for a failure while running and 0 on success.
int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "asset-gen: %s\n", e.what());
        return 1;
    }
}
