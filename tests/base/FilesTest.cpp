/*
 * Runs the file helpers against a real temporary folder and provokes failures through the file
 * system itself. The main promise tested is that an atomic write either replaces the whole file or
 * leaves the old one, with no temporary file behind. The last test checks how the data folder
 * follows the environment, which it changes for the whole process and then puts back.
 */
#include "base/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace vantrel {
namespace {

// A fresh folder per test, removed afterwards.
class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's with the name it chose, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vantrel-files-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
    }
    void TearDown() override {
        // Gives the owner full rights again, without which remove_all could not empty a folder
        // that a test had locked.
        chmod(folder.c_str(), 0700);
        std::filesystem::remove_all(folder);
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    std::string folder;
};

TEST_F(FilesTest, WriteReadListRemove) {
    std::string path = Path("save.json");
    EXPECT_FALSE(Files::ReadFile(path));
    ASSERT_TRUE(Files::WriteFileAtomic(path, "first"));
    // The length 16 counts the zero byte (6 + 1 + 9); without it the string would end after
    // "second".
    ASSERT_TRUE(Files::WriteFileAtomic(path, std::string("second\0with zero", 16)));
    EXPECT_EQ(std::string("second\0with zero", 16), Files::ReadFile(path));
    ASSERT_TRUE(Files::WriteFileAtomic(Path("empty"), ""));
    // An empty file reads as an empty string, which differs from the empty optional of a missing
    // one.
    EXPECT_EQ("", Files::ReadFile(Path("empty")));
    EXPECT_EQ((std::vector<std::string>{"empty", "save.json"}), Files::ListFolder(folder));
    EXPECT_FALSE(Files::ReadFile(folder));  // a folder is not a file
    EXPECT_TRUE(Files::RemoveFile(path));
    EXPECT_FALSE(Files::Exists(path));
    // Removing a file that is already gone counts as success.
    EXPECT_TRUE(Files::RemoveFile(path));
    EXPECT_TRUE(Files::ListFolder(Path("missing")).empty());
    EXPECT_TRUE(Files::CreateFolders(Path("a/b/c")));
    EXPECT_TRUE(Files::IsWritableFolder(Path("a/b/c")));
    EXPECT_FALSE(Files::IsWritableFolder(Path("nowhere")));
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    // Renaming a file over a folder fails at the last step, after everything has been written.
    ASSERT_TRUE(Files::CreateFolders(Path("target")));
    EXPECT_FALSE(Files::WriteFileAtomic(Path("target"), "data"));
    EXPECT_EQ((std::vector<std::string>{"target"}), Files::ListFolder(folder));

    std::string path = Path("settings");
    ASSERT_TRUE(Files::WriteFileAtomic(path, "old"));
    // A file size limit stands in for a full disk.
    struct sigaction ignore {
    }, previous{};
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write call fails with an error instead.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered; the hard one stays, so the old value can be restored without
    // privileges.
    rlimit small = saved;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    // 4096 bytes exceed the limit of 1024. The result is kept and checked only after limit and
    // signal are restored, so that the checks run under normal conditions.
    bool written = Files::WriteFileAtomic(path, std::string(4096, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ("old", Files::ReadFile(path));
    EXPECT_EQ((std::vector<std::string>{"settings", "target"}), Files::ListFolder(folder));
}

TEST_F(FilesTest, UnwritableFolder) {
    // A folder below a plain file can be written by nobody, the superuser included.
    std::string plain = Path("plain");
    ASSERT_TRUE(Files::WriteFileAtomic(plain, "old"));
    EXPECT_FALSE(Files::IsWritableFolder(plain + "/data"));
    EXPECT_FALSE(Files::CreateFolders(plain + "/data"));
    EXPECT_FALSE(Files::WriteFileAtomic(plain + "/data/profile", "new"));
    EXPECT_EQ("old", Files::ReadFile(plain));
}

TEST_F(FilesTest, SetAsideNeverOverwrites) {
    std::string path = Path("save");
    ASSERT_TRUE(Files::WriteFileAtomic(path, "one"));
    // The file is moved to the first free number: the second call finds .bad-1 taken and uses
    // .bad-2.
    EXPECT_EQ(path + ".bad-1", Files::SetAside(path));
    ASSERT_TRUE(Files::WriteFileAtomic(path, "two"));
    EXPECT_EQ(path + ".bad-2", Files::SetAside(path));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_EQ("one", Files::ReadFile(path + ".bad-1"));
    EXPECT_EQ("two", Files::ReadFile(path + ".bad-2"));
    EXPECT_EQ(std::nullopt, Files::SetAside(path));
}

TEST(FilesDataFolder, FollowsXdgThenHome) {
    // Copied into strings because setenv may invalidate the pointers that getenv returned.
    std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ("/data/xdg/vantrel", Files::DataFolder());
    EXPECT_EQ("/data/xdg/vantrel/prefs.json", Files::DataPath("prefs.json"));
    // A relative XDG_DATA_HOME is ignored as if unset, and the folder below HOME is used.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ("/home/player/.local/share/vantrel", Files::DataFolder());
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ("/home/player/.local/share/vantrel", Files::DataFolder());
    xdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace vantrel
