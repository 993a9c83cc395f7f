#pragma once
// What the weapons use of the body, the round, the crosshair, the profile and the network, gathered in
// one place so that each weapon reads as its rules and not as the plumbing to its neighbours.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "base/Value.h"
#include "engine/input/Key.h"
#include "game/core/ItemKinds.h"
#include "game/core/SharedRecords.h"
#include "game/weapons/WeaponTypes.h"

namespace vantrel {

class AimController;
class Animator;
class Collider;
class Component;
class CrosshairController;
class ItemDataBase;
class ItemObserverHelper;
class Mobile;
class PhysicsCaster;
class ModelController;
class ModelInfo;
class PersonController;
class PlayerHealth;
class SceneObject;
class ToModelLinks;
class Transform;
class Translator;
class VantrelSyncView;
class WeaponController;
class WeaponGunBase;
enum class Person : int32_t;

namespace body {

inline constexpr Person FirstPerson = static_cast<Person>(0);
inline constexpr Person ThirdPerson = static_cast<Person>(1);
inline constexpr Person FreeFly = static_cast<Person>(2);

// Network ---------------------------------------------------------------------------------------------
bool InRoom();
bool IsMasterClient();
/// The view is the local player's; with no room, the local copy is the only one and decides.
bool IsMine(VantrelSyncView* view);
/// Network-instantiates a template owned by the local player (or the scene); none outside a room.
SceneObject* Instantiate(const std::string& resource, Vector3 position, Quaternion rotation,
                         std::vector<Value> data = {}, bool isScene = false);
/// Network destroy in a room (only what the local player owns), a local destroy otherwise.
void Destroy(SceneObject* object);
void RemoveRPCs(VantrelSyncView* view);

// Input of the body ----------------------------------------------------------------------------------
bool GetKey(const Ref<Mobile>& mobile, Key key);
bool GetKeyDown(const Ref<Mobile>& mobile, Key key);
Vector2 Walk(const Ref<Mobile>& mobile);
Vector2 Look(const Ref<Mobile>& mobile);
void SetWalkX(const Ref<Mobile>& mobile, float x);
Component* AlwaysActive(const Ref<Mobile>& mobile);
/// The player's menu shows the plain game page.
bool IsGameMenu();
/// The in-game menu's short lock after a menu change.
bool MouseLocked();

// Body parts -----------------------------------------------------------------------------------------
/// Takes a weapon's links to the body's parts and joins the body's aim and model events.
void TakeBodyLinks(WeaponGunBase& weapon);
void LeaveBodyEvents(WeaponGunBase& weapon);
bool Aiming(const Ref<AimController>& aim);
/// The world item of the camera-centre hit nearer than `maxDistance`; while the body has no camera
/// caster, a ray along `fallback`.
ItemDataBase* LookedAtItem(const Ref<PhysicsCaster>& caster, Transform* fallback, float maxDistance);
Person CurrentPerson(const Ref<PersonController>& person);
Animator* ModelAnimator(const Ref<ToModelLinks>& links, const Ref<ModelController>& model);
/// Joins the model controller's model-loaded event for the owner's lifetime.
void JoinModelLoaded(const Ref<ModelController>& model, WeaponController* owner);
/// The attach points of a loaded player model, or none.
void ModelInfoOf(SceneObject* model, Ref<ModelInfo>& out);
Transform* AttachPoint(const Ref<ModelInfo>& info, TypeOfWeapon kind);
void SetSkin(SceneObject* root, const std::string& skin);
/// The aim point that a first-person model carries, or none.
Transform* AimPointOf(SceneObject* firstPerson);

// Damage ---------------------------------------------------------------------------------------------
/// The collider's damageable, or the main damageable its pointer names; none otherwise.
Component* DamagerOf(Collider* collider);
void ApplyDamage(Component* damager, const AttackerInfo& info);
/// Joins a damageable's death event for the owner's lifetime.
void JoinDeath(const Ref<PlayerHealth>& health, Component* owner, std::function<void()> listener);
DamagerParticleType ParticleKind(Component* damager);
float HealthOf(Component* damager);
/// Exactly a player's health, not another damageable.
bool IsPlayerHealth(Component* damager);
/// The team id of the player whose health this is; -1 when none.
int32_t TeamOfPlayer(Component* playerHealth);
int32_t MyTeam();
AttackerInfo FromMyPlayer(float dmg, const std::string& weapon, bool flamethrower);
void Explosion(const std::string& weapon, float radius, float damage, const std::string& effect,
               Vector3 position);

// Interface ------------------------------------------------------------------------------------------
void AddCrosshairSize(const Ref<CrosshairController>& crosshair, float howMuch);
void ShowHit(const Ref<CrosshairController>& crosshair);
void ShowSystemMessage(const std::string& text);
std::string TextOf(Translator* text);

// Round, map and profile -----------------------------------------------------------------------------
bool RoundInProgress();
bool ReStartInProgress();
bool WeaponTimeLimited();
float WeaponDestroyTime();
/// The map changer exists and no map change runs.
bool MapChangeAllowsDrops();
void ClearOnRoundEnd(SceneObject* object, bool networked, bool timeLimited, float timeToDestroy);
/// Joins the round engine's new-round event; false while there is no round engine yet.
bool JoinNewRound(ItemObserverHelper& observer);
void LeaveNewRound(ItemObserverHelper& observer);
GamemodeType CurrentMode();
/// The saved loadout of the current mode: item names and skins in order.
std::vector<std::pair<std::string, std::string>> Loadout();
void ResetLoadout();
bool BloodEnabled();
/// The local player's role name; empty when unknown.
std::string MyRoleName();
void MarkDNA(SceneObject* object);

}  // namespace body
}  // namespace vantrel
