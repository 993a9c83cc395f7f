/*
 * Turns scene objects on or off according to game state, one small component for each kind of
 * condition. They differ mainly in when they look: once at awake, about once a second, on an
 * event, or on a timer that repeats until the round is running. Most changes go through SetShown,
 * which makes repeated checks cheap. The two team choice components do more than switch:
 * SelectTeam writes the player's team, and RequestTeamSelect clears the choice, which the panel's
 * own repeating check then picks up.
 */
#include "game/hud/VisibilitySwitches.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/GamemodeDB.h"
#include "game/core/GlobalInGame.h"
#include "game/core/MonoExtensions.h"
#include "game/core/SharedRecords.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/golf/GolfSettings.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/HudPlayers.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/PlayerHealth.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

// A null target is ignored, so callers pass Ref::Get() without testing it. SetActive is called
// only when the object's own flag differs, which lets the polling switches call this again and
// again without repeating the activation.
void SetShown(SceneObject* target, bool shown) {
    if (target && target->ActiveSelf() != shown) target->SetActive(shown);
}

namespace {
/// A room data value, or the default outside a room or without the key.
std::string RoomValue(std::string_view key, const std::string& fallback) {
    const auto room = VantrelNetwork::CurrentRoom();
    KeyValueSetting found;
    // The room is tested before it is asked, and found is used only when HasData reports the key.
    if (room && room->HasData(key, found)) return found.Value;
    return fallback;
}
}  // namespace

// Menu state -----------------------------------------------------------------------------------------

void SetActiveByMenu::Describe(Type<SetActiveByMenu>& type) {
    type.Field("MyMenu", &SetActiveByMenu::MyMenu);
    type.Field("EnableObject", &SetActiveByMenu::EnableObject).Required();
}

SetActiveByMenu::~SetActiveByMenu() = default;

void SetActiveByMenu::OnStart() {
    CurrentMenu* menu = Virtual::GlobalInGameEvents().Menu.Get();
    // Without a menu there is no subscription, and the object stays as the scene has it.
    if (!menu) return;
    menu->OnMenuChanged.Add(this, &SetActiveByMenu::MenuChanged);
    subscribed = true;
    // The event only reports later changes, so the current menu is applied once by hand.
    MenuChanged(menu->theMenu());
}

// The object is shown only for an exact, case-sensitive match with MyMenu. A missing target is
// logged with the menu's name and the owner's, so the faulty scene object can be found.
void SetActiveByMenu::MenuChanged(const std::string& menu) {
    SceneObject* target = EnableObject.Get();
    if (!target) {
        Log::Error("WRONG MENU OBJ {} OnObject {}", MyMenu, Owner().Name());
        return;
    }
    SetShown(target, menu == MyMenu);
}

void SetActiveByMenu::OnDestroy() {
    // The menu is looked up again here rather than kept, and subscribed tells whether there is
    // anything to remove.
    if (!subscribed) return;
    if (CurrentMenu* menu = Virtual::GlobalInGameEvents().Menu.Get())
        menu->OnMenuChanged.Remove(this, &SetActiveByMenu::MenuChanged);
}

// Stored boolean, button, mode, rule, main mode --------------------------------------------------------

void SetActiveByBool::Describe(Type<SetActiveByBool>& type) {
    type.Field("Tag", &SetActiveByBool::Tag);
    type.Field("DefaultState", &SetActiveByBool::DefaultState);
    type.Field("Negative", &SetActiveByBool::Negative);
    type.Field("All", &SetActiveByBool::All).Required();
}

void SetActiveByBool::OnUpdate() {
    if (Time::Now() < LastTime) return;
    // LastTime holds the moment the next check is due, not the last one: a check at 12.3 sets
    // 13.3, and updates before that return at once.
    LastTime = Time::Now() + 1;
    // Comparing with Negative inverts the result when it is set: a stored true with Negative on
    // gives true != true, so the object is hidden.
    SetShown(All.Get(), MonoExtensions::GetBool(Tag, DefaultState) != Negative);
}

