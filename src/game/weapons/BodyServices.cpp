#include "game/weapons/BodyServices.h"

#include <cstdlib>

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SaveController.h"
#include "game/core/Translator.h"
#include "game/hud/CrosshairController.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/RoomHandler.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/weapons/ItemDataBase.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"
#include "game/weapons/WeaponMotion.h"

namespace vantrel::body {

// Network ---------------------------------------------------------------------------------------------

bool InRoom() {
    return VantrelNetwork::InRoom();
}

bool IsMasterClient() {
    return !InRoom() || VantrelNetwork::IsMasterClient();
}

bool IsMine(VantrelSyncView* view) {
    if (!InRoom()) return true;
    return view && view->IsMine();
}

SceneObject* Instantiate(const std::string& resource, Vector3 position, Quaternion rotation,
                         std::vector<Value> data, bool isScene) {
    return VantrelNetwork::Instantiate(resource, position, rotation, std::move(data), isScene);
}

void Destroy(SceneObject* object) {
    if (!object) return;
    if (InRoom())
        VantrelNetwork::Destroy(object);
    else
        Runtime::Get().Destroy(*object);
}

void RemoveRPCs(VantrelSyncView* view) {
    if (view && InRoom()) VantrelNetwork::RemoveRPCs(*view);
}

// Input of the body ----------------------------------------------------------------------------------

bool GetKey(const Ref<Mobile>&, Key key) {
    return Input::Get().GetKey(key);
}

bool GetKeyDown(const Ref<Mobile>&, Key key) {
    return Input::Get().GetKeyDown(key);
}

Vector2 Walk(const Ref<Mobile>&) {
    return {Input::Get().GetAxis("Horizontal"), Input::Get().GetAxis("Vertical")};
}

Vector2 Look(const Ref<Mobile>&) {
    return {Input::Get().GetAxis("Mouse X"), Input::Get().GetAxis("Mouse Y")};
}

void SetWalkX(const Ref<Mobile>&, float) {}

Component* AlwaysActive(const Ref<Mobile>&) {
    return nullptr;
}

bool IsGameMenu() {
    return true;
}

bool MouseLocked() {
    CurrentMenu* menu = CurrentMenu::instance.Get();
    return menu && menu->MouseLocked;
}

// Body parts -----------------------------------------------------------------------------------------

void TakeBodyLinks(WeaponGunBase& weapon) {
    if (weapon.Weapon)
        weapon.WeaponRecoil = weapon.Weapon->Owner().GetComponentInChildren<WeaponRecoil>(true);
}

void LeaveBodyEvents(WeaponGunBase&) {}

bool Aiming(const Ref<AimController>&) {
    return false;
}

ItemDataBase* LookedAtItem(const Ref<PhysicsCaster>&, Transform* fallback, float maxDistance) {
    if (!fallback) return nullptr;
    auto hit = PhysicsModule::Get().Raycast(fallback->Position(), fallback->Forward(), maxDistance);
    if (!hit || !hit->collider || hit->distance >= maxDistance) return nullptr;
    return hit->collider->Owner().GetComponent<ItemDataBase>();
}

Person CurrentPerson(const Ref<PersonController>&) {
    return FirstPerson;
}

Animator* ModelAnimator(const Ref<ToModelLinks>&, const Ref<ModelController>&) {
    return nullptr;
}

void JoinModelLoaded(const Ref<ModelController>&, WeaponController*) {}

void ModelInfoOf(SceneObject*, Ref<ModelInfo>&) {}

Transform* AttachPoint(const Ref<ModelInfo>&, TypeOfWeapon) {
    return nullptr;
}

void SetSkin(SceneObject*, const std::string&) {}

Transform* AimPointOf(SceneObject*) {
    return nullptr;
}

// Damage ---------------------------------------------------------------------------------------------

Component* DamagerOf(Collider*) {
    return nullptr;
}

void ApplyDamage(Component*, const AttackerInfo&) {}

void JoinDeath(const Ref<PlayerHealth>&, Component*, std::function<void()>) {}

DamagerParticleType ParticleKind(Component*) {
    return DamagerParticleType::Default;
}

float HealthOf(Component*) {
    return 0;
}

bool IsPlayerHealth(Component*) {
    return false;
}

int32_t TeamOfPlayer(Component*) {
    return -1;
}

int32_t MyTeam() {
    return -1;
}

AttackerInfo FromMyPlayer(float dmg, const std::string& weapon, bool flamethrower) {
    return AttackerInfo(weapon, dmg, 0, flamethrower, VantrelNetwork::PlayerID(), false, {});
}

void Explosion(const std::string&, float, float, const std::string& effect, Vector3 position) {
    if (!effect.empty()) Instantiate(effect, position, Quaternion::Identity());
}

// Interface ------------------------------------------------------------------------------------------

void AddCrosshairSize(const Ref<CrosshairController>&, float) {}

void ShowHit(const Ref<CrosshairController>&) {}

void ShowSystemMessage(const std::string& text) {
    Log::Info("{}", text);
}

std::string TextOf(Translator* text) {
    return text ? text->LastText() : std::string();
}

// Round, map and profile -----------------------------------------------------------------------------

bool RoundInProgress() {
    return true;
}

bool ReStartInProgress() {
    return false;
}

bool WeaponTimeLimited() {
    return false;
}

float WeaponDestroyTime() {
    return 0;
}

bool MapChangeAllowsDrops() {
    return InRoom();
}

void ClearOnRoundEnd(SceneObject*, bool, bool, float) {}

bool JoinNewRound(Component*, std::function<void()>) {
    return false;
}

void LeaveNewRound(Component*) {}

GamemodeType CurrentMode() {
    auto room = VantrelNetwork::CurrentRoom();
    KeyValueSetting setting;
    if (!room || !room->HasData("gamemode", setting)) return GamemodeType::None;
    char* end = nullptr;
    const long value = std::strtol(setting.Value.c_str(), &end, 10);
    if (end == setting.Value.c_str() || *end) return GamemodeType::None;
    return static_cast<GamemodeType>(value);
}

std::vector<std::pair<std::string, std::string>> Loadout() {
    std::vector<std::pair<std::string, std::string>> out;
    SaveController* save = SaveController::instance.Get();
    if (!save) return out;
    for (const Item& item : save->Data.Inventory.GetPlayerPreset(CurrentMode()).GameItems())
        if (item) out.emplace_back(item->ItemName, item->SkinName());
    return out;
}

void ResetLoadout() {
    if (SaveController* save = SaveController::instance.Get())
        save->Data.Inventory.GetPlayerPreset(CurrentMode()).ResetGameItems();
}

bool BloodEnabled() {
    SaveController* save = SaveController::instance.Get();
    return save ? save->Data.BloodEnabled : true;
}

std::string MyRoleName() {
    return {};
}

void MarkDNA(SceneObject*) {}

}  // namespace vantrel::body
