#include "engine/system/Files.h"

#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace engine {
namespace {

using testsupport::TestFolder;
namespace fs = std::filesystem;

mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets the umask for one test and puts the old one back.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : _old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(_old); }

private:
    mode_t _old;
};

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override { Files::setFailureHook(nullptr); }

    TestFolder folder;
    std::string save = folder / "save.json";
};

TEST_F(FilesTest, WriteThenReadGivesTheSameBytes) {
    std::string content = "line one\nline two\r\n";
    content += '\0';
    content += std::string(200000, 'x'); // more than one read buffer
    ASSERT_TRUE(Files::writeText(save, content).ok);
    EXPECT_EQ(Files::readText(save), content);
    ASSERT_TRUE(Files::writeText(save, "short").ok);
    EXPECT_EQ(Files::readText(save), "short") << "a write replaces the whole file";
}

TEST_F(FilesTest, ReadErrorsSayWhatFailed) {
    std::string error;
    EXPECT_EQ(Files::readText(folder / "missing.json", &error), std::nullopt);
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;

    EXPECT_EQ(Files::readText(folder.path(), &error), std::nullopt);
    EXPECT_NE(error.find("directory"), std::string::npos) << error;
}

TEST_F(FilesTest, WriteIntoAMissingFolderFails) {
    const FileResult result = Files::writeText(folder / "no/such/folder/file.txt", "x");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("file.txt"), std::string::npos) << result.error;
}

TEST_F(FilesTest, ExistsAndRemove) {
    EXPECT_FALSE(Files::exists(save));
    ASSERT_TRUE(Files::writeText(save, "x").ok);
    EXPECT_TRUE(Files::exists(save));
    EXPECT_TRUE(Files::remove(save).ok);
    EXPECT_FALSE(Files::exists(save));
    const FileResult again = Files::remove(save);
    EXPECT_FALSE(again.ok);
    EXPECT_NE(again.error.find("save.json"), std::string::npos);
}

TEST_F(FilesTest, AtomicReplaceCreatesAndReplacesLeavingNoTemporary) {
    ASSERT_TRUE(Files::atomicReplace(save, "first").ok);
    EXPECT_EQ(Files::readText(save), "first");
    ASSERT_TRUE(Files::atomicReplace(save, "second").ok);
    EXPECT_EQ(Files::readText(save), "second");
    EXPECT_EQ(TestFolder::entries(folder.path()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, AtomicReplaceInTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    const FileResult result = Files::atomicReplace("here.txt", "content");
    fs::current_path(before);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Files::readText(folder / "here.txt"), "content");
}

TEST_F(FilesTest, AtomicReplaceHandlesTheLongestFileName) {
    // The temporary's name must be cut to stay a legal name.
    const std::string longName = folder / std::string(255, 'n');
    ASSERT_TRUE(Files::writeText(longName, "old").ok);
    const FileResult result = Files::atomicReplace(longName, "new");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Files::readText(longName), "new");
    EXPECT_EQ(TestFolder::entries(folder.path()).size(), 1u);
}

TEST_F(FilesTest, AtomicReplaceSetsTheGivenModeWhateverTheUmask) {
    ScopedUmask mask(0077);
    ASSERT_TRUE(Files::atomicReplace(save, "x", 0644).ok);
    EXPECT_EQ(modeOf(save), 0644u);
}

TEST_F(FilesTest, AtomicReplaceKeepsTheOldFilesMode) {
    ASSERT_TRUE(Files::writeText(save, "old").ok);
    ASSERT_EQ(::chmod(save.c_str(), 0640), 0);
    ASSERT_TRUE(Files::atomicReplace(save, "new").ok);
    EXPECT_EQ(modeOf(save), 0640u);
}

TEST_F(FilesTest, FailureWhenTheParentIsAFile) {
    ASSERT_TRUE(Files::writeText(folder / "plain", "not a folder").ok);
    const FileResult result = Files::atomicReplace(folder / "plain/save.json", "new");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("plain/save.json"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("Not a directory"), std::string::npos) << result.error;
    EXPECT_EQ(Files::readText(folder / "plain"), "not a folder");
}

