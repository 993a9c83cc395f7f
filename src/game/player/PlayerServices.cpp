/*
 * Answers the body's questions about menu, round, session and weapons, and passes its commands on
 * to them. No state is kept here: the menu, mode, loader and clock are looked up again at each
 * call, so one that appears or goes between two calls is noticed. Menu calls go through Menu() and
 * the round flags through Mode(). When a lookup finds nothing, a command does nothing and a query
 * returns a fallback chosen for that question, which is not always zero or false. Returned
 * pointers belong to the session or the scene, not to the caller.
 */
#include "game/player/PlayerServices.h"

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GamemodeDB.h"
#include "game/core/GlobalInGame.h"
#include "game/core/Virtual.h"
#include "game/hud/CrosshairController.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/chat/ChatControl.h"
#include "game/menu/appearance/WeaponSwitcher.h"
#include "game/network/RoomHandler.h"
#include "game/network/VantrelNetwork.h"
#include "game/player/Damager.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/MapChanger.h"
#include "game/session/PlayerActiveController.h"
#include "game/session/PlayerGameModeController.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/TimeUpdater.h"
#include "game/session/modes/BestPlayersData.h"
#include "game/session/modes/PlayerDNA.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"
#include "game/world/WaterController.h"

namespace vantrel::PlayerServices {

// The menu's own instance wins and the reference in the global events is the second source. Both
// can be empty, so the result has to be tested before use.
static CurrentMenu* Menu() {
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) return menu;
    return Virtual::GlobalInGameEvents().Menu.Get();
}

// The fallback "Game" makes IsWireMenu() false and MenuIsGame() true, so without a menu both tests
// answer as they do on the game page.
std::string MenuState() {
    CurrentMenu* menu = Menu();
    return menu ? menu->theMenu() : "Game";
}
std::string GameMenuMode() {
    CurrentMenu* menu = Menu();
    return menu ? menu->GameMenuMode : "";
}
bool MouseLocked() {
    CurrentMenu* menu = Menu();
    return menu && menu->MouseLocked;
}
bool InputLocked() {
    CurrentMenu* menu = Menu();
    return menu && menu->InputLocked;
}
bool IsWireMenu() {
    return MenuState() == "WireMenu";
}
// "Vehicle" counts here but not in PlayerMenuController::isGameMenu(), so the two are not
// interchangeable. The state is read once so that both comparisons judge the same value.
bool MenuIsGame() {
    const std::string state = MenuState();
    return state == "Game" || state == "Vehicle";
}
void OpenGame() {
    if (CurrentMenu* menu = Menu()) menu->OpenGame();
}
void OpenMenu() {
    if (CurrentMenu* menu = Menu()) menu->OpenMenu();
}
void OpenShop() {
    if (CurrentMenu* menu = Menu()) menu->OpenShop();
}
void OpenQMenu() {
    if (CurrentMenu* menu = Menu()) menu->OpenQMenu();
}
void OpenPlayerlist() {
    if (CurrentMenu* menu = Menu()) menu->OpenPlayerlist();
}
void OpenChat() {
    if (ChatControl* chat = ChatControl::instance.Get()) chat->OpenChat();
}

// The scene search is only the second choice: a null from GameModeBase() is returned as it is,
// with no search after it.
static Gamemode_Main* Mode() {
    return Virtual::v ? Virtual::v->GameModeBase() : Runtime::Get().FindFirst<Gamemode_Main>();
}

