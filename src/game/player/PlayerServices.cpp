#include "game/player/PlayerServices.h"

#include "engine/scene/SceneObject.h"
#include "game/core/GlobalInGame.h"
#include "game/core/Virtual.h"
#include "game/hud/CrosshairController.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/RoomHandler.h"
#include "game/network/VantrelNetwork.h"
#include "game/player/Damager.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

namespace vantrel::PlayerServices {

static CurrentMenu* Menu() {
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) return menu;
    return Virtual::GlobalInGameEvents().Menu.Get();
}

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

bool HasGameMode() {
    return false;
}
bool EnableBhop() {
    return false;
}
bool RoundPrepareEnded() {
    return true;
}
bool EnableDamageInRoundPrepare() {
    return false;
}
bool TeamDamageEnabled() {
    return false;
}
bool RoundInProgress() {
    return false;
}
float RagdollDestroyTime() {
    return 600;
}
int GamemodeType() {
    return -1;
}
bool SubscribeNewRound(Damager&) {
    return false;
}
void UnsubscribeNewRound(Damager&) {}
bool SubscribeNewRound(DestroyAfter&) {
    return false;
}
void UnsubscribeNewRound(DestroyAfter&) {}

bool WaterPlayerLevel(const SceneObject&, float&) {
    return false;
}

PlayerOnServer_Main* LocalPlayer() {
    return nullptr;
}
PlayerOnServer_Main* PlayerByOwnerID(uint64_t) {
    return nullptr;
}
uint64_t PlayerIDOf(PlayerOnServer_Main*) {
    return VantrelNetwork::PlayerID();
}
const RoleInfo* RoleOf(PlayerOnServer_Main*) {
    return nullptr;
}
const RoleInfo* NeutralRole() {
    return nullptr;
}
int32_t LocalKarma() {
    return 1000;
}

std::string GameSetting(const std::string& key, const std::string& fallback) {
    KeyValueSetting found;
    if (auto room = VantrelNetwork::CurrentRoom(); room && room->HasData(key, found)) return found.Value;
    return fallback;
}
void AddScore(PlayerOnServer_Main*, int) {}
void AddKill(PlayerOnServer_Main*, int) {}
void AddDeath(PlayerOnServer_Main*, int) {}
void SetRagdoll(PlayerOnServer_Main*, SceneObject&) {}
void SetCorpseData(SceneObject&, const std::vector<std::string>&, const AttackerInfo&) {}
int RoundSecondsLeft() {
    return 0;
}
int RoundTime() {
    return 0;
}
void AddRoundTime(int) {}
void Nominate(const std::string&, int) {}
void ShowDamageDirection(Vector3 from) {
    if (CrosshairController* crosshair = CrosshairController::instance.Get())
        crosshair->UpdateDamagePosition(from);
}

bool MapChangeInProgress() {
    return false;
}
std::string PlayerName(PlayerOnServer_Main*) {
    return "";
}
std::string AppearancePage(const Ref<WeaponSwitcher>&) {
    return "";
}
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
void OnWeaponChanged(const Ref<WeaponController>& weapons, std::function<void(TypeOfWeapon)> listener) {
    if (weapons) weapons->OnWeaponChanged.Add(std::move(listener));
}
void BeforeNewWeaponSpawned(const Ref<WeaponController>& weapons, std::function<void()> listener) {
    if (weapons)
        weapons->BeforeNewWeaponSpawned.Add([listener = std::move(listener)](TypeOfWeapon) { listener(); });
}
void SyncWalkXY(const Ref<WeaponController>& weapons, float x, float y) {
    if (weapons) weapons->SyncWalkXY(x, y);
}

}  // namespace vantrel::PlayerServices