void SetActiveByGolfInput::Describe(Type<SetActiveByGolfInput>& type) {
    type.Field("EnabledOnThisTypes", &SetActiveByGolfInput::EnabledOnThisTypes);
    type.Field("All", &SetActiveByGolfInput::All).Required();
}

void SetActiveByGolfInput::OnUpdate() {
    if (Time::Now() < LastTime) return;
    LastTime = Time::Now() + 1;
    const auto& types = EnabledOnThisTypes;
    // The setting is read again at each check, so a change shows within about a second. An empty
    // list keeps the object hidden.
    SetShown(All.Get(), std::find(types.begin(), types.end(), GolfSettings::LineEnableType()) != types.end());
}

void SetActiveByEnabled::Describe(Type<SetActiveByEnabled>& type) {
    type.Field("MenuOpened", &SetActiveByEnabled::MenuOpened);
    type.Field("All", &SetActiveByEnabled::All).Required();
    type.Action("ChangeOpenedState", &SetActiveByEnabled::ChangeOpenedState);
}

void SetActiveByEnabled::OnAwake() {
    SetShown(All.Get(), MenuOpened);
}

// The object is switched before the event is raised, so listeners find it already in the state
// they are told about.
void SetActiveByEnabled::ChangeOpenedState() {
    MenuOpened = !MenuOpened;
    SetShown(All.Get(), MenuOpened);
    OnStateChanged.Raise(MenuOpened);
}

void SetActiveByGameMode::Describe(Type<SetActiveByGameMode>& type) {
    type.Field("Gamemode", &SetActiveByGameMode::Gamemode);
    type.Field("go", &SetActiveByGameMode::go).Required();
}

// Decided once, at awake; a later change of mode is not followed. With no mode the object is
// hidden.
void SetActiveByGameMode::OnAwake() {
    const GamemodeDB* mode = Virtual::getGamemode();
    SetShown(go.Get(), mode && mode->GamemodeType == Gamemode);
}

void SetActiveByGameRule::Describe(Type<SetActiveByGameRule>& type) {
    type.Field("Key", &SetActiveByGameRule::Key);
    type.Field("EnabledValue", &SetActiveByGameRule::EnabledValue);
    type.Field("go", &SetActiveByGameRule::go).Required();
}

void SetActiveByGameRule::OnAwake() {
    // A value that is not a boolean counts as false.
    const bool value = ToLower(RoomValue(Key, "false")) == "true";
    // A room without the key reads as "false", so a switch with EnabledValue false is shown there.
    // "True" matches through ToLower, while "1" counts as false.
    SetShown(go.Get(), value == EnabledValue);
}

void SetActiveByGameSetting::Describe(Type<SetActiveByGameSetting>& type) {
    type.Field("EnableIn", &SetActiveByGameSetting::EnableIn);
    type.Field("go", &SetActiveByGameSetting::go).Required();
}

void SetActiveByGameSetting::OnAwake() {
    const Virtual* v = Virtual::instance();
    // Without a main mode there is nothing to compare with EnableIn, so the object is shown
    // instead of hidden.
    if (!v || !v->HasMain) return SetShown(go.Get(), true);
    SetShown(go.Get(), std::find(EnableIn.begin(), EnableIn.end(), v->MainGamemode) != EnableIn.end());
}

// Keys, platform, store ------------------------------------------------------------------------------

void SetActiveByKey::Describe(Type<SetActiveByKey>& type) {
    type.Field("Key", &SetActiveByKey::Key);
    type.Field("go", &SetActiveByKey::go);
    type.Field("OnlyInDevelop", &SetActiveByKey::OnlyInDevelop);
}

void SetActiveByKey::OnAwake() {
    if (OnlyInDevelop) SetEnabled(false);
}

