#pragma once
// The login scene: the gates in their order (network, privacy notice, guest notice or account
// availability), the sign-in of the chosen account, the load of its saved data and then the menu.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace vantrel {

class SceneObject;
class Toggle;

/// Signs the player in and hands over to the next scene once the saved data has loaded.
class LoginScreenController : public Component {
public:
    static void Describe(Type<LoginScreenController>& type);

    Ref<Toggle> PrivacyToggle;
    Ref<SceneObject> PrivacyPolicyAgreed, CheckYourNetworkConnection, CheckGuestWarning,
        GameCenterNotAvaiable, LoadingInProgress;
    std::string NextScene = "Menu";
    bool loadingLock = false;
    std::function<void()> ConnectAction;

    void ConnectWithGuest();
    void ConnectWithGoogle();
    /// The iPhone account is never live on this platform: its notice shows.
    void ConnectWithGameCenter();
    void ConnectLocal();
    void PrivacyPolicyAccepted();
    void AcceptConnectWithGuest();
    void AcceptGamecenterWarning();
    void HideNetworkCheck();

    void AuthSuccessGuest(bool connected);
    void AuthSuccessGooglePlay(bool connected);
    void AuthSuccessGameCenter(bool connected);
    /// The guest's answer: (false, false) means no file yet, and the new profile follows.
    void SavedDataLoaded(bool fail1, bool fail2);
    /// The cloud's answer: anything but a read leaves the player here to press again, so that no new
    /// profile is saved over the one that could not be read.
    void CloudDataLoaded(bool reached, bool done);

    bool AnyWorkInProgress() const;
    /// Asks three times, each starting a new check; the third answer counts.
    bool CheckNetworkConnection();

private:
    void OnAwake() override;
    void OnUpdate() override;
    bool Gates(void (LoginScreenController::*retry)());
    void StartSceneLoading();
    Routine LoadNext();
    void RunConnectAction();
};

}  // namespace vantrel
