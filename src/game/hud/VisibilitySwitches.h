#pragma once
// Small components that each show or hide one object of the interface from one piece of state: the
// in-game menu state, a stored boolean, the mode, a room rule, the platform, the role, the weapon, the
// voice rules, and the team choice.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/ItemKinds.h"
#include "game/hud/chat/VoiceChatShow.h"

namespace vantrel {

class SceneObject;
class Translator;
class WeaponController;
class MainModeLoad;
enum class TypeOfWeapon : int32_t;
enum class Golf_ForceLineEnableType : int32_t;

/// Switches an object only when its state differs.
void SetShown(SceneObject* target, bool shown);

/// A body link left out in content: the nearest such component on the object or above it.
template <class T, class C>
void LinkFromBody(Ref<T>& link, const C& self) {
    if (!link) link = self.Owner().template GetComponentInParent<T>();
}

/// Shown exactly in one in-game menu state.
class SetActiveByMenu : public Component {
public:
    static void Describe(Type<SetActiveByMenu>& type);
    ~SetActiveByMenu() override;
    std::string MyMenu = "Game";
    Ref<SceneObject> EnableObject;
    void MenuChanged(const std::string& menu);

private:
    void OnStart() override;
    void OnDestroy() override;
    bool subscribed = false;
};

/// Shown while a stored boolean differs from `Negative`; read once a second.
class SetActiveByBool : public Component {
public:
    static void Describe(Type<SetActiveByBool>& type);
    std::string Tag;
    bool DefaultState = false;
    bool Negative = false;
    Ref<SceneObject> All;
    float LastTime = 0;

private:
    void OnUpdate() override;
};

/// Shown while the golf aim line's setting is one of a list; read once a second.
class SetActiveByGolfInput : public Component {
public:
    static void Describe(Type<SetActiveByGolfInput>& type);
    std::vector<Golf_ForceLineEnableType> EnabledOnThisTypes;
    Ref<SceneObject> All;
    float LastTime = 0;

private:
    void OnUpdate() override;
};

/// A panel that a button opens and closes.
class SetActiveByEnabled : public Component {
public:
    static void Describe(Type<SetActiveByEnabled>& type);
    bool MenuOpened = false;
    Ref<SceneObject> All;
    Event<bool> OnStateChanged;
    void ChangeOpenedState();

private:
    void OnAwake() override;
};

/// Shown exactly in one game mode.
class SetActiveByGameMode : public Component {
public:
    static void Describe(Type<SetActiveByGameMode>& type);
    GamemodeType Gamemode = GamemodeType::None;
    Ref<SceneObject> go;

private:
    void OnAwake() override;
};

/// Shown exactly when a room rule, read as a boolean, has the enabled value.
class SetActiveByGameRule : public Component {
public:
    static void Describe(Type<SetActiveByGameRule>& type);
    std::string Key;
    bool EnabledValue = true;
    Ref<SceneObject> go;

private:
    void OnAwake() override;
};

/// Shown in the listed main modes, or always without a main mode.
class SetActiveByGameSetting : public Component {
public:
    static void Describe(Type<SetActiveByGameSetting>& type);
    std::vector<GamemodeType> EnableIn;
    Ref<SceneObject> go;

private:
    void OnAwake() override;
};

/// A developer's key that flips an object; off in the shipped game unless `OnlyInDevelop` is cleared.
class SetActiveByKey : public Component {
public:
    static void Describe(Type<SetActiveByKey>& type);
    std::string Key;
    Ref<SceneObject> go;
    bool OnlyInDevelop = true;

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// Hidden when the offline mode has this value.
class SetActiveByOffline : public Component {
public:
    static void Describe(Type<SetActiveByOffline>& type);
    bool DisableWhenOfflineIs = true;
    Ref<SceneObject> EnableObject;

private:
    void OnAwake() override;
};

/// Shown on the platforms that ask for it.
class SetActiveByPlatform : public Component {
public:
    static void Describe(Type<SetActiveByPlatform>& type);
    bool EnableOnPC = true, EnableOnMobile = true;
    Ref<SceneObject> go;

private:
    void OnAwake() override;
};

/// Shown when the store of this build sells in the game.
class SetActiveByShop : public Component {
public:
    static void Describe(Type<SetActiveByShop>& type);
    bool EnabledInGooglePlay = true;
    Ref<SceneObject> go;

private:
    void OnAwake() override;
};

/// The desktop store's objects: always hidden here.
class SetActiveBySteam : public Component {
public:
    static void Describe(Type<SetActiveBySteam>& type);
    Ref<SceneObject> go;

private:
    void OnAwake() override;
};

/// The recording buttons: hidden, since this build records nothing.
class SetActiveByRecorder : public Component {
public:
    static void Describe(Type<SetActiveByRecorder>& type);
    Ref<SceneObject> StartRecord, StopRecord, PauseRecord;
    void StartRecording() {}
    void StopRecording() {}
    void PauseRecording() {}

private:
    void OnAwake() override;
};

/// Hidden when the graphics cannot draw the named shader; every shader of this game can be drawn.
class SetActiveByShaderSupport : public Component {
public:
    static void Describe(Type<SetActiveByShaderSupport>& type);
    std::string shader;
    Ref<SceneObject> go;
};

/// Shown exactly for one role of the local player, once a round runs.
class SetActiveByRole : public Component {
public:
    static void Describe(Type<SetActiveByRole>& type);
    std::string RoleName;
    Ref<SceneObject> EnableObject;

private:
    void OnStart() override;
    void Check();
};

/// A voice button: hidden without voice, and for the channel that the role may not use.
class SetActiveByVoiceChat : public Component {
public:
    static void Describe(Type<SetActiveByVoiceChat>& type);
    ChatTalkType IfNotThisTalk = ChatTalkType::Global;
    Ref<SceneObject> EnableObject;

private:
    void OnStart() override;
    void Check();
};

/// Shown while the current weapon can reload.
class SetActiveByNeedReload : public Component {
public:
    static void Describe(Type<SetActiveByNeedReload>& type);
    Ref<::vantrel::WeaponController> WeaponController;
    Ref<SceneObject> EnableObject;
    void WeaponChanged(TypeOfWeapon weapon);

private:
    void OnAwake() override;
    void OnStart() override;
};

/// Shown while the named weapon is in hand.
class SetActiveByWeapon : public Component {
public:
    static void Describe(Type<SetActiveByWeapon>& type);
    Ref<::vantrel::WeaponController> WeaponController;
    std::string WeaponName;
    Ref<SceneObject> EnableObject;
    void WeaponChanged(TypeOfWeapon weapon);

private:
    void OnAwake() override;
    void OnStart() override;
};

/// The team choice panel: shown while the local player has not chosen a team.
class SetActiveByTeamSelect : public Component {
public:
    static void Describe(Type<SetActiveByTeamSelect>& type);
    ~SetActiveByTeamSelect() override;
    Ref<SceneObject> go;
    Ref<Translator> AutobalanceMessage;
    bool GamemodeIsReady = false;
    void GamemodeReady();
    /// Bound to the team buttons; balances two teams when the mode asks for it.
    void SelectTeam(int32_t TeamID);
    /// The team a choice ends in: the choice, or the other of two teams when it is two or more behind.
    static int32_t BalancedTeam(int32_t chosen, int32_t inTeam0, int32_t inTeam1);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void PanelCheck();
    bool subscribedToDeath = false;
    Ref<MainModeLoad> spawnSource;
};

/// The control for changing the team: shown when the mode lets players choose.
class SetActiveByTeamSelectEnabled : public Component {
public:
    static void Describe(Type<SetActiveByTeamSelectEnabled>& type);
    Ref<SceneObject> go;
    void RequestTeamSelect();

private:
    void OnStart() override;
    void OnDestroy() override;
    void Spawned();
    void Apply();
    Ref<MainModeLoad> spawnSource;
};

}  // namespace vantrel
