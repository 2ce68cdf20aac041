/*
 * Checks which addresses may be opened and how they reach xdg-open. The table asks isAllowed
 * alone, the recording cases run open without starting a program, and the spawn cases start a
 * small script for real and read back what it wrote. The script runs as a separate process, so
 * waitForChildren has to come before its output is read. Recording is static state: one fixture
 * switches it on and off, the other requires it to be off.
 */
#include "engine/system/Opener.h"
#include "engine/system/Console.h"
#include "engine/system/Files.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace engine {
namespace {

using testsupport::ScopedEnv;
using testsupport::TestFolder;

struct AddressCase {
    const char* address;
    bool allowed;
};

class OpenerAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(OpenerAddressTest, OnlyWebAndMailAddressesAreAllowed) {
    EXPECT_EQ(Opener::isAllowed(GetParam().address), GetParam().allowed);
}

// The scheme is compared whole and without regard to case, so "HTTPS" passes and "httpsx" does
// not. A bare "https:" is refused for having nothing after the colon, and a tab or line break
// refuses an address whose scheme is fine.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenerAddressTest,
    ::testing::Values(AddressCase{"https://example.org/shop?item=1", true},
                      AddressCase{"http://example.org", true}, AddressCase{"HTTPS://EXAMPLE.ORG", true},
                      AddressCase{"mailto:help@example.org", true},
                      AddressCase{"MailTo:help@example.org?subject=Hi", true},
                      AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
                      AddressCase{"ftp://example.org", false}, AddressCase{"/usr/bin/xterm", false},
                      AddressCase{"--help", false}, AddressCase{"example.org", false}, AddressCase{"", false},
                      AddressCase{"https:", false}, AddressCase{":https", false},
                      AddressCase{"httpsx://example.org", false}, AddressCase{"https://a\nfile:///b", false},
                      AddressCase{"https://a\tb", false}));

class OpenerRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Opener::setRecording(true);
        // Drops addresses left by earlier code, because the tests compare the whole list.
        Opener::clearRecorded();
    }
    void TearDown() override {
        Opener::setRecording(false);
        Opener::clearRecorded();
    }
};

TEST_F(OpenerRecordingTest, AcceptedAddressesAreRecordedInOrder) {
    EXPECT_TRUE(Opener::open("https://example.org/a"));
    EXPECT_TRUE(Opener::open("mailto:help@example.org"));
    EXPECT_EQ(Opener::recorded(),
              (std::vector<std::string>{"https://example.org/a", "mailto:help@example.org"}));
}

TEST_F(OpenerRecordingTest, OtherSchemesAreRefusedWithAWarning) {
    // Must exist before open is called, or the warning would not be captured.
    ConsoleCapture console;
    EXPECT_FALSE(Opener::open("file:///home/player/.bashrc"));
    EXPECT_TRUE(Opener::recorded().empty());
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_TRUE(console.contains("WARNING"));
    EXPECT_TRUE(console.contains("file:///home/player/.bashrc"));
}

// A stand-in xdg-open on the PATH that writes what it was given to a file.
class OpenerSpawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With recording left on, open would store the address and the script would never run. A
        // fatal failure here keeps the test body from running.
        ASSERT_FALSE(Opener::isRecording());
        const std::string script = bin / "xdg-open";
        ASSERT_TRUE(
            Files::writeText(script, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"$OPENER_TEST_OUT\"\n")
                .ok);
        ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    }

    // Members are initialised in declaration order, so both folders must stay above the variables
    // built from their paths.
    TestFolder bin;
    TestFolder work;
    ScopedEnv path{"PATH", bin.path()};
    ScopedEnv out{"OPENER_TEST_OUT", work / "opened.txt"};
};

TEST_F(OpenerSpawnTest, RunsXdgOpenWithTheAddressAsOneArgumentAndNoShell) {
    // Anything a shell would act on must reach xdg-open untouched.
    const std::string address =
        "https://example.org/?q=$(touch " + work.path() + "/pwned)&x=`id`;echo 'hi' \"there\"";
    ASSERT_TRUE(Opener::open(address));
    // Waits until the script has exited, so its output file is complete when read; true also means
    // that it exited with 0.
    EXPECT_TRUE(Opener::waitForChildren());
    // Compares the text byte for byte: a shell would have expanded the $(...) part or cut the
    // address at the semicolon.
    EXPECT_EQ(Files::readText(work / "opened.txt"), "1|" + address + "\n");
    EXPECT_FALSE(Files::exists(work / "pwned"));
}

TEST_F(OpenerSpawnTest, MissingXdgOpenIsReportedAsFalse) {
    TestFolder empty;
    // Hides the fixture's PATH, and with it the script, for this test.
    ScopedEnv noOpener("PATH", empty.path());
    ConsoleCapture console;
    EXPECT_FALSE(Opener::open("https://example.org"));
    EXPECT_TRUE(console.contains("cannot start xdg-open"));
    // A start that failed leaves no child that counts as a failure here.
    EXPECT_TRUE(Opener::waitForChildren());
}

TEST_F(OpenerSpawnTest, AFailingOpenerShowsWhenWaitedFor) {
    // Replaces the script's text without another chmod, so this relies on the execute permission
    // from SetUp surviving the write.
    ASSERT_TRUE(Files::writeText(bin / "xdg-open", "#!/bin/sh\nexit 3\n").ok);
    // Succeeds although the script will fail: open reports the start, and the exit status shows up
    // in waitForChildren.
    ASSERT_TRUE(Opener::open("https://example.org"));
    EXPECT_FALSE(Opener::waitForChildren());
}

} // namespace
} // namespace engine
