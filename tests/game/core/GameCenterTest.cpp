/*
 * Takes the iPhone account provider through sign-in, authentication answers, photo loading and
 * saving, with a phone service object whose answers the tests set or raise themselves. A callback
 * given to Connect waits until an answer arrives; the answer is queued and delivered on the main
 * thread during Step(), so the scene needs a dispatcher beside the provider. Flags change at once,
 * while callbacks come a step later. Most results are read back from log lines. Provider,
 * dispatcher and phone service keep process-wide state, which the fixture resets before and after
 * a test.
 */
#include <unistd.h>

#include <filesystem>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCenterProcess.h"
#include "game/core/LocalSaveFile.h"
#include "game/core/ThreadHelper.h"
#include "platform/phone/GameCenter.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

/// The iPhone provider on its own object, with the main-thread dispatcher running.
class IPhoneAccount : public SceneTest {
protected:
    // The static state is reset before the provider is created, so it starts without a session,
    // callback or photo from an earlier test.
    void SetUp() override {
        SceneTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's save
        // folder.
        folder_ = fs::temp_directory_path() / ("vantrel-iphone-" + std::to_string(::getpid()));
        // An earlier process may have had the same id and left a save behind.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        oldFolder_ = Application::DataFolder();
        Application::SetDataFolder(folder_.string(), true);
        Reset();
        // Without this component nothing would drain the queue, and no sign-in answer would reach
        // its callback.
        SceneObject::Create("Dispatch").AddComponent<ThreadHelper>();
        provider_ = &SceneObject::Create("IPhone").AddComponent<GameCenterProcess>();
        Log::TakeNewLines();
    }
    // The scene goes first, while the data folder still exists for components being destroyed. The
    // old folder is set again before the temporary one is deleted.
    void TearDown() override {
        Runtime::Get().Reset();
        Reset();
        Application::SetDataFolder(oldFolder_, true);
        fs::remove_all(folder_);
        SceneTest::TearDown();
    }
    // Drops the references to the provider along with queued closures, which may point to a
    // destroyed component or to locals of a finished test.
    static void Reset() {
        GameCenterProcess::ResetState();
        GameCenterProcess::instance.Reset();
        AccountProcess::currentInstance.Reset();
        ThreadHelper::InvokeList().Clear();
        phone::GameCenter::Get().Reset();
    }
    // Taking the lines also empties the log, so a call returns just what was written since the
    // previous one. Check several texts against one result instead of calling it again.
    static std::vector<std::string> Lines() {
        auto lines = Log::TakeNewLines();
        return lines;
    }
    // Looks for a part of a line, so anything the log puts around the message does not matter.
    static bool Logged(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    fs::path folder_;
    std::string oldFolder_;
    // Belongs to the scene, so it must not be used once TearDown has reset the runtime.
    GameCenterProcess* provider_ = nullptr;
};

TEST_F(IPhoneAccount, SignInAnswersTheLastCallbackOnceAfterASecondAndSignOutKeepsItConnected) {
    std::vector<std::string> answers;
    provider_->Connect([&](bool ok) { answers.push_back("first " + std::to_string(ok)); });
    Step(30);
    EXPECT_TRUE(provider_->AuthInProgress());
    // A second Connect during sign-in replaces the waiting callback: answers ends up with "second
    // 1" alone, and the first callback is dropped without an answer.
    provider_->Connect([&](bool ok) { answers.push_back("second " + std::to_string(ok)); });
    EXPECT_TRUE(Logged(Lines(), "GameCenterProcess connected False authInWork True"));
    Step(40);
    EXPECT_EQ(answers, std::vector<std::string>{"second 1"});
    EXPECT_TRUE(provider_->Connected());
    EXPECT_TRUE(Logged(Lines(), "GameCenterProcess game connected!"));
    // Nothing made it live, so it never takes over from the provider in use.
    EXPECT_EQ(AccountProcess::Current(), nullptr);

    // With instance set, the next Connect makes this provider the current one; without it,
    // Current() was still null after a successful sign-in.
    GameCenterProcess::instance = provider_;
    bool signedOut = false;
    provider_->Disconnect([&](bool) { signedOut = true; });
    // Signing out is a long wait, a little over ten seconds at 60 frames a second. It ends with
    // the callback and a log line, but the connected flag stays set.
    Step(620);
    EXPECT_TRUE(signedOut);
    EXPECT_TRUE(Logged(Lines(), "GameCenterProcess disconnected!"));
    EXPECT_TRUE(provider_->Connected());

    answers.clear();
    provider_->Connect([&](bool ok) { answers.push_back("again " + std::to_string(ok)); });
    // Since the provider still counts as connected, one step is enough for the answer and no
    // second sign-in wait takes place.
    Step();
    EXPECT_EQ(answers, std::vector<std::string>{"again 1"});
    EXPECT_EQ(AccountProcess::Current(), provider_);
}

TEST_F(IPhoneAccount, AuthenticationAnswersSetTheFlagAndThePhoto) {
    phone::GameCenter& services = phone::GameCenter::Get();
    EXPECT_FALSE(services.Authenticate({true, {}}));  // no handler before Init
    GameCenterProcess::Init();
    // The repeated Init must not register a second handler; the photo list below would then hold
    // more than one small and one normal request.
    GameCenterProcess::Init();
    provider_->DefaultAvatar = "avatars/default";
    EXPECT_EQ(provider_->GetMyAvatar(), "avatars/default");

    std::vector<bool> answers;
    provider_->Connect([&](bool ok) { answers.push_back(ok); });
    // The photo answer has to be ready before Authenticate, because the photo is requested and
    // logged within that call, before any step.
    services.photoAnswer = {};
    services.photoAnswer.success = true;
    services.photoAnswer.photo = "photos/me";
    services.photoAnswer.width = services.photoAnswer.height = 64;
    ASSERT_TRUE(services.Authenticate({true, {}}));
    EXPECT_TRUE(GameCenterProcess::GameCenterAvaiable());
    EXPECT_FALSE(provider_->AuthInProgress());
    EXPECT_EQ(services.PhotoRequests(),
              (std::vector<phone::PhotoSize>{phone::PhotoSize::Small, phone::PhotoSize::Normal}));
    auto lines = Lines();
    EXPECT_TRUE(Logged(lines, "GameCenterProcess Authenticate is succeeded!"));
    EXPECT_TRUE(Logged(lines, "GameCenterProcess avatar is loaded!"));
    EXPECT_TRUE(Logged(lines, "Player photo: photos/me (64x64)"));
    EXPECT_EQ(provider_->GetMyAvatar(), "photos/me");
    EXPECT_EQ(provider_->GetMyAvatarTexture(), "photos/me");
    EXPECT_TRUE(answers.empty());  // answered on the main thread
    Step();
    EXPECT_EQ(answers, std::vector<bool>{true});

    // A refusal, and a photo that fails: the flag drops, the held photo stays.
    services.photoAnswer = {{false, {7, "short", "the full text"}}};
    // The failed photo is handed in directly and must leave the picture loaded earlier in place.
    GameCenterProcess::PhotoLoaded(services.photoAnswer);
    ASSERT_TRUE(services.Authenticate({false, {42, "no account", "no account at all"}}));
    EXPECT_FALSE(GameCenterProcess::GameCenterAvaiable());
    lines = Lines();
    // Both failure lines are matched on the code and the short description, not on the longer
    // text.
    EXPECT_TRUE(
        Logged(lines, "GameCenterProcess avatar load is failed! Error with code: 7 and description: short"));
    EXPECT_TRUE(Logged(lines,
                       "GameCenterProcess Authenticate is failed! Error with code: 42 and description: "
                       "no account"));
    Step();
    // Connect was called once, yet its callback gets the refusal too: it stays registered after
    // its first answer.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(provider_->GetMyAvatar(), "photos/me");

    services.RaiseDidModifySavedGame({"Pad", "Slot", "2026-01-02"});
    // A conflict writes one line per saved game, in the order given, so the last two lines belong
    // to A and B.
    services.RaiseHasConflictingSavedGames({{"A", "One", "d1"}, {"B", "Two", "d2"}});
    lines = Lines();
    EXPECT_TRUE(Logged(lines,
                       "DidModifySavedGame! Device name = Pad | game name = Slot | modification Date = "
                       "2026-01-02"));
    // Guards the index below: size() is unsigned, and size() - 2 would wrap around on a shorter
    // list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("HasConflictingSavedGames! Device name = A | game name = One"),
              std::string::npos);
    EXPECT_NE(lines.back().find("HasConflictingSavedGames! Device name = B | game name = Two"),
              std::string::npos);
}