bool HasGameMode() {
    return Mode() != nullptr;
}
bool EnableBhop() {
    Gamemode_Main* mode = Mode();
    return mode && mode->EnableBhop;
}
// No mode counts as preparation finished, so code waiting for its end is not held up for good. The
// neighbouring flags go the other way: RoundInProgress() and TeamDamageEnabled() are false without
// a mode.
bool RoundPrepareEnded() {
    Gamemode_Main* mode = Mode();
    return !mode || mode->RoundPrepareEnded;
}
bool EnableDamageInRoundPrepare() {
    Gamemode_Main* mode = Mode();
    return mode && mode->EnableDamageInRoundPrepare;
}
bool TeamDamageEnabled() {
    Gamemode_Main* mode = Mode();
    return mode && mode->TeamDamageEnabled;
}
bool RoundInProgress() {
    Gamemode_Main* mode = Mode();
    return mode && mode->RoundInProgress;
}
float RagdollDestroyTime() {
    Gamemode_Main* mode = Mode();
    return mode ? mode->RagdollDestroyTime : 600;
}
// Reads the gamemode record rather than the object that Mode() finds. The fallback is -1 so that a
// missing record cannot be mistaken for an ID of 0.
int GamemodeType() {
    GamemodeDB* record = Virtual::getGamemode();
    return record ? record->GamemodeID() : -1;
}
// False means that nothing was subscribed, so a caller running before the mode exists has to try
// again later. The unsubscribe call must name the same object and method as this one to match the
// entry.
bool SubscribeNewRound(Damager& damager) {
    Gamemode_Main* mode = Mode();
    if (!mode) return false;
    mode->OnStartingNewRound.Add(&damager, &Damager::RefreshState);
    return true;
}
void UnsubscribeNewRound(Damager& damager) {
    if (Gamemode_Main* mode = Mode()) mode->OnStartingNewRound.Remove(&damager, &Damager::RefreshState);
}
// The same contract for a timed destroyer: a new round calls DestroyNaw on it, whatever time it
// has left.
bool SubscribeNewRound(DestroyAfter& destroyer) {
    Gamemode_Main* mode = Mode();
    if (!mode) return false;
    mode->OnStartingNewRound.Add(&destroyer, &DestroyAfter::DestroyNaw);
    return true;
}
void UnsubscribeNewRound(DestroyAfter& destroyer) {
    if (Gamemode_Main* mode = Mode()) mode->OnStartingNewRound.Remove(&destroyer, &DestroyAfter::DestroyNaw);
}

bool WaterPlayerLevel(const SceneObject& water, float& level) {
    return WaterController::PlayerLevel(water, level);
}

PlayerOnServer_Main* LocalPlayer() {
    return PlayerOnServer_Main::MyPlayer();
}
PlayerOnServer_Main* PlayerByOwnerID(uint64_t id) {
    MainModeLoad* loader = MainModeLoad::instance.Get();
    return loader ? loader->GetPlayerByOwnerID(id) : nullptr;
}
// A null record gives the local client's network ID, not 0, so the result does not prove that a
// record was passed.
uint64_t PlayerIDOf(PlayerOnServer_Main* player) {
    return player ? player->PlayerID : VantrelNetwork::PlayerID();
}
const RoleInfo* RoleOf(PlayerOnServer_Main* player) {
    return player ? &player->Role() : nullptr;
}
// Null without a mode or with an empty team list. The pointer leads into Teams itself, so it holds
// only while that list is not changed.
const RoleInfo* NeutralRole() {
    Gamemode_Main* mode = Mode();
    return mode && !mode->Teams.empty() ? &mode->Teams[0] : nullptr;
}
// Until the local record exists karma reads as 1000, not 0.
int32_t LocalKarma() {
    PlayerOnServer_Main* local = LocalPlayer();
    return local ? local->Karma : 1000;
}
// The room's value wins whenever the key is present. With "30" stored in the room and "5" as the
// fallback the result is "30"; with the key absent, or outside a room, it is "5".
std::string GameSetting(const std::string& key, const std::string& fallback) {
    KeyValueSetting found;
    if (auto room = VantrelNetwork::CurrentRoom(); room && room->HasData(key, found)) return found.Value;
    return fallback;
}
// Points for a null record are dropped, not kept for later; AddKill and AddDeath do the same.
void AddScore(PlayerOnServer_Main* player, int howMuch) {
    if (player) player->AddScore(howMuch);
}
void AddKill(PlayerOnServer_Main* player, int howMuch) {
    if (player) player->AddKill(howMuch);
}
void AddDeath(PlayerOnServer_Main* player, int howMuch) {
    if (player) player->AddDeath(howMuch);
}
void SetRagdoll(PlayerOnServer_Main* player, SceneObject& ragdoll) {
    if (player) player->SetRagdoll(&ragdoll);
}
void SetCorpseData(SceneObject& ragdoll, const std::vector<std::string>& tokens, const AttackerInfo& trace) {
    DeadPlayer_Info::SetCorpseData(ragdoll, tokens, trace);
}
int RoundSecondsLeft() {
    TimeUpdater* clock = TimeUpdater::Instance();
    return clock ? clock->LastTimeInSeconds : 0;
}
// Returns 0 without a clock, so a caller working out a share of the round must test it before
// dividing.
int RoundTime() {
    TimeUpdater* clock = TimeUpdater::Instance();
    return clock ? clock->RoundTime : 0;
}
void AddRoundTime(int seconds) {
    if (TimeUpdater* clock = TimeUpdater::Instance()) clock->AddTime(seconds);
}
void Nominate(const std::string& category, int value) {
    if (BestPlayersData* best = Virtual::GlobalInGameEvents().BestPlayersData.Get())
        best->AddMyPretendent(category, value);
}
void ShowDamageDirection(Vector3 from) {
    if (CrosshairController* crosshair = CrosshairController::instance.Get())
        crosshair->UpdateDamagePosition(from);
}

