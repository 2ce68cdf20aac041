#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Files.h"

namespace game {

class GlobalLoggers;
struct PlatformInfo;

// The bug report from the options and the crash report from the crash screen. On the desktop a
// mail goes out as a mailto: address for the player's own mail program; it cannot carry files, so
// the save files and the crash log are named in the body for the player to attach.
class Emailer {
public:
    static constexpr const char* DEFAULT_SUPPORT_ADDRESS = "support@brannock-heroes.example";
    static constexpr const char* CRASH_LOG_NAME = "crashLog.txt";
    static constexpr const char* BUG_REPORT_BODY =
        "**Please describe the bug here. Include any screenshots you have of the issue.**";
    static constexpr const char* CRASH_REPORT_BODY = "**Please describe the crash here.**";

    // A setting: BRANNOCK_SUPPORT_EMAIL overrides the default.
    static std::string supportAddress();

    // "iOS", "Android", or the platform's own name.
    static std::string platformDisplayName(const PlatformInfo& info);
    // "Brannock Heroes <platform> v<version><kind>"; before the game object exists the version is
    // "??" and the application's version.
    static std::string subject(const std::string& kind);

    // Does nothing; kept for symmetry with the other services.
    static void init() {}
    static bool sendSupportEmail();
    // Writes the crash log, then mails it with the save files. The run time defaults to now.
    static bool sendCrashEmail(const std::string& message, const std::string& trace,
                               std::optional<double> runTime = std::nullopt);
    static bool sendEmailCommon(const std::string& subject, const std::string& body,
                                const std::vector<std::string>& extraAttachments = {});
    static engine::FileResult createCrashFile(const std::string& path, const std::string& message,
                                              const std::string& trace, double runTime);
    // The two save files in the documents folder.
    static std::vector<std::string> getGameFiles();

    // The crash log's text, from the screen on show and the five loggers.
    static std::string crashLogText(const std::string& message, const std::string& trace,
                                    const std::string& scene, double runTime, const GlobalLoggers& loggers);
    // Decimal with its fraction, up to 14 significant digits, no trailing zeros.
    static std::string formatNumber(double value);
};

} // namespace game
