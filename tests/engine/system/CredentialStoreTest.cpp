#include "engine/system/CredentialStore.h"
#include "engine/system/Console.h"
#include "engine/system/FileCredentialStore.h"
#include "engine/system/Files.h"
#include "engine/system/MemoryCredentialStore.h"
#include "engine/system/Paths.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace engine {
namespace {

using testsupport::TestFolder;

mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class FileCredentialStoreTest : public ::testing::Test {
protected:
    TestFolder folder;
    std::string file = folder / "credentials.json";
    FileCredentialStore store{file};
};

TEST_F(FileCredentialStoreTest, SecretsRoundTripThroughTheFile) {
    EXPECT_EQ(store.get("session"), std::nullopt);
    ASSERT_TRUE(store.set("session", "token \"with\" quotes\nand a line"));
    ASSERT_TRUE(store.set("device", "abc"));
    EXPECT_EQ(store.get("session"), "token \"with\" quotes\nand a line");

    FileCredentialStore other(file);
    EXPECT_EQ(other.get("device"), "abc") << "a second store on the file sees the same secrets";
    ASSERT_TRUE(other.erase("device"));
    EXPECT_EQ(store.get("device"), std::nullopt);
    EXPECT_EQ(store.get("session"), "token \"with\" quotes\nand a line");
}

TEST_F(FileCredentialStoreTest, FileIsReadableByTheUserAloneWhateverTheUmask) {
    const mode_t old = ::umask(0);
    const bool stored = store.set("session", "s1");
    const mode_t afterCreate = modeOf(file);
    const bool replaced = store.set("session", "s2");
    ::umask(old);
    ASSERT_TRUE(stored);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(afterCreate, 0600u);
    EXPECT_EQ(modeOf(file), 0600u) << "a replaced file keeps 0600";
}

TEST_F(FileCredentialStoreTest, LoosenedModeIsClosedAgainWithAWarning) {
    ASSERT_TRUE(store.set("session", "s"));
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ConsoleCapture console;
    EXPECT_EQ(store.get("session"), "s");
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_TRUE(console.contains("readable by others"));
}

TEST_F(FileCredentialStoreTest, CorruptFileHoldsNoSecrets) {
    for (const char* text : {"{\"session\": \"abc", "[\"session\", \"abc\"]", "", "\x01\x02 binary"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Files::writeText(file, text).ok);
        ConsoleCapture console;
        EXPECT_EQ(store.get("session"), std::nullopt);
        EXPECT_TRUE(console.contains("corrupt"));
    }
    // A new secret replaces the corrupt file with a good one.
    ConsoleCapture console;
    ASSERT_TRUE(store.set("session", "fresh"));
    EXPECT_EQ(FileCredentialStore(file).get("session"), "fresh");
}

TEST_F(FileCredentialStoreTest, EntriesThatAreNotTextAreSkipped) {
    ASSERT_TRUE(Files::writeText(file, R"({"session": 12, "device": "abc"})").ok);
    ConsoleCapture console;
    EXPECT_EQ(store.get("session"), std::nullopt);
    EXPECT_EQ(store.get("device"), "abc");
    EXPECT_TRUE(console.contains("\"session\" is not text"));
}

TEST_F(FileCredentialStoreTest, ErasingWhatIsNotThereSucceedsWithoutCreatingTheFile) {
    EXPECT_TRUE(store.erase("session"));
    EXPECT_FALSE(Files::exists(file));
}

TEST_F(FileCredentialStoreTest, FailedWriteIsReported) {
    ASSERT_TRUE(Files::writeText(folder / "plain", "a file, not a folder").ok);
    FileCredentialStore broken(folder / "plain/credentials.json");
    ConsoleCapture console;
    EXPECT_FALSE(broken.set("session", "s"));
    EXPECT_TRUE(console.contains("cannot store the credentials"));
}

TEST(DefaultCredentialStore, LivesInTheDocumentsFolderApartFromTheOptions) {
    TestFolder dataDir;
    Paths::setDataDir(dataDir.path());
    FileCredentialStore store;
    EXPECT_EQ(store.path(), dataDir / "credentials.json");
    ASSERT_TRUE(store.set("session", "s"));
    EXPECT_EQ(TestFolder::entries(dataDir.path()), std::vector<std::string>{"credentials.json"});
    Paths::setDataDir("");
}

TEST(MemoryCredentialStore, GetSetErase) {
    MemoryCredentialStore store;
    EXPECT_EQ(store.get("session"), std::nullopt);
    EXPECT_TRUE(store.set("session", "a"));
    EXPECT_TRUE(store.set("session", "b"));
    EXPECT_EQ(store.get("session"), "b");
    EXPECT_TRUE(store.erase("session"));
    EXPECT_TRUE(store.erase("session"));
    EXPECT_EQ(store.get("session"), std::nullopt);
}

TEST(CredentialStoreInstance, CanBeReplacedByAMemoryStore) {
    auto previous = CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    CredentialStore::instance().set("session", "in memory");
    EXPECT_NE(dynamic_cast<MemoryCredentialStore*>(&CredentialStore::instance()), nullptr);
    EXPECT_EQ(CredentialStore::instance().get("session"), "in memory");
    CredentialStore::setInstance(std::move(previous));
}

} // namespace
} // namespace engine
