// asset-gen --out DIR --fonts FONTS_JSON
// Writes a placeholder picture or sound for every name in the game's asset catalogue.
#include "OutputFolder.h"
#include "PictureMaker.h"
#include "SoundMaker.h"

#include "game/content/AssetCatalogue.h"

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
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* USAGE = "usage: asset-gen --out DIR --fonts FONTS_JSON\n";

struct Options {
    std::string out;
    std::string fonts;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--out" || arg == "--fonts") && i + 1 < argc)
            (arg == "--out" ? options.out : options.fonts) = argv[++i];
        else
            return false;
    }
    return !options.out.empty() && !options.fonts.empty();
}

// The font file named "default" in the JSON object of font name -> font file.
std::string defaultFont(const std::string& fontsJson) {
    std::ifstream in(fontsJson);
    if (!in) throw std::runtime_error("cannot read " + fontsJson);
    nlohmann::json fonts;
    try {
        fonts = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fontsJson + " is not JSON: " + e.what());
    }
    if (!fonts.is_object() || !fonts.contains("default") || !fonts["default"].is_string())
        throw std::runtime_error(fontsJson + " names no \"default\" font");
    return fonts["default"].get<std::string>();
}

// Draws (or synthesizes) every entry on a few threads; the bytes land in `out` by index.
void makeAll(const std::vector<game::AssetEntry>& entries, const std::string& fontFile,
             std::vector<std::vector<unsigned char>>& out) {
    out.assign(entries.size(), {});
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr error;
    auto work = [&] {
        try {
            assetgen::PictureMaker pictureMaker(fontFile);
            assetgen::SoundMaker soundMaker;
            for (size_t i = next++; i < entries.size() && !failed; i = next++) {
                const auto& e = entries[i];
                out[i] = game::isAudioKind(e.kind) ? soundMaker.makeWav(e) : pictureMaker.makePng(e);
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(errorMutex);
            if (!error) error = std::current_exception();
            failed = true;
        }
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
    if (error) std::rethrow_exception(error);
}

int run(const Options& options) {
    auto started = std::chrono::steady_clock::now();
    std::string fontFile = defaultFont(options.fonts);
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        throw std::runtime_error(std::string("cannot start SDL_image: ") + IMG_GetError());
    const auto& entries = game::assetCatalogue();
    std::vector<std::vector<unsigned char>> bytes;
    makeAll(entries, fontFile, bytes);
    assetgen::OutputFolder folder(options.out);
    int sounds = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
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
