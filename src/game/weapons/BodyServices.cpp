/*
 * Gives weapon code free functions for reaching the body, network, round, interface and profile.
 * Most look up the current object on each call and return a neutral default when it is absent, so
 * callers need no null checks of their own. Outside a room the local game acts as owner and
 * master, which lets the same weapon logic run offline. The event functions come in pairs: what
 * TakeBodyLinks and JoinNewRound subscribe, LeaveBodyEvents and LeaveNewRound remove, using the
 * subscriber's address as the key.
 */
#include "game/weapons/BodyServices.h"

#include <cstdlib>

#include "base/Log.h"
#include "engine/animation/Animator.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SaveController.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/hud/CrosshairController.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/RoomHandler.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/AimController.h"
#include "game/player/Damager.h"
#include "game/player/GameHelper.h"
#include "game/player/Mobile.h"
#include "game/player/ModelController.h"
#include "game/player/ModelInfo.h"
#include "game/player/PersonController.h"
#include "game/player/PhysicsCaster.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerServices.h"
#include "game/player/SkinHelper.h"
#include "game/player/ToModelLinks.h"
#include "game/session/ClearEndRound.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MapChanger.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/PlayerDNA.h"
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
    // With no room there is no other peer to do the master's work, so the local game takes that
    // part.
    return !InRoom() || VantrelNetwork::IsMasterClient();
}

