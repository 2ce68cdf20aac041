#pragma once
#include <string>

namespace game {

// What the crash report, the mails and the notification back end need to know of the platform.
struct PlatformInfo {
    std::string platform;
    bool isAndroid = false;
    bool isIos = false;
    bool isMac = false;
    bool isWin = false;
    bool isPC = false;
    bool isSim = false;

    // The fields that follow from a platform name as the platform reports it.
    static PlatformInfo describe(const std::string& platform, bool isSim);
};

// Read from the engine the first time it is asked for. A test may assign another platform and
// must put the old one back.
PlatformInfo& platformInfo();

} // namespace game
