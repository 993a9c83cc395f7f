#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Files.h"
#include "platform/phone/Analytics.h"
#include "platform/phone/GameServices.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

class GameServices : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folders.
        folder_ = fs::temp_directory_path() / ("vantrel-services-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        phone::GameAccount::SetFolder(folder_.string());
        phone::GameAccount::Get().Reset();
        phone::CloudSave::Get().Reset();
    }
    void TearDown() override {
        // The account outlives the test, so its state is dropped before the files go.
        phone::GameAccount::Get().Reset();
        fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST_F(GameServices, TheAccountKeepsItsBoardsAndAchievementsInItsOwnFiles) {
    phone::GameAccount& account = phone::GameAccount::Get();
    account.Activate();
    bool answer = false;
    account.ReportScore("wins", 3, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);  // not signed in yet
    account.Authenticate([&](bool ok) { answer = ok; });
    ASSERT_TRUE(answer);
    // The callback may be null when the caller does not need the answer.
    account.ReportScore("wins", 3, nullptr);
    account.ReportScore("wins", 2, nullptr);  // a board keeps the best
    account.ReportProgress("golf", 100.0, nullptr);

    // Drops the state in memory and activates again, so the values checked next must have come
    // from the files.
    account.Reset();
    account.Activate();
    EXPECT_EQ(account.Scores().at("wins"), 3);
    EXPECT_EQ(account.Achievements().at("golf"), 100.0);
    bool valid = true;
    // Starts at -1 and `valid` at true, so finding 0 and false proves that the callback ran.
    int64_t score = -1;
    account.LoadOwnScore("never", [&](bool v, int64_t s) {
        valid = v;
        score = s;
    });
    EXPECT_FALSE(valid);
    EXPECT_EQ(score, 0);
}

TEST_F(GameServices, TheSwitchesFileSetsTheAnswersAtActivation) {
    fs::create_directories(folder_ / "GameAccount");
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // Activate reads it. A line holds a service and an answer; extra spaces and unknown services
    // do no harm.
    std::ofstream(folder_ / "GameAccount/Switches")
        << "cloud-read refuse\ncloud-commit silent\n  account   normal \nnobody refuse\ncloud-open maybe\n";
    phone::GameAccount::Get().Activate();
    const phone::CloudSave& cloud = phone::CloudSave::Get();
    EXPECT_EQ(cloud.readAnswer, phone::Answer::Refuse);
    EXPECT_EQ(cloud.commitAnswer, phone::Answer::Silent);
    EXPECT_EQ(cloud.openAnswer, phone::Answer::Normal) << "an unknown answer changes nothing";
    EXPECT_EQ(phone::GameAccount::Get().answer, phone::Answer::Normal);
}

TEST_F(GameServices, RefusingAndSilentServicesAnswerAsTold) {
    phone::GameAccount& account = phone::GameAccount::Get();
    int answers = 0;
    account.answer = phone::Answer::Silent;
    account.Authenticate([&](bool) { ++answers; });
    EXPECT_EQ(answers, 0);
    account.answer = phone::Answer::Refuse;
    // A refusal adds 1 and a success would add 10, so a total of 1 means exactly one callback,
    // with false.
    account.Authenticate([&](bool ok) { answers += ok ? 10 : 1; });
    EXPECT_EQ(answers, 1);

    phone::CloudSave& cloud = phone::CloudSave::Get();
    std::shared_ptr<phone::CloudSave::Handle> handle;
    cloud.Open("SavedGame", [&](bool ok, auto h) {
        EXPECT_TRUE(ok);
        handle = h;
    });
    // Starts with one byte, so an empty result shows that Read delivered it.
    std::vector<uint8_t> read{1};
    cloud.Read(handle, [&](bool ok, std::vector<uint8_t> bytes) {
        EXPECT_TRUE(ok);
        read = std::move(bytes);
    });
    EXPECT_TRUE(read.empty());  // never written: zero bytes
    // A directory at the file's path exists but cannot be read as a file, whoever runs the test.
    fs::create_directories(cloud.PathOf("SavedGame"));
    bool readOk = true;
    cloud.Read(handle, [&](bool ok, std::vector<uint8_t>) { readOk = ok; });
    EXPECT_FALSE(readOk) << "a saved game that is there but cannot be read is not an empty one";
    // Clears the directory away, since Commit must write a file at that path.
    fs::remove(cloud.PathOf("SavedGame"));
    cloud.Commit(handle, 12, "Saved game at now", {'x'}, [](bool ok) { EXPECT_TRUE(ok); });
    EXPECT_EQ(Files::ReadFile(cloud.PathOf("SavedGame")), "x");
    EXPECT_NE(cloud.PathOf("SavedGame"), (folder_ / "Saves").string());
    cloud.throwOnOpen = true;
    EXPECT_THROW(cloud.Open("SavedGame", nullptr), std::runtime_error);
}

TEST(Analytics, ChannelsKeepEventsApartAndNeverThrow) {
    phone::EngineAnalytics().Clear();
    phone::MobileAnalytics().Clear();
    phone::EngineAnalytics().Event("GameOpened", {{"UTC_Time", "now"}});
    phone::MobileAnalytics().SetUserProfileId("Player 12345");
    EXPECT_EQ(phone::EngineAnalytics().Events().size(), 1u);
    // Neither the engine's event nor setting the profile id may appear as an event here.
    EXPECT_TRUE(phone::MobileAnalytics().Events().empty());
    EXPECT_EQ(phone::MobileAnalytics().UserProfileId(), "Player 12345");
    EXPECT_FALSE(phone::PlatformName().empty());
}

}  // namespace
}  // namespace vantrel::test