void SetActiveByKey::OnUpdate() {
    // The member Key hides the enum's name inside this class, hence the qualified type. The text
    // is resolved on each update, so a changed field takes effect at once.
    const vantrel::Key key = KeyFromName(Key);
    SceneObject* target = go.Get();
    // A name that resolves to Key::None does nothing. Each press flips the object, so SetActive is
    // called directly: the new state always differs from the old one.
    if (key != vantrel::Key::None && target && Input::Get().GetKeyDown(key))
        target->SetActive(!target->ActiveSelf());
}

void SetActiveByOffline::Describe(Type<SetActiveByOffline>& type) {
    type.Field("DisableWhenOfflineIs", &SetActiveByOffline::DisableWhenOfflineIs);
    type.Field("EnableObject", &SetActiveByOffline::EnableObject).Required();
}

void SetActiveByOffline::OnAwake() {
    // This switch only ever hides. With DisableWhenOfflineIs true, offline play hides the object,
    // and online play leaves it as the scene has it.
    if (Virtual::offlineMode() == DisableWhenOfflineIs) SetShown(EnableObject.Get(), false);
}

void SetActiveByPlatform::Describe(Type<SetActiveByPlatform>& type) {
    type.Field("EnableOnPC", &SetActiveByPlatform::EnableOnPC);
    type.Field("EnableOnMobile", &SetActiveByPlatform::EnableOnMobile);
    type.Field("go", &SetActiveByPlatform::go).Required();
}

void SetActiveByPlatform::OnAwake() {
    const int platform = int(Virtual::Platform);
    // 0 is the PC, 1 and 2 are the mobile platforms, and any other value hides the object whatever
    // the two flags say.
    const bool shown = platform == 0 ? EnableOnPC : (platform == 1 || platform == 2) ? EnableOnMobile : false;
    SetShown(go.Get(), shown);
}

void SetActiveByShop::Describe(Type<SetActiveByShop>& type) {
    type.Field("EnabledInGooglePlay", &SetActiveByShop::EnabledInGooglePlay);
    type.Field("go", &SetActiveByShop::go).Required();
}

void SetActiveByShop::OnAwake() {
    // The described flag alone decides; nothing is asked at run time.
    SetShown(go.Get(), EnabledInGooglePlay);
}

void SetActiveBySteam::Describe(Type<SetActiveBySteam>& type) {
    type.Field("go", &SetActiveBySteam::go).Required();
}

void SetActiveBySteam::OnAwake() {
    SetShown(go.Get(), false);
}

void SetActiveByRecorder::Describe(Type<SetActiveByRecorder>& type) {
    type.Field("StartRecord", &SetActiveByRecorder::StartRecord);
    type.Field("StopRecord", &SetActiveByRecorder::StopRecord);
    type.Field("PauseRecord", &SetActiveByRecorder::PauseRecord);
    type.Action("StartRecording", &SetActiveByRecorder::StartRecording);
    type.Action("StopRecording", &SetActiveByRecorder::StopRecording);
    type.Action("PauseRecording", &SetActiveByRecorder::PauseRecording);
}

void SetActiveByRecorder::OnAwake() {
    // None of the three buttons is marked Required, and SetShown passes over those left empty.
    SetShown(StartRecord.Get(), false);
    SetShown(StopRecord.Get(), false);
    SetShown(PauseRecord.Get(), false);
    SetEnabled(false);
}

void SetActiveByShaderSupport::Describe(Type<SetActiveByShaderSupport>& type) {
    type.Field("shader", &SetActiveByShaderSupport::shader);
    type.Field("go", &SetActiveByShaderSupport::go);
}

// Role and voice -------------------------------------------------------------------------------------

void SetActiveByRole::Describe(Type<SetActiveByRole>& type) {
    type.Field("RoleName", &SetActiveByRole::RoleName);
    type.Field("EnableObject", &SetActiveByRole::EnableObject).Required();
}

void SetActiveByRole::OnStart() {
    CallAfter(1.0f, &SetActiveByRole::Check);
}

