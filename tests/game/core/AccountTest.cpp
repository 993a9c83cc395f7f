/*
 * Runs guest sign-in, profile loading and saving against real files in a temporary data folder,
 * and checks which provider counts as the current account. Data goes from the Saves file through
 * LocalGameProcess into a SaveController, and back the same way when a save runs. Order matters:
 * the tests sign in and load before they open the menu, so that the controller finds the
 * provider's data waiting. Restart wipes the state in memory but leaves the folder, so a second
 * sign-in sees what reached the disk.
 */
#include <filesystem>
#include <fstream>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/LocalGameProcess.h"
#include "game/core/LocalSaveFile.h"
#include "game/core/SaveController.h"
#include "game/core/ThreadHelper.h"
#include "game/core/Virtual.h"
#include "platform/phone/Analytics.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

/// A guest sign-in in a fresh data folder, with the main-thread dispatcher running.
class Guest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The process id and the test name keep the folder apart from those of other tests, also
        // when several run at once.
        folder_ =
            fs::temp_directory_path() / ("vantrel-guest-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get used again, so leftovers of an aborted run may be here; a first-run test
        // needs a folder without a Saves file.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Read before the next line replaces it, since TearDown has to put it back.
        oldFolder_ = Application::DataFolder();
        Application::SetDataFolder(folder_.string(), true);
        Restart();
    }
    void TearDown() override {
        // Objects go first, while the statics and the folder they use still exist. The old data
        // folder is set again before this one is deleted, so the setting does not point at a
        // deleted folder.
        Runtime::Get().Reset();
        ResetProcess();
        Application::SetDataFolder(oldFolder_, true);
        fs::remove_all(folder_);
        SceneTest::TearDown();
    }
    // Clears statics that outlive the scene's objects. Without this, the current account, queued
    // main-thread calls and analytics events of one test would show up in the next.
    static void ResetProcess() {
        LocalGameProcess::ResetState();
        LocalGameProcess::instance.Reset();
        AccountProcess::currentInstance.Reset();
        ThreadHelper::InvokeList().Clear();
        phone::EngineAnalytics().Clear();
        phone::MobileAnalytics().Clear();
    }
    /// As a new process would start: no objects, no provider state.
    void Restart() {
        // This ends the old provider and the controllers, so guest_ is set again below, and a
        // reference taken from OpenMenu must not be used after a Restart.
        Runtime::Get().Reset();
        ResetProcess();
        SceneObject::Create("Dispatch").AddComponent<ThreadHelper>();
        guest_ = &SceneObject::Create("Guest").AddComponent<LocalGameProcess>();
    }
    /// Signs in and loads the saved data, as the login screen does; gives the load's answer.
    std::pair<bool, bool> SignInAndLoad() {
        // The callbacks write to these locals by reference, so the answer has to arrive inside the
        // loop below.
        std::pair<bool, bool> loaded{false, false};
        bool answered = false;
        guest_->Connect([&](bool ok) {
            EXPECT_TRUE(ok);
            guest_->StartLoadSavedData([&](bool reached, bool done) {
                loaded = {reached, done};
                answered = true;
            });
        });
        // Five frames is the limit: a lost callback then fails the test instead of hanging it.
        for (int i = 0; i < 5 && !answered; ++i) Step();
        EXPECT_TRUE(answered);
        return loaded;
    }
    // Links the controller into Virtual by hand, because this scene is built without the template
    // that would do it.
    SaveController& OpenMenu() {
        SceneObject& menu = SceneObject::Create("Menu");
        SaveController& save = menu.AddComponent<SaveController>();
        menu.AddComponent<Virtual>().Save = &save;
        return save;
    }
    // Unpacks two layers: the file is a JSON container, and its SaveController entry holds bytes
    // that are the profile's own JSON. Reading the file and not the live object shows that a save
    // reached the disk.
    SaveData StoredProfile() const {
        const auto bytes = LocalSaveFile::Read();
        EXPECT_TRUE(bytes);
        DataContainer c = DataContainer::FromJson(std::string(bytes->begin(), bytes->end()));
        std::vector<uint8_t> entry;
        EXPECT_TRUE(c.GetData("SaveController", entry));
        return SaveData::FromJson(std::string(entry.begin(), entry.end()));
    }
    static bool Logged(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    fs::path folder_;
    std::string oldFolder_;
    LocalGameProcess* guest_ = nullptr;
};

