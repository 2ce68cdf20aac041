/*
 * Checks the platform name, the simulator flag and the app version, a static setting that starts
 * at "0.0.0" and returns there when set to an empty string.
 */
#include "engine/system/Platform.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Platform, DescribesTheDesktop) {
    EXPECT_EQ(Platform::name(), "linux");
    EXPECT_FALSE(Platform::isSimulator());
}

TEST(Platform, VersionIsSetByTheApp) {
    EXPECT_EQ(Platform::appVersion(), "0.0.0");
    Platform::setAppVersion("1.4.2");
    EXPECT_EQ(Platform::appVersion(), "1.4.2");
    Platform::setAppVersion("");
    EXPECT_EQ(Platform::appVersion(), "0.0.0") << "an empty version falls back to the default";
}

} // namespace
} // namespace engine
