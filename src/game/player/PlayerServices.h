#pragma once
// What the body uses of the in-game menu, the round engine, the map's water and the session's registry.
// Each call has a plain answer while that piece is absent from the scene (an offline practice body), so
// the body walks without them.
#include <cstdint>
#include <string>
#include <vector>

#include <functional>

#include "base/Math.h"
#include "engine/scene/Object.h"

namespace vantrel {

class Damager;
class DestroyAfter;
class WeaponController;
class WeaponSwitcher;
class Transform;
class Camera;
enum class TypeOfWeapon : int32_t;
class SceneObject;
class PlayerOnServer_Main;
struct RoleInfo;
class AttackerInfo;

namespace PlayerServices {

// The in-game menu state. Without one the game page counts as shown and nothing is locked.
std::string MenuState();
std::string GameMenuMode();
bool MouseLocked();
bool InputLocked();
bool IsWireMenu();
bool MenuIsGame();
void OpenGame();
void OpenMenu();
void OpenShop();
void OpenQMenu();
void OpenPlayerlist();
void OpenChat();

// The round engine.
bool HasGameMode();
bool EnableBhop();
bool RoundPrepareEnded();
bool EnableDamageInRoundPrepare();
bool TeamDamageEnabled();
bool RoundInProgress();
float RagdollDestroyTime();
/// The mode's type number; -1 without a mode.
int GamemodeType();
bool SubscribeNewRound(Damager& damager);
void UnsubscribeNewRound(Damager& damager);
bool SubscribeNewRound(DestroyAfter& destroyer);
void UnsubscribeNewRound(DestroyAfter& destroyer);

// The map's water: the players' surface height of a water volume, or none.
bool WaterPlayerLevel(const SceneObject& water, float& level);

// The session's registry and the local player's record.
PlayerOnServer_Main* LocalPlayer();
PlayerOnServer_Main* PlayerByOwnerID(uint64_t id);
uint64_t PlayerIDOf(PlayerOnServer_Main* player);
const RoleInfo* RoleOf(PlayerOnServer_Main* player);
int32_t LocalKarma();
/// The mode's first team, the neutral one.
const RoleInfo* NeutralRole();
/// The room's setting of that key, else the default.
std::string GameSetting(const std::string& key, const std::string& fallback);
/// Score, kills and deaths on a per-player record, counted on every peer.
void AddScore(PlayerOnServer_Main* player, int howMuch);
void AddKill(PlayerOnServer_Main* player, int howMuch);
void AddDeath(PlayerOnServer_Main* player, int howMuch);
/// Announces a body's corpse on its player's record.
void SetRagdoll(PlayerOnServer_Main* player, SceneObject& ragdoll);
/// The corpse record: its inherited tokens and the trace of the killing record.
void SetCorpseData(SceneObject& ragdoll, const std::vector<std::string>& tokens, const AttackerInfo& trace);
/// Seconds left on the round clock and its length; 0 without a clock.
int RoundSecondsLeft();
int RoundTime();
void AddRoundTime(int seconds);
/// A best-player nomination of the category with a value.
void Nominate(const std::string& category, int value);
/// The damage-direction ring of the local interface.
void ShowDamageDirection(Vector3 from);

/// The bodies of the registered players who are alive.
std::vector<Transform*> LivingBodies();
/// The inactivity watcher: the player moved, or looked.
void RecordMove();
void RecordLook();
/// A map change of the map vote is under way.
bool MapChangeInProgress();
/// The display name on a player's record; empty without one.
std::string PlayerName(PlayerOnServer_Main* player);

/// The current page of the appearance menu; empty without one.
std::string AppearancePage(const Ref<WeaponSwitcher>& switcher);

// The body's weapons.
struct HeldWeapon {
    bool exists = false;
    bool canAim = false;
    bool destroying = false;
    bool disableAim = false;
    /// Normal 0, Disabled 1, Sniper 2.
    int crosshair = 0;
    Transform* aimPoint = nullptr;
};
HeldWeapon CurrentWeapon(const Ref<WeaponController>& weapons);
bool Reloading(const Ref<WeaponController>& weapons);
/// Listens until the listener's owner goes; the listener checks that itself.
void OnWeaponChanged(const Ref<WeaponController>& weapons, std::function<void(TypeOfWeapon)> listener);
void BeforeNewWeaponSpawned(const Ref<WeaponController>& weapons, std::function<void()> listener);
void SyncWalkXY(const Ref<WeaponController>& weapons, float x, float y);

}  // namespace PlayerServices
}  // namespace vantrel
