/*
 * Checks where documents, temporary files and resources are kept, and which names may be joined to
 * those folders. For the first two, a data folder set by the program wins, then an absolute XDG
 * variable, then the default below HOME. The folders come back with a trailing slash, and asking
 * for the documents or temporary folder creates it. pathFor joins a name to its base folder, or
 * returns an empty string with a warning. The overrides are static state, so the fixture clears
 * them before and after each test.
 */
#include "engine/system/Paths.h"
#include "engine/system/Console.h"
#include "engine/system/Files.h"

#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine {
namespace {

using testsupport::ScopedEnv;
using testsupport::TestFolder;
namespace fs = std::filesystem;

// A private home, no XDG variables and no overrides, so every case starts from the defaults.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty string removes the override; it does not name the current folder.
        Paths::setDataDir("");
        Paths::setResourceDir("");
    }
    void TearDown() override {
        Paths::setDataDir("");
        Paths::setResourceDir("");
    }

    // Declared before homeEnv, whose initialiser needs its path.
    TestFolder home;
    ScopedEnv homeEnv{"HOME", home.path()};
    ScopedEnv dataEnv{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv cacheEnv{"XDG_CACHE_HOME", std::nullopt};
};

TEST_F(PathsTest, DefaultsAreBelowHomeAndCreatedOnFirstUse) {
    const std::string documents = home.path() + "/.local/share/brannock-heroes/";
    const std::string temporary = home.path() + "/.cache/brannock-heroes/";
    EXPECT_FALSE(fs::exists(documents));
    EXPECT_EQ(Paths::documentsDir(), documents);
    EXPECT_TRUE(fs::is_directory(documents));
    // Still absent after documentsDir, so each call creates its own folder and not the other.
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(Paths::temporaryDir(), temporary);
    EXPECT_TRUE(fs::is_directory(temporary));
}

TEST_F(PathsTest, XdgVariablesChooseTheFolders) {
    TestFolder xdg;
    ScopedEnv data("XDG_DATA_HOME", xdg / "data");
    ScopedEnv cache("XDG_CACHE_HOME", xdg / "cache");
    EXPECT_EQ(Paths::documentsDir(), xdg / "data/brannock-heroes/");
    EXPECT_EQ(Paths::temporaryDir(), xdg / "cache/brannock-heroes/");
    // Neither "data" nor its subfolder existed before, so missing parents are created as well.
    EXPECT_TRUE(fs::is_directory(xdg / "data/brannock-heroes"));
}

// The XDG rules treat an empty variable as unset and a relative path as invalid, so both fall back
// to the default below HOME.
TEST_F(PathsTest, EmptyOrRelativeXdgVariablesAreIgnored) {
    ScopedEnv data("XDG_DATA_HOME", "");
    ScopedEnv cache("XDG_CACHE_HOME", "relative/cache");
    EXPECT_EQ(Paths::documentsDir(), home.path() + "/.local/share/brannock-heroes/");
    EXPECT_EQ(Paths::temporaryDir(), home.path() + "/.cache/brannock-heroes/");
}

TEST_F(PathsTest, DataDirOverridesBothFolders) {
    TestFolder xdg;
    ScopedEnv data("XDG_DATA_HOME", xdg / "data");
    TestFolder dataDir;
    Paths::setDataDir(dataDir / "game");
    EXPECT_EQ(Paths::documentsDir(), dataDir / "game/");
    // With a data folder set, temporary files move inside it instead of going to a cache folder.
    EXPECT_EQ(Paths::temporaryDir(), dataDir / "game/tmp/");
    EXPECT_TRUE(fs::is_directory(dataDir / "game/tmp"));
    // The folder that lost is not created either, so the choice must be made before anything
    // touches the disk.
    EXPECT_FALSE(fs::exists(xdg / "data/brannock-heroes"));

    Paths::setDataDir("");
    // The environment counts again once the override is gone, so an earlier answer must not be
    // kept.
    EXPECT_EQ(Paths::documentsDir(), xdg / "data/brannock-heroes/");
}