// Books itself again each second until a round is running, then compares the role once and stops.
// Until then the object keeps its scene state, and a role that changes afterwards is not followed.
void SetActiveByRole::Check() {
    if (!HudPlayers::RoundInProgress()) return CallAfter(1.0f, &SetActiveByRole::Check);
    SetShown(EnableObject.Get(), HudPlayers::Local().roleName == RoleName);
}

void SetActiveByVoiceChat::Describe(Type<SetActiveByVoiceChat>& type) {
    type.Field("IfNotThisTalk", &SetActiveByVoiceChat::IfNotThisTalk);
    type.Field("EnableObject", &SetActiveByVoiceChat::EnableObject).Required();
}

void SetActiveByVoiceChat::OnStart() {
    // Where there is no voice the object is hidden for good: no timer is started, so Check never
    // runs.
    if (Virtual::offlineMode() || HudPlayers::VoiceDisabled()) {
        SetShown(EnableObject.Get(), false);
        return;
    }
    CallAfter(1.0f, &SetActiveByVoiceChat::Check);
}

void SetActiveByVoiceChat::Check() {
    if (!HudPlayers::RoundInProgress()) return CallAfter(1.0f, &SetActiveByVoiceChat::Check);
    const ChatType voice = HudPlayers::Local().voiceType;
    // Only the two restricted voice types can hide the object. With OnlyTeam, a switch set to Team
    // is shown and one set to Global is hidden; OnlyGlobal works the other way round. Any other
    // type leaves both shown.
    bool shown = true;
    if (voice == ChatType::OnlyTeam) shown = IfNotThisTalk == ChatTalkType::Team;
    if (voice == ChatType::OnlyGlobal) shown = IfNotThisTalk == ChatTalkType::Global;
    SetShown(EnableObject.Get(), shown);
}

// Weapons --------------------------------------------------------------------------------------------

void SetActiveByNeedReload::Describe(Type<SetActiveByNeedReload>& type) {
    type.Field("EnableObject", &SetActiveByNeedReload::EnableObject).Required();
}

void SetActiveByNeedReload::OnAwake() {
    // Hidden until the first weapon change reports something, as nothing is evaluated in OnStart.
    SetShown(EnableObject.Get(), false);
}
void SetActiveByNeedReload::OnStart() {
    // The member shares its name with the class, so the type is written as
    // ::vantrel::WeaponController in these methods.
    LinkFromBody(WeaponController, *this);
    ::vantrel::WeaponController* w = WeaponController.Get();
    // A view owned by another player switches this component off before it subscribes. A
    // controller without a view is treated as this player's own.
    if (VantrelSyncView* view = w ? w->View() : nullptr; view && !view->IsMine()) return SetEnabled(false);
    if (w) w->OnWeaponChanged.Add(this, &SetActiveByNeedReload::WeaponChanged);
}

// The event's argument is not used; the gun is read from the controller. NeedReload is asked only
// when the weapon changes, and no gun hides the object.
void SetActiveByNeedReload::WeaponChanged(TypeOfWeapon) {
    const ::vantrel::WeaponController* w = WeaponController.Get();
    const WeaponGunBase* gun = w ? w->CurrentWeapon.WeaponBase.Get() : nullptr;
    SetShown(EnableObject.Get(), gun && gun->NeedReload());
}

void SetActiveByWeapon::Describe(Type<SetActiveByWeapon>& type) {
    type.Field("WeaponName", &SetActiveByWeapon::WeaponName);
    type.Field("EnableObject", &SetActiveByWeapon::EnableObject).Required();
}

void SetActiveByWeapon::OnAwake() {
    SetShown(EnableObject.Get(), false);
}
void SetActiveByWeapon::OnStart() {
    LinkFromBody(WeaponController, *this);
    ::vantrel::WeaponController* w = WeaponController.Get();
    if (VantrelSyncView* view = w ? w->View() : nullptr; view && !view->IsMine()) return SetEnabled(false);
    if (w) w->OnWeaponChanged.Add(this, &SetActiveByWeapon::WeaponChanged);
}