TEST_F(Guest, FirstRunMakesAGuestProfileAndItComesBackAfterARestart) {
    EXPECT_EQ(AccountProcess::Current(), nullptr);
    // Drops earlier log lines, so the message looked for below must come from this sign-in or
    // menu.
    Log::TakeNewLines();
    EXPECT_EQ(SignInAndLoad(), std::make_pair(false, false));
    EXPECT_EQ(AccountProcess::Current(), guest_);
    SaveController& save = OpenMenu();
    EXPECT_TRUE(Logged(Log::TakeNewLines(), "Save read failed!"));
    const std::string name = Virtual::GetMyName();
    // Seven characters of prefix and five more make twelve; the number itself is random and is not
    // compared.
    EXPECT_EQ(name.size(), std::string("Player 12345").size());
    EXPECT_EQ(name.rfind("Player ", 0), 0u);
    const auto events = phone::EngineAnalytics().Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "SaveLoaded");
    EXPECT_EQ(events.back().parameters.at("PlayerName"), name);
    EXPECT_EQ(events.back().parameters.at("FriendID"), save.Data.FriendsHander.MyFriendID);
    EXPECT_EQ(phone::MobileAnalytics().Events().back().name, "SaveLoaded");

    Step(2);  // the save right after start
    ASSERT_TRUE(Files::Exists((folder_ / "Saves").string()));
    EXPECT_EQ(StoredProfile().Profile.PlayerName, name);

    // These changes are only in memory until Quit saves them, so finding them after the restart
    // proves that save.
    save.Data.Profile.SetGoldCoins(40);
    save.Data.FriendsHander.Friends.push_back(std::make_shared<SavedFriend>("42-x", "Ann", ""));
    Runtime::Get().Quit();  // closing the window saves too
    // Copied as a string because Restart destroys the controller that save refers to.
    const std::string friendId = save.Data.FriendsHander.MyFriendID;

    Restart();
    EXPECT_EQ(SignInAndLoad(), std::make_pair(true, true));
    SaveController& again = OpenMenu();
    EXPECT_EQ(Virtual::GetMyName(), name);
    EXPECT_EQ(again.Data.Profile.GoldCoins(), 40);
    EXPECT_EQ(again.Data.FriendsHander.MyFriendID, friendId);
    ASSERT_EQ(again.Data.FriendsHander.Friends.size(), 1u);
}

TEST_F(Guest, AnOlderBinarySaveLoadsAndIsRewrittenAsJson) {
    fs::copy_file(std::string(VANTREL_GAME_FIXTURES) + "/core/fixtures/binary-form-save.bin",
                  folder_ / "Saves");
    EXPECT_EQ(SignInAndLoad(), std::make_pair(true, true));
    SaveController& save = OpenMenu();
    EXPECT_EQ(save.Data.Profile.PlayerName, "Old Profile");
    EXPECT_EQ(save.Data.Profile.Level(), 7);
    Step(2);
    // The first byte tells the forms apart: a JSON container opens with a brace.
    EXPECT_EQ(Files::ReadFile((folder_ / "Saves").string())->front(), '{');
    EXPECT_EQ(StoredProfile().Profile.PlayerName, "Old Profile");
}

TEST_F(Guest, UnreadableSavesAreKeptAsideNeverOverEarlierCopies) {
    const std::string garbage = "\x01not a save";
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // sign-in reads them.
    std::ofstream(folder_ / "Saves") << garbage;
    EXPECT_EQ(SignInAndLoad(), std::make_pair(true, true));  // the answer stays as it was
    OpenMenu();
    Step(2);
    EXPECT_EQ(Files::ReadFile((folder_ / "Saves.bad").string()), garbage);

    // A container whose profile entry cannot be read is kept aside too, beside the earlier copy.
    DataContainer c;
    // The container itself parses; only the entry inside it is broken JSON, which takes a
    // different path from the garbage file above.
    c.UpdateData("SaveController", {'{', 'x'});
    std::ofstream(folder_ / "Saves", std::ios::trunc) << c.ToJson();
    Restart();
    EXPECT_EQ(SignInAndLoad(), std::make_pair(true, true));
    OpenMenu();
    EXPECT_EQ(Files::ReadFile((folder_ / "Saves.bad").string()), garbage);
    // The second copy gets the suffix -2 and holds just the two bytes of the entry, not the whole
    // container.
    EXPECT_EQ(Files::ReadFile((folder_ / "Saves.bad-2").string()), "{x");
}

TEST_F(Guest, ASaveFileThatCannotBeReadIsMovedAsideBeforeANewProfileIsSaved) {
    fs::create_directories(folder_ / "Saves" / "old");  // there, but no file can be read from it
    // Gives the same answer as a missing file, although something named Saves was there.
    EXPECT_EQ(SignInAndLoad(), std::make_pair(false, false));
    EXPECT_TRUE(fs::is_directory(folder_ / "Saves.bad" / "old"));
    OpenMenu();
    Step(2);
    EXPECT_TRUE(fs::is_regular_file(folder_ / "Saves")) << "the new profile is saved beside it";
    EXPECT_TRUE(fs::is_directory(folder_ / "Saves.bad" / "old"));
}