TEST_F(IPhoneAccount, SavesGoToTheLocalFileAndScoresAreNotImplemented) {
    bool answered = false;
    provider_->StartSaveSavedData([&](bool, bool) { answered = true; });  // not connected: connects
    EXPECT_TRUE(provider_->AuthInProgress());
    Step(70);
    ASSERT_TRUE(provider_->Connected());
    // The request made while disconnected starts a sign-in but is not answered when that succeeds.
    // The caller has to ask for the save again, as the next lines do.
    EXPECT_FALSE(answered);

    provider_->SetSavedData("SaveController", {'h', 'i'});
    std::pair<bool, bool> result{false, false};
    provider_->StartSaveSavedData([&](bool reached, bool done) { result = {reached, done}; });
    EXPECT_TRUE(provider_->SavedDataSaveInProgress());
    Step(10);
    EXPECT_EQ(result, std::make_pair(true, true));
    EXPECT_FALSE(provider_->SavedDataSaveInProgress());
    const auto bytes = LocalSaveFile::Read();
    ASSERT_TRUE(bytes);
    // The file opens with a brace, so the bytes 'h', 'i' are stored inside a structured text and
    // not written raw.
    EXPECT_EQ(bytes->front(), '{');

    provider_->UnlockAchievement("Win");
    provider_->AddScoreToLeaderboard("Wins", 3, false);
    const auto lines = Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("Not implemented") != std::string::npos; }),
        2);
}

}  // namespace
}  // namespace vantrel::test
