#include <filesystem>
#include <fstream>

#include "base/Files.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GooglePlayProcess.h"
#include "game/core/LocalGameProcess.h"
#include "game/core/SaveController.h"
#include "game/core/ThreadHelper.h"
#include "game/core/Virtual.h"
#include "platform/phone/GameServices.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

/// The phone account's provider over the desktop stand-ins, in a fresh data folder.
class PhoneAccount : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        folder_ =
            fs::temp_directory_path() / ("vantrel-phone-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        oldFolder_ = Application::DataFolder();
        Application::SetDataFolder(folder_.string(), true);
        // Statics outlive a test. They are cleared before the components are added, because
        // clearing them afterwards would drop any instance those components had set.
        Reset();
        SceneObject::Create("Dispatch").AddComponent<ThreadHelper>();
        phone_ = &SceneObject::Create("Phone").AddComponent<GooglePlayProcess>();
    }
    void TearDown() override {
        // The scene is cleared while the data folder still stands, and the folder is deleted only
        // after Application points back to the old one.
        Runtime::Get().Reset();
        Reset();
        Application::SetDataFolder(oldFolder_, true);
        fs::remove_all(folder_);
        SceneTest::TearDown();
    }
    static void Reset() {
        GooglePlayProcess::ResetState();
        GooglePlayProcess::instance.Reset();
        LocalGameProcess::ResetState();
        LocalGameProcess::instance.Reset();
        AccountProcess::currentInstance.Reset();
        ThreadHelper::InvokeList().Clear();
        phone::GameAccount::Get().Reset();
        phone::CloudSave::Get().Reset();
    }
    // Starts the load inside the sign-in callback, so it runs only once the account is signed in.
    // A failed ASSERT leaves just the lambda: the load then never starts, and the check on
    // answered fails here.
    std::pair<bool, bool> SignInAndLoad() {
        std::pair<bool, bool> loaded{false, false};
        bool answered = false;
        phone_->Connect([&](bool ok) {
            ASSERT_TRUE(ok);
            phone_->StartLoadSavedData([&](bool reached, bool done) {
                loaded = {reached, done};
                answered = true;
            });
        });
        // At most five steps, so a lost answer fails the test instead of hanging it.
        for (int i = 0; i < 5 && !answered; ++i) Step();
        EXPECT_TRUE(answered);
        return loaded;
    }
    std::pair<bool, bool> Save(std::vector<uint8_t> bytes) {
        std::pair<bool, bool> saved{false, false};
        bool answered = false;
        phone_->SetSavedData("SaveController", std::move(bytes));
        phone_->StartSaveSavedData([&](bool reached, bool done) {
            saved = {reached, done};
            answered = true;
        });
        for (int i = 0; i < 5 && !answered; ++i) Step();
        EXPECT_TRUE(answered);
        return saved;
    }
    std::optional<std::string> CloudFile() const {
        return Files::ReadFile(phone::CloudSave::Get().PathOf("SavedGame"));
    }
    fs::path folder_;
    std::string oldFolder_;
    GooglePlayProcess* phone_ = nullptr;
};

TEST_F(PhoneAccount, ANeverWrittenSavedGameGivesANewProfileWithTheAccountsNameKeptApartFromTheGuests) {
    // A saved game that was never written counts as a successful load.
    EXPECT_EQ(SignInAndLoad(), std::make_pair(true, true));
    EXPECT_EQ(AccountProcess::Current(), phone_);
    SceneObject& menu = SceneObject::Create("Menu");
    SaveController& save = menu.AddComponent<SaveController>();
    menu.AddComponent<Virtual>().Save = &save;
    EXPECT_EQ(Virtual::GetMyName(), "Local Player");
    EXPECT_EQ(phone_->AvatarURL(), phone::GameAccount::Get().ImageUrl());
    // The test asks for no save itself; within these steps SaveController has to send the new
    // profile to the cloud.
    Step(3);
    ASSERT_TRUE(CloudFile());
    EXPECT_NE(CloudFile()->find("SaveController"), std::string::npos);
    EXPECT_FALSE(Files::Exists((folder_ / "Saves").string()));
    EXPECT_EQ(phone::CloudSave::Get().lastDescription.rfind("Saved game at ", 0), 0u);
}

