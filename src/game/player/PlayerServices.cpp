#include "game/player/PlayerServices.h"

#include "engine/scene/SceneObject.h"
#include "game/network/RoomHandler.h"
#include "game/network/VantrelNetwork.h"
#include "game/player/Damager.h"

namespace vantrel::PlayerServices {

std::string MenuState() {
    return "Game";
}
std::string GameMenuMode() {
    return "";
}
bool MouseLocked() {
    return false;
}
bool InputLocked() {
    return false;
}
bool IsWireMenu() {
    return MenuState() == "WireMenu";
}
bool MenuIsGame() {
    const std::string state = MenuState();
    return state == "Game" || state == "Vehicle";
}
void OpenGame() {}
void OpenMenu() {}
void OpenShop() {}
void OpenQMenu() {}
void OpenPlayerlist() {}
void OpenChat() {}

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
void ShowDamageDirection(Vector3) {}

std::string AppearancePage(const Ref<WeaponSwitcher>&) {
    return "";
}
HeldWeapon CurrentWeapon(const Ref<WeaponController>&) {
    return {};
}
bool Reloading(const Ref<WeaponController>&) {
    return false;
}
void OnWeaponChanged(const Ref<WeaponController>&, std::function<void(TypeOfWeapon)>) {}
void BeforeNewWeaponSpawned(const Ref<WeaponController>&, std::function<void()>) {}
void SyncWalkXY(const Ref<WeaponController>&, float, float) {}

}  // namespace vantrel::PlayerServices
