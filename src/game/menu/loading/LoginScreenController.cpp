/*
 * Takes the player from a button press to the next scene. A press passes the network and notice
 * gates, asks a provider to connect, loads that account's saved data in the provider's callback
 * and then starts the scene load. A notice interrupts this chain: the press is kept in
 * ConnectAction, and accepting the notice runs it again from the first gate. On waking, the scene
 * also destroys what the last account left behind, and in each frame it shows or hides the busy
 * panel.
 */
#include "game/menu/loading/LoginScreenController.h"

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/GooglePlayProcess.h"
#include "game/core/LocalGameProcess.h"
#include "game/core/MonoExtensions.h"
#include "game/core/SaveController.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Virtual.h"
#include "game/menu/lobby/FriendsSystem.h"

namespace vantrel {

namespace {
// An empty reference is ignored. SetActive runs only when the state differs, so OnUpdate can call
// this in each frame without switching the object again.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get())
        if (o->ActiveSelf() != shown) o->SetActive(shown);
}
// The iPhone account authenticates only on its own platform.
constexpr bool GameCenterAvaiable = false;
}  // namespace

// The strings stand apart from the C++ names: renaming a member here does not rename its entry, so
// the two have to be changed knowingly.
void LoginScreenController::Describe(Type<LoginScreenController>& type) {
    type.Field("PrivacyToggle", &LoginScreenController::PrivacyToggle);
    type.Field("PrivacyPolicyAgreed", &LoginScreenController::PrivacyPolicyAgreed);
    type.Field("CheckYourNetworkConnection", &LoginScreenController::CheckYourNetworkConnection);
    type.Field("CheckGuestWarning", &LoginScreenController::CheckGuestWarning);
    type.Field("GameCenterNotAvaiable", &LoginScreenController::GameCenterNotAvaiable);
    type.Field("LoadingInProgress", &LoginScreenController::LoadingInProgress);
    type.Field("NextScene", &LoginScreenController::NextScene);
    type.State("loadingLock", &LoginScreenController::loadingLock);
    type.Action("ConnectWithGuest", &LoginScreenController::ConnectWithGuest);
    type.Action("ConnectWithGoogle", &LoginScreenController::ConnectWithGoogle);
    type.Action("ConnectWithGameCenter", &LoginScreenController::ConnectWithGameCenter);
    type.Action("ConnectLocal", &LoginScreenController::ConnectLocal);
    type.Action("PrivacyPolicyAccepted", &LoginScreenController::PrivacyPolicyAccepted);
    type.Action("AcceptConnectWithGuest", &LoginScreenController::AcceptConnectWithGuest);
    type.Action("AcceptGamecenterWarning", &LoginScreenController::AcceptGamecenterWarning);
    type.Action("HideNetworkCheck", &LoginScreenController::HideNetworkCheck);
}

void LoginScreenController::OnAwake() {
    Virtual::StartPing(true);
    // The profile, the friends and the pictures belong to the account that signs in next.
    if (SaveController* save = SaveController::instance.Get()) {
        // The save component may sit deep in a tree, so the walk goes up to the topmost parent and
        // the whole tree is destroyed, not just the object that holds it.
        SceneObject* root = &save->Owner();
        while (root->Parent()) root = root->Parent();
        Runtime::Get().Destroy(*root);
        // From here on, code asking for the instance finds none and takes its own path for an
        // absent save.
        SaveController::instance.Reset();
    }
    // FriendsSystem keeps its Main object across scene changes, so a scene load would not remove
    // it; it has to be destroyed by hand.
    if (FriendsSystem* friends = FriendsSystem::instance.Get())
        if (SceneObject* main = friends->Main.Get()) Runtime::Get().Destroy(*main);
    if (SpriteDatabase* sprites = SpriteDatabase::instance.Get()) Runtime::Get().Destroy(sprites->Owner());
    MonoExtensions::SetBool("ConnectionLost", false);
    MonoExtensions::SetBool("KickedFromServer", false);
    SetShown(CheckYourNetworkConnection, false);
    SetShown(PrivacyPolicyAgreed, false);
    SetShown(LoadingInProgress, false);
    SetShown(CheckGuestWarning, false);
    SetShown(GameCenterNotAvaiable, false);
}

// True while the Google account connects or disconnects, the next scene loads or a ping runs.
// Without a Google provider, its part counts as idle.
bool LoginScreenController::AnyWorkInProgress() const {
    GooglePlayProcess* phone = GooglePlayProcess::instance.Get();
    const bool phoneBusy = phone && (phone->AuthInProgress() || phone->DisconnectInProgress());
    return phoneBusy || loadingLock || Virtual::PingInProgress();
}

void LoginScreenController::OnUpdate() {
    SetShown(LoadingInProgress, AnyWorkInProgress());
}

bool LoginScreenController::CheckNetworkConnection() {
    for (int i = 0; i < 2; ++i) {
        const bool finished = Virtual::PingIsDone();
        const bool result = Virtual::ThereIsNetwork(true);
        Log::Info("{} has {}", ToText(finished), ToText(result));
    }
    return Virtual::ThereIsNetwork(true);
}

// Returns true only when the network answers and the privacy notice has been accepted. The network
// comes first, so an offline press shows only that notice and leaves ConnectAction as it was.
bool LoginScreenController::Gates(void (LoginScreenController::*retry)()) {
    if (!CheckNetworkConnection()) {
        SetShown(CheckYourNetworkConnection, true);
        return false;
    }
    // Stored before the privacy test, because PrivacyPolicyAccepted runs whatever is held here.
    // Stored after it, an accepted notice would have no press to resume.
    ConnectAction = [this, retry] { (this->*retry)(); };
    if (!MonoExtensions::GetBool("PrivacyPolicyReaded", false)) {
        SetShown(PrivacyPolicyAgreed, true);
        return false;
    }
    return true;
}

