#include "game/assembly/Emailer.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/display/Core.h"
#include "engine/system/Console.h"
#include "engine/system/Mailer.h"
#include "engine/system/Opener.h"
#include "engine/system/Paths.h"
#include "engine/system/Platform.h"
#include "game/assembly/FileSaveService.h"
#include "game/assembly/GameApp.h"
#include "game/world/GameObject.h"
#include "game/base/GlobalLoggers.h"
#include "game/base/PlatformInfo.h"

namespace game {

namespace {

double runTimeNow() {
    auto* core = engine::Core::current();
    return core ? core->millis() : 0;
}

std::string currentScene() {
    auto* app = GameApp::currentPtr();
    if (!app || !app->sceneManager.currentSceneState) return "";
    return app->sceneManager.currentSceneState->scene;
}

} // namespace

std::string Emailer::supportAddress() {
    const char* env = std::getenv("BRANNOCK_SUPPORT_EMAIL");
    return env && *env ? env : DEFAULT_SUPPORT_ADDRESS;
}

std::string Emailer::formatNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.14g", value);
    return text;
}

std::string Emailer::platformDisplayName(const PlatformInfo& info) {
    if (info.isIos) return "iOS";
    if (info.isAndroid) return "Android";
    return info.platform;
}

std::string Emailer::subject(const std::string& kind) {
    std::string version;
    auto* app = GameApp::currentPtr();
    if (app && app->world.Game) {
        version = formatNumber(app->world.Game->version);
    } else {
        version = "??" + engine::Platform::appVersion();
    }
    return "Brannock Heroes " + platformDisplayName(platformInfo()) + " v" + version + kind;
}

std::vector<std::string> Emailer::getGameFiles() {
    using engine::Paths;
    return {Paths::pathFor(FileSaveService::SAVE_FILE_NAME, Paths::Base::Documents),
            Paths::pathFor(FileSaveService::BACKUP_SAVE_FILE_NAME, Paths::Base::Documents)};
}

bool Emailer::sendEmailCommon(const std::string& subject, const std::string& body,
                              const std::vector<std::string>& extraAttachments) {
    engine::Console::print("send email");
    engine::Console::print(subject);
    engine::Console::print(body);
    engine::MailForm form;
    form.to = {supportAddress()};
    form.subject = subject;
    form.body = body;
    form.attachments = getGameFiles();
    form.attachments.insert(form.attachments.end(), extraAttachments.begin(), extraAttachments.end());
    if (engine::Mailer::compose(form)) return true;
    engine::Console::warn("the mail program could not be opened");
    return false;
}

bool Emailer::sendSupportEmail() {
    const std::string s = subject(" Bug Report");
    if (!platformInfo().isPC) return sendEmailCommon(s, BUG_REPORT_BODY);
    // On a PC only a link goes out, with no files.
    engine::MailForm form;
    form.to = {supportAddress()};
    form.subject = s;
    form.body = BUG_REPORT_BODY;
    if (engine::Opener::open(engine::Mailer::mailtoAddress(form))) return true;
    engine::Console::warn("the mail link could not be opened");
    return false;
}

bool Emailer::sendCrashEmail(const std::string& message, const std::string& trace,
                             std::optional<double> runTime) {
    const std::string path = engine::Paths::pathFor(CRASH_LOG_NAME, engine::Paths::Base::Temporary);
    auto written = createCrashFile(path, message, trace, runTime.value_or(runTimeNow()));
    // A log that could not be written is not offered; the mail still goes out with the saves.
    std::vector<std::string> extra;
    if (written) {
        extra.push_back(path);
    } else {
        engine::Console::warn("crash log not written: " + written.error);
    }
    return sendEmailCommon(subject(" Crash Report"), CRASH_REPORT_BODY, extra);
}

std::string Emailer::crashLogText(const std::string& message, const std::string& trace,
                                  const std::string& scene, double runTime, const GlobalLoggers& loggers) {
    std::string out = message + "\n\n" + trace;
    out += "\n\nCurrent Scene: " + scene;
    out += "\nTiming: " + formatNumber(runTime);
    const std::pair<const char*, const LogAssist*> sections[] = {{"Scene log", &loggers.sceneLogger},
                                                                 {"klog", &loggers.keysLogger},
                                                                 {"warns", &loggers.warnLogger},
                                                                 {"cloud log", &loggers.saveLoadLogger},
                                                                 {"ai debug log", &loggers.aiLogger}};
    for (const auto& [heading, logger] : sections) {
        out += "\n\n";
        out += heading;
        // A section that fails keeps what it wrote so far; the next one still follows.
        try {
            for (const auto& record : logger->getEvents())
                out += "\n" + formatNumber(record.time) + ":  " + record.event;
        } catch (const std::exception& e) {
            engine::Console::warn(std::string("crash log section failed: ") + e.what());
        }
    }
    return out;
}

engine::FileResult Emailer::createCrashFile(const std::string& path, const std::string& message,
                                            const std::string& trace, double runTime) {
    if (path.empty()) return engine::FileResult::failure("no crash log path");
    return engine::Files::atomicReplace(
        path, crashLogText(message, trace, currentScene(), runTime, globalLoggers()));
}

} // namespace game