TEST_F(PathsTest, RelativeDataDirIsFixedWhenSet) {
    TestFolder work;
    const fs::path before = fs::current_path();
    fs::current_path(work.path());
    Paths::setDataDir("saves");
    // Going back before the question is asked makes the difference visible: a path resolved late
    // would be "saves" below the old folder, not below work. The working folder belongs to the
    // whole process, so it has to be restored for later tests anyway.
    fs::current_path(before);
    EXPECT_EQ(Paths::documentsDir(), fs::path(work / "saves/").lexically_normal().string());
}

TEST_F(PathsTest, ResourceFolderIsBesideTheExecutableUnlessSet) {
    // On Linux this link leads to the running program; parent_path drops the file name and the
    // slash, so the slash is added again.
    const std::string exeDir = fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(Paths::executableDir(), exeDir);
    EXPECT_EQ(Paths::resourceDir(), exeDir + "resources/");
    TestFolder resources;
    Paths::setResourceDir(resources.path());
    EXPECT_EQ(Paths::resourceDir(), resources.path() + "/");
    // Joining does not need the file to exist; none was written here.
    EXPECT_EQ(Paths::pathFor("UI/Back_Button.png", Paths::Base::Resource), resources / "UI/Back_Button.png");
}

struct NameCase {
    const char* name;
    bool safe;
};

// PathsTest already derives from Test, so this adds just the parameter interface; TestWithParam
// would bring in a second Test base.
class PathNameTest : public PathsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PathNameTest, NamesThatStayInTheFolderAreJoinedOthersRefused) {
    const NameCase& c = GetParam();
    TestFolder dataDir;
    Paths::setDataDir(dataDir.path());
    ConsoleCapture console;
    const std::string path = Paths::pathFor(c.name, Paths::Base::Documents);
    EXPECT_EQ(Paths::isSafeName(c.name), c.safe);
    if (c.safe) {
        // An accepted name is appended unchanged: "./options.json" keeps its "./", and an empty
        // name gives the folder with its slash.
        EXPECT_EQ(path, dataDir.path() + "/" + c.name);
        EXPECT_TRUE(console.lines().empty());
    } else {
        EXPECT_EQ(path, "");
        EXPECT_TRUE(console.contains("WARNING")) << "a refused name is reported";
    }
}

// A name is refused when it is absolute or when a part between slashes is exactly "..". So
// "..hidden" and "..." pass, while "a/b/../c" is refused although it would end up inside the
// folder: the text is judged, not the place it leads to.
INSTANTIATE_TEST_SUITE_P(
    Names, PathNameTest,
    ::testing::Values(NameCase{"save.json", true}, NameCase{"Hero's Journal 2.txt", true},
                      NameCase{"Save.JSON", true}, NameCase{"slots/slot 1.json", true},
                      NameCase{"..hidden", true}, NameCase{"name..", true}, NameCase{"...", true},
                      NameCase{"./options.json", true}, NameCase{"", true}, NameCase{"/etc/passwd", false},
                      NameCase{"..", false}, NameCase{"../outside.json", false}, NameCase{"a/../../x", false},
                      NameCase{"slots/..", false}, NameCase{"a/b/../c", false}));

TEST_F(PathsTest, EmbeddedNulIsRefused) {
    ConsoleCapture console;
    // The length is given because a string built from the bare literal would stop at the NUL: 9
    // characters, the NUL and 5 more make 15.
    EXPECT_EQ(Paths::pathFor(std::string("save.json\0/../x", 15), Paths::Base::Documents), "");
}

TEST_F(PathsTest, NamesAreCaseSensitive) {
    TestFolder dataDir;
    Paths::setDataDir(dataDir.path());
    ASSERT_TRUE(Files::writeText(Paths::pathFor("Save.json", Paths::Base::Documents), "upper").ok);
    // Written before either file is read, so if the two names met in one file, the first read
    // below would find "lower".
    ASSERT_TRUE(Files::writeText(Paths::pathFor("save.json", Paths::Base::Documents), "lower").ok);
    EXPECT_EQ(Files::readText(Paths::pathFor("Save.json", Paths::Base::Documents)), "upper");
    EXPECT_EQ(Files::readText(Paths::pathFor("save.json", Paths::Base::Documents)), "lower");
}

} // namespace
} // namespace engine