TEST_F(FilesTest, FailedRenameLeavesTheTargetAndRemovesTheTemporary) {
    // A folder with something in it cannot be renamed over, even by root.
    fs::create_directory(save);
    ASSERT_TRUE(Files::writeText(save + "/inside", "kept").ok);
    const FileResult result = Files::atomicReplace(save, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("rename"), std::string::npos) << result.error;
    EXPECT_EQ(Files::readText(save + "/inside"), "kept");
    EXPECT_EQ(TestFolder::entries(folder.path()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, ReplacingAPathThatIsNotAFileNameFails) {
    EXPECT_FALSE(Files::atomicReplace(folder.path() + "/", "x").ok);
    EXPECT_FALSE(Files::atomicReplace(folder / "..", "x").ok);
}

class AtomicReplaceFailureTest : public FilesTest, public ::testing::WithParamInterface<Files::Step> {};

TEST_P(AtomicReplaceFailureTest, FailureBeforeTheRenameKeepsTheOldFile) {
    ASSERT_TRUE(Files::writeText(save, "last good save").ok);
    const Files::Step failing = GetParam();
    int calls = 0;
    Files::setFailureHook([&](Files::Step step, const std::string&) {
        ++calls;
        return step == failing;
    });
    const FileResult result = Files::atomicReplace(save, "half-written save");
    EXPECT_GT(calls, 0);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(save), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("Input/output error"), std::string::npos) << result.error;
    EXPECT_EQ(Files::readText(save), "last good save");
    EXPECT_EQ(TestFolder::entries(folder.path()), std::vector<std::string>{"save.json"})
        << "the temporary must be removed";
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicReplaceFailureTest,
                         ::testing::Values(Files::Step::CreateTemporary, Files::Step::Write,
                                           Files::Step::Sync, Files::Step::Close, Files::Step::Rename),
                         [](const auto& info) {
                             std::string name = Files::stepName(info.param);
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(FilesTest, FailedFolderSyncIsReportedThoughTheNewFileIsInPlace) {
    ASSERT_TRUE(Files::writeText(save, "old").ok);
    Files::setFailureHook(
        [](Files::Step step, const std::string&) { return step == Files::Step::SyncFolder; });
    const FileResult result = Files::atomicReplace(save, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("sync its folder"), std::string::npos) << result.error;
    EXPECT_EQ(Files::readText(save), "new");
    EXPECT_EQ(TestFolder::entries(folder.path()), std::vector<std::string>{"save.json"});
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Only the leftovers of writes whose process is gone are removed, and only names of that pattern.
TEST(FilesTemporaries, StaleTemporariesOfDeadWritersAreRemoved) {
    TestFolder folder;
    // A PID far above any the kernel hands out is a writer that is gone.
    const std::string dead = ".PlayerData.txt.tmp-99999999-3";
    const std::string live = ".PlayerData.txt.tmp-" + std::to_string(::getpid()) + "-0";
    const std::vector<std::string> kept = {"PlayerData.txt", live, ".PlayerData.txt.tmp-x-1", ".tmp-99999999-1",
                                           "notes.tmp-99999999-1", ".PlayerData.txt.tmp-99999999-"};
    for (const auto& name : kept)
        ASSERT_TRUE(Files::writeText(folder / name, "x")) << name;
    ASSERT_TRUE(Files::writeText(folder / dead, "half a save"));

    EXPECT_EQ(Files::removeStaleTemporaries(folder.path()), std::vector<std::string>{dead});
    EXPECT_FALSE(Files::exists(folder / dead));
    for (const auto& name : kept)
        EXPECT_TRUE(Files::exists(folder / name)) << name;
    // A missing folder is nothing to clean.
    EXPECT_TRUE(Files::removeStaleTemporaries(folder / "none").empty());
}

} // namespace
} // namespace engine
