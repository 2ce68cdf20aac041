/*
 * Turns the engine's platform name and simulator flag into booleans, built once on first use and
 * then shared by callers as one mutable object.
 */
#include "game/base/PlatformInfo.h"

#include "engine/system/Platform.h"

namespace game {

PlatformInfo PlatformInfo::describe(const std::string& platform, bool isSim) {
    PlatformInfo info;
    info.platform = platform;
    info.isAndroid = platform == "android";
    info.isIos = platform == "ios";
    info.isMac = platform == "macos";
    info.isWin = platform == "win32";
    // Reads the two flags set just above, so it has to come after them.
    info.isPC = info.isMac || info.isWin;
    info.isSim = isSim;
    return info;
}

PlatformInfo& platformInfo() {
    static PlatformInfo info =
        PlatformInfo::describe(engine::Platform::name(), engine::Platform::isSimulator());
    return info;
}

} // namespace game