bool IsMine(VantrelSyncView* view) {
    // The room test comes first, so offline even a null view counts as owned; in a room a null
    // view belongs to nobody.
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

// A body without its input facade (a bare test body) reads the engine's input directly.
bool GetKey(const Ref<Mobile>& mobile, Key key) {
    if (Mobile* m = mobile.Get()) return m->GetKey(key);
    return Input::Get().GetKey(key);
}

bool GetKeyDown(const Ref<Mobile>& mobile, Key key) {
    if (Mobile* m = mobile.Get()) return m->GetKeyDown(key);
    return Input::Get().GetKeyDown(key);
}

Vector2 Walk(const Ref<Mobile>& mobile) {
    if (Mobile* m = mobile.Get()) return m->Walk;
    return {Input::Get().GetAxis("Horizontal"), Input::Get().GetAxis("Vertical")};
}

Vector2 Look(const Ref<Mobile>& mobile) {
    if (Mobile* m = mobile.Get()) return m->Mouse;
    return {Input::Get().GetAxis("Mouse X"), Input::Get().GetAxis("Mouse Y")};
}

void SetWalkX(const Ref<Mobile>& mobile, float x) {
    // Unlike the readers above, this has no engine fallback: without a Mobile there is no stored
    // walk value to change, and the call does nothing.
    if (Mobile* m = mobile.Get()) m->Walk.x = x;
}

Component* AlwaysActive(const Ref<Mobile>& mobile) {
    Mobile* m = mobile.Get();
    return m ? m->AlwaysActiveHost.Get() : nullptr;
}

bool IsGameMenu() {
    return PlayerServices::MenuIsGame();
}

bool MouseLocked() {
    CurrentMenu* menu = CurrentMenu::instance.Get();
    return menu && menu->MouseLocked;
}

// Body parts -----------------------------------------------------------------------------------------

void TakeBodyLinks(WeaponGunBase& weapon) {
    // The weapon's controller must be set beforehand; without it no link is taken and no event
    // joined.
    WeaponController* controller = weapon.Weapon.Get();
    if (!controller) return;
    SceneObject& body = controller->Owner();
    // Links found on the weapon's parents are copied first, as a block, and may themselves be
    // empty. The searches below fill only what is still missing, so a link supplied here is never
    // replaced by a search result.
    if (ToModelLinks* links = weapon.Owner().GetComponentInParent<ToModelLinks>()) {
        weapon.mobile = links->Mobile;
        weapon.AimController = links->AimController;
        weapon.PersonController = links->PersonController;
        weapon.PhysicsCaster = links->PhysicsCaster;
        weapon.ComponentHelper = links->ComponentHelper;
        weapon.CrosshairController = links->CrosshairController;
        weapon.WeaponRecoil = links->WeaponRecoil;
    }
    if (!weapon.mobile) weapon.mobile = body.GetComponentInChildren<Mobile>(true);
    if (!weapon.AimController) weapon.AimController = body.GetComponentInChildren<AimController>(true);
    if (!weapon.PersonController)
        weapon.PersonController = body.GetComponentInChildren<PersonController>(true);
    if (!weapon.PhysicsCaster) weapon.PhysicsCaster = body.GetComponentInChildren<PhysicsCaster>(true);
    if (!weapon.WeaponRecoil) weapon.WeaponRecoil = body.GetComponentInChildren<WeaponRecoil>(true);
    // The crosshair on screen is the local player's; another body's copy leaves it alone.
    if (!weapon.CrosshairController && IsMine(controller->VView.Get()))
        weapon.CrosshairController = CrosshairController::instance;
    // Subscribing waits until the links are final, so that the weapon listens to the aim
    // controller it will actually use.
    if (AimController* aim = weapon.AimController.Get())
        aim->OnAimCameraChanged.Add(&weapon, &WeaponGunBase::OnAimChanged);
    if (ModelController* model = controller->Model.Get())
        model->OnModelLoaded.Add(&weapon, &WeaponGunBase::SetReloadingModificator);
}

// Call this while the weapon still holds the same AimController and controller model as when it
// joined. The events are found through those links, so replacing or clearing them first would
// leave the old subscriptions behind.
void LeaveBodyEvents(WeaponGunBase& weapon) {
    if (AimController* aim = weapon.AimController.Get()) aim->OnAimCameraChanged.RemoveAll(&weapon);
    if (WeaponController* controller = weapon.Weapon.Get())
        if (ModelController* model = controller->Model.Get()) model->OnModelLoaded.RemoveAll(&weapon);
}

bool Aiming(const Ref<AimController>& aim) {
    AimController* a = aim.Get();
    return a && a->Aim;
}

ItemDataBase* LookedAtItem(const Ref<PhysicsCaster>& caster, Transform* fallback, float maxDistance) {
    if (PhysicsCaster* c = caster.Get()) {
        // The limit is exclusive: with maxDistance 3, a hit at 2.9 counts and one at 3 does not. A
        // caster that hit nothing suitable ends the search, since the fallback ray is only for
        // bodies without a caster.
        if (!c->HitedCenter() || c->HitCenter().distance >= maxDistance || !c->HitCenter().collider)
            return nullptr;
        return c->HitCenter().collider->Owner().GetComponent<ItemDataBase>();
    }
    if (!fallback) return nullptr;
    auto hit = PhysicsModule::Get().Raycast(fallback->Position(), fallback->Forward(), maxDistance);
    // The ray may reach exactly maxDistance, so the distance is tested again to keep the same
    // exclusive limit as the caster branch.
    if (!hit || !hit->collider || hit->distance >= maxDistance) return nullptr;
    return hit->collider->Owner().GetComponent<ItemDataBase>();
}

Person CurrentPerson(const Ref<PersonController>& person) {
    PersonController* p = person.Get();
    // A body without a person controller is treated as being in first person.
    return p ? p->CurrentPerson : FirstPerson;
}

Animator* ModelAnimator(const Ref<ToModelLinks>& links, const Ref<ModelController>& model) {
    ModelController* m = model.Get();
    // The links are consulted only when no model controller was given. A given controller whose
    // animator is missing yields null and does not fall back to the links.
    if (!m)
        if (ToModelLinks* l = links.Get()) m = l->ModelController.Get();
    return m ? m->ModelAnimator.Get() : nullptr;
}

void JoinModelLoaded(const Ref<ModelController>& model, WeaponController* owner) {
    if (ModelController* m = model.Get()) m->OnModelLoaded.Add(owner, &WeaponController::CatchModel);
}

void ModelInfoOf(SceneObject* model, Ref<ModelInfo>& out) {
    if (!model) return;
    // The output is written only on success; without a model or its info the caller keeps whatever
    // reference it had.
    if (ModelInfo* info = model->GetComponentInChildren<ModelInfo>(true)) out = info;
}

Transform* AttachPoint(const Ref<ModelInfo>& info, TypeOfWeapon kind) {
    ModelInfo* m = info.Get();
    if (!m) return nullptr;
    // Both rifle kinds share one centre. Kinds without a centre of their own, None included, fall
    // through to the left hand, but a matched kind whose centre is empty returns null and not the
    // hand.
    switch (kind) {
        case TypeOfWeapon::Rifle:
        case TypeOfWeapon::SniperRifle:
            return m->RifleCenter.Get();
        case TypeOfWeapon::Pistol:
            return m->PistolCenter.Get();
        case TypeOfWeapon::Knife:
            return m->KnifeCenter.Get();
        case TypeOfWeapon::Grenade:
            return m->GrenadeCenter.Get();
        case TypeOfWeapon::None:
            break;
    }
    return m->LeftHand.Get();
}

void SetSkin(SceneObject* root, const std::string& skin) {
    if (SkinHelper* helper = root ? root->GetComponent<SkinHelper>() : nullptr) helper->SetSkin(skin);
}

Transform* AimPointOf(SceneObject* firstPerson) {
    TheAimPoint* point = firstPerson ? firstPerson->GetComponentInChildren<TheAimPoint>(true) : nullptr;
    if (!point) return nullptr;
    // The marker's own transform stands in when tr is empty, so any marker found gives a usable
    // point.
    return point->tr ? point->tr.Get() : &point->GetTransform();
}

// Damage ---------------------------------------------------------------------------------------------

Component* DamagerOf(Collider* collider) {
    return collider ? ToDamager::Resolve(*collider) : nullptr;
}

void ApplyDamage(Component* damager, const AttackerInfo& info) {
    // The cast yields null for a null component or one that is not a Damager, and the damage is
    // then dropped silently.
    if (auto* d = dynamic_cast<Damager*>(damager)) d->ApplyDamage(info);
}

void JoinDeath(const Ref<PlayerHealth>& health, Component*, std::function<void()> listener) {
    if (PlayerHealth* h = health.Get()) h->OnDie.Add(std::move(listener));
}

DamagerParticleType ParticleKind(Component* damager) {
    auto* d = dynamic_cast<Damager*>(damager);
    return d ? d->ParticleType : DamagerParticleType::Default;
}

float HealthOf(Component* damager) {
    auto* d = dynamic_cast<Damager*>(damager);
    // Zero also stands for a component without health, so this value alone cannot tell a dead
    // target from one that is no Damager.
    return d ? d->GetHealth() : 0;
}

bool IsPlayerHealth(Component* damager) {
    // Comparing typeid excludes classes derived from PlayerHealth, which a dynamic_cast would
    // accept. The null test must come first, because typeid on a dereferenced null pointer throws.
    return damager && typeid(*damager) == typeid(PlayerHealth);
}

namespace {
// Returns -1 for a missing player as well as a missing role. Two unknown players therefore compare
// equal, so test for -1 before reading equal ids as the same team.
int32_t TeamOf(PlayerOnServer_Main* player) {
    const RoleInfo* role = player ? PlayerServices::RoleOf(player) : nullptr;
    return role ? role->UniqueTeamID : -1;
}
}  // namespace

int32_t TeamOfPlayer(Component* playerHealth) {
    auto* health = dynamic_cast<PlayerHealth*>(playerHealth);
    // The health component carries no team itself. The path goes from the view on the same object
    // to its player id, then to the registered player and that player's role; a break anywhere
    // gives -1.
    VantrelSyncView* view = health ? health->Owner().GetComponent<VantrelSyncView>() : nullptr;
    return view ? TeamOf(PlayerServices::PlayerByOwnerID(view->PlayerID())) : -1;
}

int32_t MyTeam() {
    return TeamOf(PlayerServices::LocalPlayer());
}

AttackerInfo FromMyPlayer(float dmg, const std::string& weapon, bool flamethrower) {
    Virtual* services = Virtual::v.Get();
    PlayerOnServer_Main* me = services ? services->MyPlayer() : nullptr;
    if (me && me->SpawnedPlayerMovableTransform())
        return AttackerInfo::GenerateFromMyPlayer(dmg, weapon, flamethrower);
    // Outside a session (the weapons range, an offline body) there is no per-player object: the held
    // weapon's body stands in as the source, with the same karma and id that a session would give.
    WeaponController* mine = WeaponController::instance.Get();
    // Without a held weapon the position is zero, and the flag passed below is false, which
    // separates a placeholder from a real position at the origin.
    const Vector3 at = mine ? mine->GetTransform().Position() : Vector3::Zero();
    return AttackerInfo(weapon, dmg, PlayerServices::LocalKarma(), flamethrower, VantrelNetwork::PlayerID(),
                        mine != nullptr, at);
}

void Explosion(const std::string& weapon, float radius, float damage, const std::string& effect,
               Vector3 position) {
    GameHelper::Explosion(weapon, radius, damage, effect, position);
}

// Interface ------------------------------------------------------------------------------------------

void AddCrosshairSize(const Ref<CrosshairController>& crosshair, float howMuch) {
    if (CrosshairController* c = crosshair.Get()) c->AddSize(howMuch);
}

void ShowHit(const Ref<CrosshairController>& crosshair) {
    if (CrosshairController* c = crosshair.Get()) c->ShowHit();
}

void ShowSystemMessage(const std::string& text) {
    // Without a chat the text goes to the log. It is passed as an argument and not as the format
    // string, so braces inside a message are printed as they are.
    if (ChatControl* chat = ChatControl::instance.Get())
        chat->ShowSystemMessage(text, false);
    else
        Log::Info("{}", text);
}

std::string TextOf(Translator* text) {
    return text ? text->LastText() : std::string();
}

// Round, map and profile -----------------------------------------------------------------------------

namespace {
// When a Virtual exists its answer is final, even if null; the scene is searched only without one.
// Nothing is cached, so a mode that appears later is found by the next call.
Gamemode_Main* Mode() {
    if (Virtual* v = Virtual::instance()) return v->GameModeBase<Gamemode_Main>();
    return Runtime::Get().FindFirst<Gamemode_Main>();
}
}  // namespace

// A scene without a round engine (the weapons range) counts as a round in progress.
bool RoundInProgress() {
    Gamemode_Main* mode = Mode();
    return !mode || mode->RoundInProgress;
}

bool ReStartInProgress() {
    Gamemode_Main* mode = Mode();
    // Without a mode no restart can be running, so the answer is false, whereas RoundInProgress
    // answers true in the same case.
    return mode && mode->ReStartInProgress;
}

bool WeaponTimeLimited() {
    Gamemode_Main* mode = Mode();
    return mode && mode->WeaponTimeLimited;
}

float WeaponDestroyTime() {
    Gamemode_Main* mode = Mode();
    return mode ? mode->WeaponDestroyTime : 0;
}

bool MapChangeAllowsDrops() {
    MapChanger* changer = MapChanger::Instance();
    // Being in a room is required too, so offline this is false even when a map changer exists.
    return InRoom() && changer && !changer->MapChangeInProgress();
}

void ClearOnRoundEnd(SceneObject* object, bool networked, bool timeLimited, float timeToDestroy) {
    if (!object) return;
    // The networked branch needs a cleaner component and a view on the object. The local branch
    // instantiates its template directly and needs no view.
    if (networked) {
        // The session's cleaner templates live in its content folder.
        SceneObject* cleaner =
            Instantiate("session/ClearEndRoundNetworked", Vector3::Zero(), Quaternion::Identity());
        ClearEndRound* clear = cleaner ? cleaner->GetComponent<ClearEndRound>() : nullptr;
        VantrelSyncView* view = object->GetComponent<VantrelSyncView>();
        if (!clear || !view) return;
        // Set gives the local cleaner its target and timing before Sync announces it. Sync sends
        // the view id because an object pointer means nothing on another peer.
        clear->Set(object, true, timeLimited, timeToDestroy);
        clear->Sync(view->ViewID());
        return;
    }
    SceneObject* prototype = Resources::LoadTemplate("session/ClearEndRound");
    if (!prototype) return;
    if (auto* clear = Runtime::Get().Instantiate(*prototype).GetComponent<ClearEndRound>())
        clear->Set(object, false, timeLimited, timeToDestroy);
}

bool JoinNewRound(ItemObserverHelper& observer) {
    Gamemode_Main* mode = Mode();
    // Nothing is registered in this case, so the observer has to call again once a mode exists.
    if (!mode) return false;
    mode->OnStartingNewRound.Add(&observer, &ItemObserverHelper::CheckSpawn);
    return true;
}

void LeaveNewRound(ItemObserverHelper& observer) {
    if (Gamemode_Main* mode = Mode()) mode->OnStartingNewRound.RemoveAll(&observer);
}

GamemodeType CurrentMode() {
    auto room = VantrelNetwork::CurrentRoom();
    KeyValueSetting setting;
    if (!room || !room->HasData("gamemode", setting)) return GamemodeType::None;
    char* end = nullptr;
    const long value = std::strtol(setting.Value.c_str(), &end, 10);
    // The first test rejects text without leading digits, the second rejects trailing characters:
    // "4" gives 4, while "4x" and an empty value give None.
    if (end == setting.Value.c_str() || *end) return GamemodeType::None;
    return static_cast<GamemodeType>(value);
}

std::vector<std::pair<std::string, std::string>> Loadout() {
    std::vector<std::pair<std::string, std::string>> out;
    SaveController* save = SaveController::instance.Get();
    if (!save) return out;
    // Empty slots are skipped, so a position in the result is not a slot number: an item, a gap
    // and another item give two entries. Without a save the list is empty.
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
    // Blood is on by default until a save is available to say otherwise.
    return save ? save->Data.BloodEnabled : true;
}

std::string MyRoleName() {
    const RoleInfo* role = PlayerServices::RoleOf(PlayerServices::LocalPlayer());
    return role ? role->Name : std::string();
}

void MarkDNA(SceneObject* object) {
    // An object without a PlayerDNA component, or a null one, is left unmarked without any
    // message.
    if (PlayerDNA* trace = object ? object->GetComponent<PlayerDNA>() : nullptr) trace->UpdateDNA_ToMe();
}

}  // namespace vantrel::body