TEST_F(PhoneAccount, AfterARefusedLoadNothingIsWrittenOverTheCloudProfile) {
    fs::create_directories(folder_ / "Cloud");
    std::ofstream(folder_ / "Cloud" / "SavedGame") << "{\"SavedData\":[]}";
    // Refuses one stage at a time. A refused open gives {false, false}; a refused read gives
    // {true, false}, as the saved game was reached by then.
    for (auto refusal : {&phone::CloudSave::openAnswer, &phone::CloudSave::readAnswer}) {
        phone::CloudSave::Get().Reset();
        phone::CloudSave::Get().*refusal = phone::Answer::Refuse;
        const auto loaded = SignInAndLoad();
        EXPECT_FALSE(loaded.second);
        EXPECT_EQ(loaded.first, refusal == &phone::CloudSave::readAnswer);
        phone::CloudSave::Get().Reset();
        EXPECT_EQ(Save({'{', '}'}), std::make_pair(false, false));
        EXPECT_EQ(CloudFile(), "{\"SavedData\":[]}");
        EXPECT_FALSE(phone_->SavedDataSaveInProgress());
    }
    EXPECT_EQ(SignInAndLoad(), std::make_pair(true, true));
    EXPECT_EQ(Save({'{', '}'}), std::make_pair(true, true));
    EXPECT_NE(CloudFile(), "{\"SavedData\":[]}");
}

TEST_F(PhoneAccount, UnreadableCloudBytesAreKeptAsideAndTheAnswerStays) {
    fs::create_directories(folder_ / "Cloud");
    std::ofstream(folder_ / "Cloud" / "SavedGame") << "garbage";
    // Damaged content still answers {true, true}. The old bytes survive in Saves.bad, and the
    // provider holds no entry for them.
    EXPECT_EQ(SignInAndLoad(), std::make_pair(true, true));
    EXPECT_EQ(Files::ReadFile((folder_ / "Saves.bad").string()), "garbage");
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(phone_->GetSavedData("SaveController", bytes));
}

TEST_F(PhoneAccount, SaveFailuresEndTheSaveAndASecondSaveIsWrittenAfterTheFirst) {
    SignInAndLoad();
    phone::CloudSave::Get().throwOnOpen = true;
    // An exception on opening must still reach the callback, as {false, false}. A refused commit
    // comes later, when the saved game has been reached, hence {true, false}.
    EXPECT_EQ(Save({'{', '}'}), std::make_pair(false, false));
    phone::CloudSave::Get().throwOnOpen = false;
    phone::CloudSave::Get().commitAnswer = phone::Answer::Refuse;
    EXPECT_EQ(Save({'{', '}'}), std::make_pair(true, false));
    phone::CloudSave::Get().commitAnswer = phone::Answer::Normal;

    phone_->SetSavedData("SaveController", {'1'});
    phone_->StartSaveSavedData(nullptr);
    // Entry '2' replaces '1' while the first save is under way. If the second request were
    // dropped, the file could end with '1'.
    phone_->SetSavedData("SaveController", {'2'});
    phone_->StartSaveSavedData(nullptr);  // while the first one runs
    Step(4);
    std::vector<uint8_t> stored;
    ASSERT_TRUE(CloudFile());
    DataContainer cloud = DataContainer::FromJson(*CloudFile());
    ASSERT_TRUE(cloud.GetData("SaveController", stored));
    EXPECT_EQ(stored, (std::vector<uint8_t>{'2'}));
}

TEST_F(PhoneAccount, ARefusedSignInAnswersFalseAndLeavesTheGuestCurrent) {
    LocalGameProcess& guest = SceneObject::Create("Guest").AddComponent<LocalGameProcess>();
    guest.Connect(nullptr);
    Step();
    ASSERT_EQ(AccountProcess::Current(), &guest);
    phone::GameAccount::Get().answer = phone::Answer::Refuse;
    std::vector<bool> answers;
    phone_->Connect([&](bool ok) { answers.push_back(ok); });
    Step(2);
    // Comparing the whole list also shows that the callback ran exactly once.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(AccountProcess::Current(), &guest);

    phone::GameAccount::Get().answer = phone::Answer::Silent;
    phone_->Connect(nullptr);
    EXPECT_TRUE(phone_->AuthInProgress());
    // 30 steps of 0.5 s make 15 s, well past the limit.
    Step(30, 0.5);
    EXPECT_FALSE(phone_->AuthInProgress());  // an answer that never comes lapses after 10 s
}

TEST_F(PhoneAccount, ScoresReachTheBoardsAndAchievementsAreUnlocked) {
    SignInAndLoad();
    phone_->keyList = {{"Innocent", "board_innocent", StringType::Leaderboard}};
    phone_->AddScoreToLeaderboard("Innocent", 3, false);
    EXPECT_EQ(phone::GameAccount::Get().Scores().at("board_innocent"), 3);
    // With true, the score is added to what the board holds: 3 + 2 = 5.
    phone_->AddScoreToLeaderboard("Innocent", 2, true);
    EXPECT_EQ(phone::GameAccount::Get().Scores().at("board_innocent"), 5);
    // A name that keyList does not map is used as the board id itself.
    phone_->AddScoreToLeaderboard("Unmapped", 4, true);
    EXPECT_EQ(phone::GameAccount::Get().Scores().at("Unmapped"), 4);
    phone_->UnlockAchievement("Golf_Out");
    EXPECT_EQ(phone::GameAccount::Get().Achievements().at("Golf_Out"), 100.0);
}

}  // namespace
}  // namespace vantrel::test