TEST_F(Guest, ASaveAskedForWhileOneRunsIsWrittenWhenItEnds) {
    SignInAndLoad();
    SaveController& save = OpenMenu();
    Step(2);
    save.Data.Profile.SetSilverCoins(7);
    save.SaveAll();  // within 0.1 s of the first save
    // The second request has not touched the file yet: it still holds the first save's zero coins.
    EXPECT_EQ(StoredProfile().Profile.SilverCoins(), 0);
    Step(30);
    EXPECT_EQ(StoredProfile().Profile.SilverCoins(), 7);
    EXPECT_FALSE(guest_->SavedDataSaveInProgress());
}

TEST_F(Guest, AFailedWriteClearsTheFlagAndSaysSo) {
    SignInAndLoad();
    // The folder has a child, so it is not empty and cannot simply be replaced by the file.
    fs::create_directories(folder_ / "Saves" / "in-the-way");  // a folder where the file belongs
    // Starts as true, true so that a callback that never ran cannot pass for the expected false,
    // false.
    std::pair<bool, bool> answer{true, true};
    guest_->SetSavedData("SaveController", {'{', '}'});
    guest_->StartSaveSavedData([&](bool reached, bool done) { answer = {reached, done}; });
    EXPECT_EQ(answer, std::make_pair(false, false));
    EXPECT_FALSE(guest_->SavedDataSaveInProgress());
}

TEST_F(Guest, OnlyTheLiveControllerLoadsAndSaves) {
    SignInAndLoad();
    SaveController& live = OpenMenu();
    live.Data.Profile.PlayerName = "Live";
    // Puts "Live" on disk first; if the later controller wrote its own profile, the name would
    // change.
    Step(2);
    SaveController& later = SceneObject::Create("Later").AddComponent<SaveController>();
    EXPECT_FALSE(later.Loaded());
    later.SaveAll();
    Step(12);
    EXPECT_EQ(StoredProfile().Profile.PlayerName, "Live");
}

/// A provider that can be refused, for the rule on who becomes current.
class Refusing : public AccountProcess {
public:
    static void Describe(Type<Refusing>& type) { type.Base<AccountProcess>(); }
    // Sets the callback before finishing, because finishing is what calls it. Both outcomes land
    // in answers, in order.
    void Finish(bool success) {
        state.ConnectCallback = [this](bool ok) { answers.push_back(ok); };
        FinishConnection(state, this, success);
    }
    ProviderState state;
    std::vector<bool> answers;
};

TEST_F(Guest, SignOutClearsTheCurrentAccountUnlessASignInCameInBetween) {
    SignInAndLoad();
    // The first callback adds 1 and the second would add 100, so a total of 1 shows that the first
    // ran once and the second not at all.
    int signedOut = 0;
    guest_->Disconnect([&](bool ok) { signedOut += ok; });
    guest_->Disconnect([&](bool) { signedOut += 100; });  // ignored during the wait
    EXPECT_TRUE(guest_->DisconnectInProgress());
    // Sixty steps of 0.05 s give three seconds, enough for the sign-out's wait to end.
    Step(60, 0.05);
    EXPECT_EQ(signedOut, 1);
    EXPECT_FALSE(guest_->Connected());
    EXPECT_EQ(AccountProcess::Current(), nullptr);

    SignInAndLoad();
    guest_->Disconnect(nullptr);
    Step(10, 0.05);
    // Another account signs in while the guest's sign-out waits: it stays current afterwards.
    Refusing& other = SceneObject::Create("Other").AddComponent<Refusing>();
    // Half a second into the wait this provider becomes current; when the guest's sign-out ends,
    // it must not clear an account that is no longer its own.
    other.Finish(true);
    Step(60, 0.05);
    EXPECT_EQ(AccountProcess::Current(), &other);
}

TEST_F(Guest, ARefusedSignInLeavesTheProviderInUse) {
    SignInAndLoad();
    Refusing& other = SceneObject::Create("Other").AddComponent<Refusing>();
    other.Finish(false);
    EXPECT_EQ(AccountProcess::Current(), guest_);
    other.Finish(true);
    EXPECT_EQ(AccountProcess::Current(), &other);
    EXPECT_EQ(other.answers, (std::vector<bool>{false, true}));
}

TEST_F(Guest, ConnectingTwiceAnswersOnceAndNamesAreDrawnAnew) {
    int answers = 0;
    guest_->Connect([&](bool) { ++answers; });
    Step();
    guest_->Connect([&](bool) { ++answers; });
    Step(3);
    EXPECT_EQ(answers, 1);
    // Each call draws a new name. Joining three per side makes a chance match far less likely than
    // comparing single names.
    EXPECT_NE(guest_->PlayerName() + guest_->PlayerName() + guest_->PlayerName(),
              guest_->PlayerName() + guest_->PlayerName() + guest_->PlayerName());
}

}  // namespace
}  // namespace vantrel::test
