/*
 * Checks two back ends for scheduled notifications: one that writes calls down as text, and one
 * that holds entries until tick() reaches their due time and then hands an argument list to a
 * spawner. The desktop fixture feeds the second one a clock and a spawner made from its own
 * members, so a test sets time through `now` and the argument of tick(), and reads the result from
 * `spawned`. The PATH fixture turns to the real program lookup and spawner, run against small
 * shell scripts in a temporary folder.
 */
#include "engine/net/DesktopNotifications.h"
#include "engine/net/RecordingNotifications.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/TestFolder.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

std::vector<std::string> texts(const std::vector<ScheduledNotification>& list) {
    std::vector<std::string> result;
    for (const auto& n : list)
        result.push_back(n.alertText);
    return result;
}

TEST(RecordingNotificationsTest, WritesEveryCallDownInOrder) {
    RecordingNotifications recording;
    Notifications& notifications = recording;
    EXPECT_EQ(notifications.schedule(60, "Your crafters are done", 1), 1);
    EXPECT_EQ(notifications.schedule(0.5, "Quest over", 2), 2);
    notifications.cancelAll();
    // Ids keep counting across cancelAll(), and a negative delay is stored as 0, both in the log
    // line and in the pending entry.
    EXPECT_EQ(notifications.schedule(-5, "Shop opens", 0), 3);
    // Leaves no trace: this back end never fires anything, so the entry with delay 0 is still
    // pending afterwards.
    notifications.tick(1000);
    EXPECT_EQ(recording.lines(), (Lines{
                                     "schedule 1 delay=60 badge=1 text=Your crafters are done",
                                     "schedule 2 delay=0.5 badge=2 text=Quest over",
                                     "cancelAll",
                                     "schedule 3 delay=0 badge=0 text=Shop opens",
                                 }));
    const auto pending = notifications.pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 3);
    EXPECT_EQ(pending[0].delaySeconds, 0);
    EXPECT_EQ(pending[0].alertText, "Shop opens");
    EXPECT_EQ(pending[0].badge, 0);
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    // In seconds. The clock lambda reads it at the moment of the call, so changing it between
    // calls moves time for the back end.
    double now = 1000;
    // One argument list per attempt, failed ones included, since the lambda stores the list before
    // it returns spawnWorks.
    std::vector<std::vector<std::string>> spawned;
    bool spawnWorks = true;
    // Declared after the members its lambdas use, so those are initialised before it and outlive
    // it.
    DesktopNotifications desktop{[this] { return now; },
                                 [this](const std::vector<std::string>& argv) {
                                     spawned.push_back(argv);
                                     return spawnWorks;
                                 }};

    // The alert text is the last argument, after the program, "--" and the title.
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> result;
        for (const auto& argv : spawned)
            result.push_back(argv.back());
        return result;
    }
};

TEST_F(DesktopNotificationsTest, ShowsAnEntryOnceWhenItFallsDue) {
    const int id = desktop.schedule(60, "Your crafters are done", 3);
    now = 1030; // the clock moved on; the delay counts from when it was scheduled
    desktop.tick(1059.9);
    EXPECT_TRUE(spawned.empty());
    ASSERT_EQ(desktop.pending().size(), 1u);
    EXPECT_EQ(desktop.pending()[0].id, id);
    EXPECT_EQ(desktop.pending()[0].badge, 3);
    EXPECT_EQ(desktop.pending()[0].delaySeconds, 60);

    // Due at exactly 1000 + 60, so the due moment itself counts. Were the delay taken from the
    // moved clock, the entry would wait until 1090.
    desktop.tick(1060);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (Lines{"notify-send", "--", "Brannock Heroes", "Your crafters are done"}));
    EXPECT_TRUE(desktop.pending().empty());
    desktop.tick(2000);
    EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(DesktopNotificationsTest, EntriesDueTogetherShowEarliestFirst) {
    desktop.schedule(30, "second", 0);
    desktop.schedule(10, "first", 0);
    desktop.schedule(100, "later", 0);
    desktop.schedule(10, "first too", 0); // same moment: scheduling order
    // The due times are 1030, 1010, 1100 and 1010, so this single tick covers three entries and
    // leaves "later".
    desktop.tick(1050);
    EXPECT_EQ(shownTexts(), (Lines{"first", "first too", "second"}));
    EXPECT_EQ(texts(desktop.pending()), (Lines{"later"}));
}