// Dead players are passed over silently, but a living one without a body is logged as an error and
// left out. The list can therefore be shorter than the number of living players. It is a snapshot
// of raw pointers, to be used at once and built anew next time.
std::vector<Transform*> LivingBodies() {
    std::vector<Transform*> bodies;
    MainModeLoad* loader = MainModeLoad::instance.Get();
    if (!loader) return bodies;
    for (PlayerOnServer_Main* player : loader->Players()) {
        if (!player || !player->PlayerAlive()) continue;
        PlayerGameModeController* body = player->Player.Get();
        if (!body) {
            Log::Error("AI_Main UpdateTarget player.Player is null!");
            continue;
        }
        bodies.push_back(body->PlayerTransform.Get());
    }
    return bodies;
}
void RecordMove() {
    if (PlayerActiveController* watcher = PlayerActiveController::Instance()) watcher->UpdatePlayerMoveTime();
}
void RecordLook() {
    if (PlayerActiveController* watcher = PlayerActiveController::Instance()) watcher->UpdateMouseTime();
}
bool MapChangeInProgress() {
    MapChanger* changer = MapChanger::Instance();
    return changer && changer->MapChangeInProgress();
}
std::string PlayerName(PlayerOnServer_Main* player) {
    return player ? player->Name() : "";
}
std::string AppearancePage(const Ref<WeaponSwitcher>& switcher) {
    return switcher ? switcher->CurrentPage : std::string();
}
// Copies the state of this moment, so it must be taken again after a weapon change. Any one of the
// first-person object, the third-person object or the weapon base makes exists true. A weapon
// without a gun base keeps disableAim false and crosshair 0, the normal one.
HeldWeapon CurrentWeapon(const Ref<WeaponController>& weapons) {
    HeldWeapon held;
    WeaponController* controller = weapons.Get();
    if (!controller) return held;
    const WeaponCurrent& current = controller->CurrentWeapon;
    held.exists = current.FirstObject || current.ThirdObject || current.WeaponBase;
    held.canAim = current.Weapon.CanAIM;
    held.destroying = current.DestroyInProgress;
    held.aimPoint = current.AimPoint.Get();
    if (WeaponGunBase* base = current.WeaponBase.Get()) {
        held.disableAim = base->DisableAIM;
        held.crosshair = static_cast<int>(base->CrosshairType);
    }
    return held;
}
bool Reloading(const Ref<WeaponController>& weapons) {
    return weapons && weapons->ReloadingNaw;
}
// Add gets only the function and no owner, so nothing here ties the entry to the listener's
// lifetime. Without a weapon controller the listener is dropped and never called.
void OnWeaponChanged(const Ref<WeaponController>& weapons, std::function<void(TypeOfWeapon)> listener) {
    if (weapons) weapons->OnWeaponChanged.Add(std::move(listener));
}
// The event passes a weapon type that this listener does not take, so a small wrapper swallows the
// argument. The listener is moved into the wrapper, which then owns it.
void BeforeNewWeaponSpawned(const Ref<WeaponController>& weapons, std::function<void()> listener) {
    if (weapons)
        weapons->BeforeNewWeaponSpawned.Add([listener = std::move(listener)](TypeOfWeapon) { listener(); });
}
void SyncWalkXY(const Ref<WeaponController>& weapons, float x, float y) {
    if (weapons) weapons->SyncWalkXY(x, y);
}

}  // namespace vantrel::PlayerServices