void SetActiveByWeapon::WeaponChanged(TypeOfWeapon) {
    const ::vantrel::WeaponController* w = WeaponController.Get();
    // The weapon is matched by its exact name, so renaming a weapon means changing WeaponName in
    // the scene as well.
    SetShown(EnableObject.Get(), w && w->CurrentWeapon.Weapon.Name == WeaponName);
}

// Team choice ----------------------------------------------------------------------------------------

void SetActiveByTeamSelect::Describe(Type<SetActiveByTeamSelect>& type) {
    type.Field("go", &SetActiveByTeamSelect::go).Required();
    type.Field("AutobalanceMessage", &SetActiveByTeamSelect::AutobalanceMessage);
    type.State("GamemodeIsReady", &SetActiveByTeamSelect::GamemodeIsReady);
    type.Action("SelectTeam", &SetActiveByTeamSelect::SelectTeam);
}

SetActiveByTeamSelect::~SetActiveByTeamSelect() = default;

// Here a is the size of team 0 and b that of team 1. Choosing 0 at 3 against 1 gives 1, as 3 >= 1
// + 2, while 2 against 1 is allowed. The second condition covers 1 against 0, which the margin of
// two would let through, so an empty team is filled first. Any other team number is returned
// unchanged.
int32_t SetActiveByTeamSelect::BalancedTeam(int32_t chosen, int32_t a, int32_t b) {
    if (chosen == 0 && (a >= b + 2 || (a >= 1 && b == 0))) return 1;
    if (chosen == 1 && (b >= a + 2 || (b >= 1 && a == 0))) return 0;
    return chosen;
}

void SetActiveByTeamSelect::OnStart() {
    // The check is run again whenever this player dies, not only when the mode appears.
    Virtual::GlobalInGameEvents().OnMyPlayerDie.Add(this, &SetActiveByTeamSelect::GamemodeReady);
    subscribedToDeath = true;
    MainModeLoad* load = Virtual::instance() ? Virtual::instance()->SafeMainModeLoad() : nullptr;
    // If the mode is already there, the check runs now; otherwise it waits for the spawn event,
    // and spawnSource remembers where to unsubscribe.
    if (load && load->GamemodeReady) return GamemodeReady();
    if (load) {
        load->OnGamemodeSpawned.Add(this, &SetActiveByTeamSelect::GamemodeReady);
        spawnSource = load;
    }
}

void SetActiveByTeamSelect::OnEnable() {
    // Paired with the cancel in OnDisable, so the repeating check lasts only while the component
    // is enabled.
    CallRepeating(1.0f, 1.0f, &SetActiveByTeamSelect::PanelCheck);
}

void SetActiveByTeamSelect::OnDisable() {
    CancelCall(&SetActiveByTeamSelect::PanelCheck);
}

// The two subscriptions are made under different conditions, so each is removed on its own
// evidence.
void SetActiveByTeamSelect::OnDestroy() {
    if (subscribedToDeath)
        Virtual::GlobalInGameEvents().OnMyPlayerDie.Remove(this, &SetActiveByTeamSelect::GamemodeReady);
    if (MainModeLoad* load = spawnSource.Get())
        load->OnGamemodeSpawned.Remove(this, &SetActiveByTeamSelect::GamemodeReady);
}

// Can run several times: from OnStart, on the spawn event, on this player's death and from its own
// retry. A missing mode ends the attempt without a retry.
void SetActiveByTeamSelect::GamemodeReady() {
    const Gamemode_Main* mode = Gamemode_Main::Current();
    if (!mode) {
        Log::Info("Gamemode is null maybe changing level");
        return;
    }
    // A mode without team choice needs no panel, so the component turns itself off before
    // GamemodeIsReady is set.
    if (!mode->RequiredTeamSelect) return SetEnabled(false);
    const PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
    // The local player can appear later than the mode, so the check is repeated every two seconds
    // until there is one.
    if (!me) return CallAfter(2.0f, &SetActiveByTeamSelect::GamemodeReady);
    SetShown(go.Get(), !me->TeamSelected());
    // From here on PanelCheck may act; before this it returns at once.
    GamemodeIsReady = true;
}