TEST_F(DesktopNotificationsTest, NegativeDelayIsDueAtTheNextTick) {
    desktop.schedule(-10, "now", 0);
    desktop.tick(1000);
    EXPECT_EQ(shownTexts(), (Lines{"now"}));
}

TEST_F(DesktopNotificationsTest, CancelAllForgetsEverything) {
    desktop.schedule(5, "a", 0);
    desktop.schedule(50, "b", 0);
    desktop.cancelAll();
    EXPECT_TRUE(desktop.pending().empty());
    desktop.tick(5000);
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(desktop.schedule(5, "c", 0), 3); // ids are never reused
}

TEST_F(DesktopNotificationsTest, FailedSpawnStillSpendsTheEntry) {
    spawnWorks = false;
    desktop.schedule(1, "lost", 0);
    desktop.tick(1001);
    // The entry was due at 1001 and its spawn failed. It must not be tried again here, or a
    // missing program would be started anew on every tick.
    desktop.tick(1002);
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_TRUE(desktop.pending().empty());
}

TEST_F(DesktopNotificationsTest, TitleCanBeChanged) {
    desktop.setTitle("Other");
    desktop.schedule(0, "-x looks like an option", 0);
    desktop.tick(1000);
    ASSERT_EQ(spawned.size(), 1u);
    // The "--" ends option parsing, so a text that begins with a dash still reaches the program as
    // text.
    EXPECT_EQ(spawned[0], (Lines{"notify-send", "--", "Other", "-x looks like an option"}));
}

// PATH lookup and the real spawner, against programs in a folder of our own.
class PathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `$0` is the path the script was started by, so running it creates "runnable.ran" beside
        // it.
        writeProgram("runnable", true, ": > \"$0.ran\"\n"); // PATH holds only our folder: a builtin
        writeProgram("notRunnable", false);
    }
    void writeProgram(const std::string& name, bool executable, const std::string& script = "") {
        const auto file = folder / name;
        std::ofstream(file) << "#!/bin/sh\n" << script << "exit 0\n";
        std::filesystem::permissions(file, executable ? std::filesystem::perms::owner_all
                                                      : std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
    }

    // Members are initialised in the order declared, and the next two read this one, so it has to
    // come first.
    testsupport::TestFolder ownFolder{"bh-net-path"};
    const std::filesystem::path folder{ownFolder.path()};
    // The first entry does not exist, so a lookup has to pass over it and go on to the second.
    testsupport::ScopedEnv path{"PATH", "/nonexistent:" + ownFolder.path()};
};

TEST_F(PathTest, FindsOnlyExecutableFilesOnPath) {
    EXPECT_EQ(DesktopNotifications::findOnPath("runnable"), (folder / "runnable").string());
    EXPECT_EQ(DesktopNotifications::findOnPath("notRunnable"), "");
    EXPECT_EQ(DesktopNotifications::findOnPath("missing-program"), "");
    EXPECT_EQ(DesktopNotifications::findOnPath(""), "");
    EXPECT_EQ(DesktopNotifications::findOnPath((folder / "runnable").string()),
              (folder / "runnable").string());
}

TEST_F(PathTest, SpawnerStartsWhatIsThereAndQuietlySkipsWhatIsNot) {
    EXPECT_TRUE(DesktopNotifications::spawnIfFound({"runnable", "--", "title", "text"}));
    // The spawner does not wait; the program marks that it ran.
    const auto marker = folder / "runnable.ran";
    // Waits at most 500 x 10 ms, about five seconds, and stops as soon as the marker appears.
    for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_FALSE(DesktopNotifications::spawnIfFound({"missing-program", "text"}));
    EXPECT_FALSE(DesktopNotifications::spawnIfFound({}));
}

TEST_F(PathTest, DesktopBackEndWithoutNotifySendShowsNothingAndGoesOn) {
    // Only a clock is passed, so the default spawner is used, and the fixture's PATH has no
    // notify-send for it to find.
    DesktopNotifications desktop([] { return 0.0; });
    desktop.schedule(0, "nobody will see this", 0);
    desktop.tick(1);
    EXPECT_TRUE(desktop.pending().empty());
}

} // namespace
} // namespace engine
