/*
 * Checks the static logger by writing real files in a temporary folder and reading them back. The
 * logger's state outlives a test, so the fixture sets both levels and empties the pending lines
 * first, then closes the file and restores the levels afterwards. The cases cover line format,
 * rotation by size, a path that cannot be opened, and several threads writing at once.
 */
#include "base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <thread>

#include "base/Files.h"

namespace vantrel {
namespace {

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array.
        char pattern[] = "/tmp/vantrel-log-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
        Log::SetLevel(Log::Level::Info);
        Log::SetConsoleLevel(Log::Level::Error);
        Log::TakeNewLines();
    }
    void TearDown() override {
        Log::CloseFile();
        Log::SetLevel(Log::Level::Info);
        Log::SetConsoleLevel(Log::Level::Info);
        std::filesystem::remove_all(folder);
    }
    std::string folder;
};

TEST_F(LogTest, FileGetsTimestampedLinesAndRotates) {
    std::string path = folder + "/game.log";
    ASSERT_TRUE(Log::OpenFile(path, 1000));
    Log::Info("started {}", 1);
    Log::Debug("hidden");
    // The file is still open here, so the line must have reached it by the time Info returns.
    std::string text = *Files::ReadFile(path);
    EXPECT_TRUE(
        std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[info\] started 1\n)")))
        << text;
    // Each line takes 43 bytes, about 4300 in all against a limit of 1000, so the file rotates
    // several times.
    for (int i = 0; i < 100; ++i) Log::Warning("line {:03}", i);
    std::string current = *Files::ReadFile(path), older = *Files::ReadFile(path + ".1");
    EXPECT_LE(current.size(), 1000u);
    EXPECT_LE(older.size(), 1000u);
    EXPECT_NE(std::string::npos, current.find("[warning] line 099"));
    EXPECT_NE(std::string::npos, older.find("[warning] line"));
    EXPECT_EQ(std::string::npos, current.find("line 000"));
    std::vector<std::string> lines = Log::TakeNewLines();
    // One "started" line plus 100 warnings; the Debug line is below the level and rotation loses
    // none.
    ASSERT_EQ(101u, lines.size());
    EXPECT_EQ("[warning] line 099", lines.back());
    EXPECT_TRUE(Log::TakeNewLines().empty());
}

TEST_F(LogTest, UnwritableFileReportsOnceAndTheGameGoesOn) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Log::OpenFile(folder + "/missing/game.log"));
    Log::Error("still logged");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("missing/game.log"));
    EXPECT_NE(std::string::npos, err.find("[error] still logged"));
    // One newline for the failed open and one for the error itself.
    EXPECT_EQ(2, std::count(err.begin(), err.end(), '\n')) << err;
    EXPECT_EQ("[error] still logged", Log::LastLines(1).at(0));
}

TEST_F(LogTest, ThreadsWriteWholeLines) {
    std::string path = folder + "/game.log";
    // Large enough that no rotation takes lines out of the count.
    ASSERT_TRUE(Log::OpenFile(path, 1 << 20));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log::Info("thread {} line {}", t, i);
        });
    }
    for (std::thread& t : threads) t.join();
    std::string text = *Files::ReadFile(path);
    EXPECT_EQ(800, std::count(text.begin(), text.end(), '\n'));
    std::regex line(R"(\S+ \S+ \[info\] thread \d line \d+)");
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        ASSERT_TRUE(std::regex_match(text.substr(start, end - start), line))
            << text.substr(start, end - start);
    }
}

}  // namespace
}  // namespace vantrel