// Follows the player's TeamSelected flag, which is how the panel comes back after
// RequestTeamSelect clears it elsewhere.
void SetActiveByTeamSelect::PanelCheck() {
    if (!GamemodeIsReady) return;
    if (const PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer())
        SetShown(go.Get(), !me->TeamSelected());
}

void SetActiveByTeamSelect::SelectTeam(int32_t TeamID) {
    PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
    Gamemode_Main* mode = Gamemode_Main::Current();
    if (!me || !mode) return;
    int32_t team = TeamID;
    if (mode->RequiredTeamBalance) {
        // With four players in team 0 and two in team 1, a wish for team 0 becomes team 1, since 4
        // >= 2 + 2.
        team = BalancedTeam(TeamID, mode->CountTeam(0, false), mode->CountTeam(1, false));
        // The message appears only when the player was really moved, and only if both the chat and
        // the text exist.
        if (team != TeamID)
            if (ChatControl* chat = ChatControl::instance.Get(); chat && AutobalanceMessage)
                chat->ShowSystemMessage(AutobalanceMessage->LastText(), false);
    }
    // The team is written before the flag, so code that reads TeamSelected as true finds the new
    // team already in place.
    me->SetTeamID(team);
    me->SetTeamSelected(true);
    SetShown(go.Get(), !me->TeamSelected());
}

void SetActiveByTeamSelectEnabled::Describe(Type<SetActiveByTeamSelectEnabled>& type) {
    type.Field("go", &SetActiveByTeamSelectEnabled::go).Required();
    type.Action("RequestTeamSelect", &SetActiveByTeamSelectEnabled::RequestTeamSelect);
}

// Unlike the panel above, this one applies its answer once and asks for no player.
void SetActiveByTeamSelectEnabled::OnStart() {
    MainModeLoad* load = Virtual::instance() ? Virtual::instance()->SafeMainModeLoad() : nullptr;
    if (load && load->GamemodeReady) return Apply();
    if (load) {
        load->OnGamemodeSpawned.Add(this, &SetActiveByTeamSelectEnabled::Spawned);
        spawnSource = load;
    }
}

void SetActiveByTeamSelectEnabled::OnDestroy() {
    if (MainModeLoad* load = spawnSource.Get())
        load->OnGamemodeSpawned.Remove(this, &SetActiveByTeamSelectEnabled::Spawned);
}

// Serves a single spawn. It unsubscribes and empties spawnSource, which leaves OnDestroy nothing
// to remove.
void SetActiveByTeamSelectEnabled::Spawned() {
    if (MainModeLoad* load = spawnSource.Get())
        load->OnGamemodeSpawned.Remove(this, &SetActiveByTeamSelectEnabled::Spawned);
    spawnSource = nullptr;
    Apply();
}

void SetActiveByTeamSelectEnabled::Apply() {
    const Gamemode_Main* mode = Gamemode_Main::Current();
    // With no current mode the object is hidden, the same as for a mode without team choice.
    SetShown(go.Get(), mode && mode->RequiredTeamSelect);
}

// Returns to the game view first, then makes a living player take damage credited to themselves,
// and last clears the team choice so that the selection panel opens again.
void SetActiveByTeamSelectEnabled::RequestTeamSelect() {
    if (CurrentMenu* menu = Virtual::GlobalInGameEvents().Menu.Get()) menu->OpenGame();
    PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
    if (!me) return;
    // The health sits on a part of the body, below the object that was spawned.
    if (me->PlayerAlive())
        if (SceneObject* body = me->SpawnedPlayer())
            if (PlayerHealth* health = body->GetComponentInChildren<PlayerHealth>(true))
                health->ApplyDamage(AttackerInfo::GenerateFromMyPlayer(1000.0f, false));
    // Runs for a dead player too, and also when no health component was found, so the choice is
    // reopened in each case.
    me->SetTeamSelected(false);
}

}  // namespace vantrel
