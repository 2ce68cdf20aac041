/*
 * Keeps one version text for the process, which starts as the default and returns to it when set
 * to empty.
 */
#include "engine/system/Platform.h"

namespace engine {

namespace {
std::string& version() {
    static std::string v = Platform::DEFAULT_VERSION;
    return v;
}
} // namespace

std::string Platform::appVersion() {
    return version();
}

void Platform::setAppVersion(const std::string& v) {
    version() = v.empty() ? DEFAULT_VERSION : v;
}

} // namespace engine