// On a first guest sign-in the method runs up to three times: once to show the privacy notice,
// again after it is accepted to show the guest notice, and a third time to connect.
void LoginScreenController::ConnectWithGuest() {
    if (!Gates(&LoginScreenController::ConnectWithGuest)) return;
    if (!MonoExtensions::GetBool("GuestWarningReaded", false)) {
        SetShown(CheckGuestWarning, true);
        return;
    }
    LocalGameProcess* guest = LocalGameProcess::instance.Get();
    if (!guest) return;
    if (guest->Connected()) {
        Log::Info("Already connected");
        return;
    }
    Log::Info("StartConnecting");
    guest->Connect([this](bool connected) { AuthSuccessGuest(connected); });
}

void LoginScreenController::ConnectWithGoogle() {
    if (!Gates(&LoginScreenController::ConnectWithGoogle)) return;
    // Connected already, the provider makes itself current again and answers true.
    if (GooglePlayProcess* phone = GooglePlayProcess::instance.Get())
        phone->Connect([this](bool connected) { AuthSuccessGooglePlay(connected); });
}

void LoginScreenController::ConnectWithGameCenter() {
    if (!Gates(&LoginScreenController::ConnectWithGameCenter)) return;
    if (!GameCenterAvaiable) {
        SetShown(GameCenterNotAvaiable, true);
        return;
    }
}

// Uses the same provider and callback as ConnectWithGuest, but without the guest notice and
// without testing for an existing connection.
void LoginScreenController::ConnectLocal() {
    if (!Gates(&LoginScreenController::ConnectLocal)) return;
    if (LocalGameProcess* guest = LocalGameProcess::instance.Get())
        guest->Connect([this](bool connected) { AuthSuccessGuest(connected); });
}

void LoginScreenController::AuthSuccessGuest(bool connected) {
    Log::Info("LoginScreenController Connected {}", ToText(connected));
    if (!connected) return;
    if (LocalGameProcess* guest = LocalGameProcess::instance.Get())
        guest->StartLoadSavedData([this](bool a, bool b) { SavedDataLoaded(a, b); });
}

void LoginScreenController::AuthSuccessGooglePlay(bool connected) {
    if (!connected) return;
    if (GooglePlayProcess* phone = GooglePlayProcess::instance.Get())
        phone->StartLoadSavedData([this](bool a, bool b) { CloudDataLoaded(a, b); });
}

void LoginScreenController::AuthSuccessGameCenter(bool connected) {
    if (!connected) return;
    if (LocalGameProcess* guest = LocalGameProcess::instance.Get())
        guest->StartLoadSavedData([this](bool a, bool b) { SavedDataLoaded(a, b); });
}

// The two flags only reach the log: the next scene follows for each combination of them, unlike in
// CloudDataLoaded.
void LoginScreenController::SavedDataLoaded(bool fail1, bool fail2) {
    Log::Debug("Save handled {} ,{}", ToText(fail1), ToText(fail2));
    StartSceneLoading();
}

void LoginScreenController::CloudDataLoaded(bool reached, bool done) {
    Log::Debug("Save handled {} ,{}", ToText(reached), ToText(done));
    // Only the second flag decides. An answer of (true, false) stays on this screen just as
    // (false, false) does.
    if (!done) {
        Log::Error("The saved game could not be read; staying on the login screen");
        return;
    }
    StartSceneLoading();
}

// Catches what the resumed press throws during the call itself. Provider callbacks that arrive
// later run outside this block.
void LoginScreenController::RunConnectAction() {
    try {
        if (ConnectAction) ConnectAction();
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

void LoginScreenController::PrivacyPolicyAccepted() {
    SetShown(PrivacyPolicyAgreed, false);
    if (Toggle* toggle = PrivacyToggle.Get()) toggle->SetIsOn(true);
    // Must be stored before the press is resumed: Gates reads this flag again and would reopen the
    // panel just closed.
    MonoExtensions::SetBool("PrivacyPolicyReaded", true);
    RunConnectAction();
}

void LoginScreenController::AcceptConnectWithGuest() {
    SetShown(CheckGuestWarning, false);
    // Written before the resumed press for the same reason: ConnectWithGuest would otherwise stop
    // at its notice again.
    MonoExtensions::SetBool("GuestWarningReaded", true);
    RunConnectAction();
}

void LoginScreenController::AcceptGamecenterWarning() {
    SetShown(GameCenterNotAvaiable, false);
}

void LoginScreenController::HideNetworkCheck() {
    SetShown(CheckYourNetworkConnection, false);
}

// The lock is taken before the routine starts, so a second callback that reports loaded data
// cannot begin another load. No method here releases it, which also keeps the busy panel up until
// the scene is replaced.
void LoginScreenController::StartSceneLoading() {
    if (loadingLock) return;
    loadingLock = true;
    StartRoutine(&LoginScreenController::LoadNext);
}

// Runs as a coroutine: it is suspended at co_await until the load is done, while the frames go on.
// The operation is held in a local of the routine, which keeps it through the wait.
Routine LoginScreenController::LoadNext() {
    Log::Debug("Start scene loading");
    auto operation = Runtime::Get().LoadSceneAsync(NextScene);
    Log::Debug("Start scene loading async");
    co_await *operation;
    Log::Debug("Scene loaded");
}

}  // namespace vantrel
