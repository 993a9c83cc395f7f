/*
 * Turns the owner's input into relayed shots, reloads and showcases, and holds what weapons share:
 * access to the counts, visibility of the two models and the animation blends. BeforeStart ties a
 * weapon to the controller above it and leaves updates enabled only on the owner's copy.
 * BaseUpdate then sends its actions through the controller, whose relays reach every copy. Counts
 * are read and written in the inventory under a cached id that is renewed on each inventory
 * change. The subscriptions made at the start are dropped when the controller announces the next
 * weapon.
 */
#include "game/weapons/WeaponGunBase.h"

#include "base/Log.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelSyncView.h"
#include "game/weapons/AboutWeapon.h"
#include "game/weapons/BodyServices.h"
#include "game/weapons/InventoryBase.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

namespace {
// Hiding and showing moves model objects between these layers instead of switching them off, so
// they stay active.
constexpr int ShownToAll = 0;
constexpr int ShownToPerson = 8;
constexpr int Hidden = 12;

// Limits a blend share to 0..1, so a slow frame lands on the target and not past it: 5 * 0.3 s
// gives 1.5, taken as 1.
float Factor(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
}  // namespace

void WeaponGunBase::Describe(Type<WeaponGunBase>& type) {
    type.Field("animatorFirstPerson", &WeaponGunBase::animatorFirstPerson);
    type.Field("RendererObjects", &WeaponGunBase::RendererObjects);
    type.Field("MaxAmmoIn", &WeaponGunBase::MaxAmmoIn);
    type.Field("MaxAllMagazines", &WeaponGunBase::MaxAllMagazines);
    type.Field("RepeatFire", &WeaponGunBase::RepeatFire);
    type.Field("Source", &WeaponGunBase::Source);
    type.Field("Semi", &WeaponGunBase::Semi);
    type.Field("DisableAIM", &WeaponGunBase::DisableAIM);
    type.Field("CrosshairType", &WeaponGunBase::CrosshairType);
    type.Field("ReloadingSpeedModificator", &WeaponGunBase::ReloadingSpeedModificator);
    type.State("lastFire", &WeaponGunBase::lastFire);
    type.State("LastFire", &WeaponGunBase::LastFire);
    type.State("FirstHided", &WeaponGunBase::FirstHided);
    type.State("ThirdHided", &WeaponGunBase::ThirdHided);
    type.State("hasAnimation", &WeaponGunBase::hasAnimation);
}

// Links and counts ------------------------------------------------------------------------------------

bool WeaponGunBase::ReloadingInProgress() const {
    return Weapon && Weapon->ReloadingNaw;
}

void WeaponGunBase::SetReloadingInProgress(bool value) {
    if (Weapon) Weapon->ReloadingNaw = value;
}

bool WeaponGunBase::isMine() const {
    return Weapon && body::IsMine(Weapon->VView.Get());
}

// Looks the held weapon up by name and keeps the id only once it is found. A miss returns -1 and
// is not cached, so an item that arrives later is picked up by the next call.
int16_t WeaponGunBase::realyID() {
    if (hasRealyID && realyID_ != -1) return realyID_;
    InventoryBase* inventory = Weapon ? Weapon->Inventory.Get() : nullptr;
    if (!inventory) return -1;
    const int16_t found = inventory->GetRealyID(Weapon->CurrentWeapon.Weapon.Name);
    if (found != -1) {
        realyID_ = found;
        hasRealyID = true;
    }
    return found;
}

// The argument is ignored: the cached id is dropped and looked up again, because after an
// inventory change the old one may no longer belong to this weapon.
void WeaponGunBase::SetRealyID(int16_t) {
    realyID_ = -1;
    hasRealyID = false;
    realyID();
}

namespace {
InventoryBase* InventoryOf(const Ref<WeaponController>& weapon) {
    return weapon ? weapon->Inventory.Get() : nullptr;
}
}  // namespace

// The counts live in the inventory, so they outlast this object when a switch replaces it. Without
// an inventory the getters read 0 and the setters do nothing.
int16_t WeaponGunBase::AmmoIN() {
    InventoryBase* inventory = InventoryOf(Weapon);
    return inventory ? inventory->GetHowMuch(realyID(), InventoryHowMuchField::AmmoIN) : 0;
}
void WeaponGunBase::SetAmmoIN(int16_t value) {
    if (InventoryBase* inventory = InventoryOf(Weapon))
        inventory->SetHowMuch(realyID(), value, InventoryHowMuchField::AmmoIN);
}
int16_t WeaponGunBase::AmmoAll() {
    InventoryBase* inventory = InventoryOf(Weapon);
    return inventory ? inventory->GetHowMuch(realyID(), InventoryHowMuchField::AmmoHas) : 0;
}
void WeaponGunBase::SetAmmoAll(int16_t value) {
    if (InventoryBase* inventory = InventoryOf(Weapon))
        inventory->SetHowMuch(realyID(), value, InventoryHowMuchField::AmmoHas);
}
int16_t WeaponGunBase::MaxAllAmmoInventory() {
    InventoryBase* inventory = InventoryOf(Weapon);
    return inventory ? inventory->GetHowMuch(realyID(), InventoryHowMuchField::MaxAmmo) : 0;
}
void WeaponGunBase::SetMaxAllAmmoInventory(int16_t value) {
    if (InventoryBase* inventory = InventoryOf(Weapon))
        inventory->SetHowMuch(realyID(), value, InventoryHowMuchField::MaxAmmo);
}

// Start and end ---------------------------------------------------------------------------------------

void WeaponGunBase::OnStart() {
    BeforeStart();
}

// A weapon started before it hangs on a body finds no controller; it then stays idle and hidden from
// nobody, and the next switch replaces it.
void WeaponGunBase::BeforeStart() {
    WeaponController* controller = Owner().GetComponentInParent<WeaponController>();
    if (!controller) {
        SetEnabled(false);
        return;
    }
    // Must come before isMine, which reports false without a controller; the owner's weapon would
    // then be set up as another copy's.
    Weapon = controller;
    if (Source.Empty()) Source = GetComponent<AudioSource>();
    if (animatorFirstPerson.Empty()) animatorFirstPerson = GetComponent<Animator>();
    body::TakeBodyLinks(*this);
    AlwaysActiveHost = body::AlwaysActive(mobile);
    const bool mine = isMine();
    // Keys are read only under OnUpdate, so disabling the other copies keeps them from firing by
    // themselves; relayed calls still reach them.
    SetEnabled(mine);
    if (!mine) {
        HideGun(body::FirstPerson);
        ShowGunToAll(body::ThirdPerson);
    }
    if (AudioSource* source = Source.Get()) source->SetSpatialBlend(mine ? 0.0f : 1.0f);
    hasAnimation = static_cast<bool>(animatorFirstPerson);
    animatorThirdPerson = controller->CurrentThirdAnimator;
    if (Animator* third = animatorThirdPerson.Get())
        third->SetFloat("ReloadingSpeed", ReloadingSpeedModificator);
    // Both subscriptions below are undone in BeforeWeaponRemoved; one added here must be removed
    // there too.
    if (InventoryBase* inventory = controller->Inventory.Get())
        inventory->OnInventoryChanged.Add(this, &WeaponGunBase::InventoryChanged);
    controller->BeforeNewWeaponSpawned.Add(this, &WeaponGunBase::BeforeWeaponRemoved);
    // Does not promise a known id: realyID tests for -1 as well, so an unresolved id is still
    // looked up on the first read.
    hasRealyID = true;
}

void WeaponGunBase::SetReloadingModificator(SceneObject*, Object* animator, Gender) {
    if (auto* a = dynamic_cast<Animator*>(animator)) a->SetFloat("ReloadingSpeed", ReloadingSpeedModificator);
}

void WeaponGunBase::InventoryChanged() {
    SetRealyID(-1);
}

// Runs while BeforeNewWeaponSpawned is being raised and removes this listener from it, so that
// event has to bear removal during its own raise.
void WeaponGunBase::BeforeWeaponRemoved(TypeOfWeapon) {
    if (!Weapon) return;
    if (InventoryBase* inventory = Weapon->Inventory.Get()) inventory->OnInventoryChanged.RemoveAll(this);
    Weapon->BeforeNewWeaponSpawned.RemoveAll(this);
}

void WeaponGunBase::OnDestroy() {
    body::LeaveBodyEvents(*this);
    if (syncWalkXY) {
        // The walk blend may run on a host that outlives this weapon, so it has to be stopped by
        // hand.
        if (Component* host = AlwaysActiveHost.Get()) host->StopRoutine(syncWalkXY);
    }
}

// Layers ----------------------------------------------------------------------------------------------

void WeaponGunBase::SetLayer(const std::vector<SceneObject*>& objects, int layer) {
    for (SceneObject* object : objects)
        if (object) object->SetLayer(layer);
}

std::vector<SceneObject*> WeaponGunBase::ThirdRenderers() const {
    std::vector<SceneObject*> out;
    if (!Weapon) return out;
    if (AboutWeapon* parts = Weapon->CurrentWeapon.WeaponInfo.Get())
        for (const Ref<SceneObject>& r : parts->WeaponRenderer)
            if (SceneObject* o = r.Get()) out.push_back(o);
    return out;
}

namespace {
std::vector<SceneObject*> Objects(const std::vector<Ref<SceneObject>>& refs) {
    std::vector<SceneObject*> out;
    for (const Ref<SceneObject>& r : refs)
        if (SceneObject* o = r.Get()) out.push_back(o);
    return out;
}
}  // namespace

// Acts only on a hidden gun. HideGun moves a visible model to layer 12, this call moves it to 8,
// and repeating it changes nothing; a model already shown to all stays at 0.
void WeaponGunBase::ShowGunToPerson(Person person) {
    if (person == body::FirstPerson && FirstHided) {
        SetLayer(Objects(RendererObjects), ShownToPerson);
        FirstHided = false;
    } else if (person == body::ThirdPerson && ThirdHided) {
        SetLayer(ThirdRenderers(), ShownToPerson);
        ThirdHided = false;
    }
}

// Does not test the hidden flag, because a model shown to one person is not hidden either and must
// still reach layer 0.
void WeaponGunBase::ShowGunToAll(Person person) {
    if (person == body::FirstPerson) {
        SetLayer(Objects(RendererObjects), ShownToAll);
        FirstHided = false;
    } else if (person == body::ThirdPerson) {
        SetLayer(ThirdRenderers(), ShownToAll);
        ThirdHided = false;
    }
}

void WeaponGunBase::HideGun(Person person) {
    if (person == body::FirstPerson && !FirstHided) {
        SetLayer(Objects(RendererObjects), Hidden);
        FirstHided = true;
    } else if (person == body::ThirdPerson && !ThirdHided) {
        SetLayer(ThirdRenderers(), Hidden);
        ThirdHided = true;
    }
}

// Owner input -----------------------------------------------------------------------------------------

bool WeaponGunBase::InGameMenu() const {
    return body::IsGameMenu();
}
bool WeaponGunBase::MouseLocked() const {
    return body::MouseLocked();
}
bool WeaponGunBase::Aiming() const {
    return body::Aiming(AimController);
}
bool WeaponGunBase::FireKey() const {
    return body::GetKey(mobile, Key::Mouse0);
}
bool WeaponGunBase::FireKeyDown() const {
    return body::GetKeyDown(mobile, Key::Mouse0);
}
bool WeaponGunBase::ReloadKeyDown() const {
    return body::GetKeyDown(mobile, Key::R);
}
Vector2 WeaponGunBase::WalkInput() const {
    return body::Walk(mobile);
}

bool WeaponGunBase::ViewAllowsFire() const {
    const Person view = body::CurrentPerson(PersonController);
    return view == body::FirstPerson || (view == body::ThirdPerson && Aiming());
}

void WeaponGunBase::OnUpdate() {
    BaseUpdate();
}

void WeaponGunBase::BaseUpdate() {
    if (!Weapon || Weapon->WeaponChangeInProgress) return;
    const float now = Time::Now();
    // Automatic weapons fire while the key is held, Semi ones only in the frame it goes down.
    const bool keyWants = (FireKey() && !Semi) || FireKeyDown();
    if (InGameMenu() && !Weapon->ReloadingNaw && !MouseLocked() && keyWants && lastFire < now &&
        ViewAllowsFire()) {
        // lastFire is the time the next shot has to wait for: fired at 10.0 with RepeatFire 0.1 it
        // becomes 10.1, and a frame at exactly 10.1 still waits.
        lastFire = now + RepeatFire;
        FireStart(true);
        LastFire = true;
    } else if (LastFire && now > lastFire) {
        // Sent once, when the interval has run out without a new shot; in held automatic fire the
        // branch above is taken first, so no stop comes between shots.
        FireStart(false);
        LastFire = false;
    }
    if (InGameMenu() && ReloadKeyDown() && !Weapon->ReloadingNaw) {
        if (AmmoAll() != 0 && AmmoIN() != MaxAmmoIn) {
            // Raised before the relay, so no shot or second reload slips in. BaseUpdate does not
            // lower it: a weapon's Reload must see to that, as the flamethrower does through
            // DisableReloading, or fire and slot changes stay blocked.
            Weapon->ReloadingNaw = true;
            ReloadingStart();
        } else if (!Aiming()) {
            ShowcaseStart();
        }
    }
    if (hasAnimation) Animate();
}

void WeaponGunBase::Animate() {
    Animator* animator = animatorFirstPerson.Get();
    if (!animator) return;
    const float dt = Time::DeltaTime();
    if (Aiming()) {
        animator->SetFloat("Aim", 0);
    } else {
        const float value = animator->GetFloat("Aim");
        animator->SetFloat("Aim", value + (1 - value) * Factor(5 * dt));
    }
    BlendWalk(15);
}

// Moves each walk value a share of the remaining way per frame. At rate 15 and 0.02 s the share is
// 0.3, so toward 1 the value runs 0, 0.3, 0.51; the grenade's rate of 5 gives 0.1.
void WeaponGunBase::BlendWalk(float rate) {
    Animator* animator = animatorFirstPerson.Get();
    if (!animator) return;
    const Vector2 walk = WalkInput();
    const float f = Factor(rate * Time::DeltaTime());
    const float x = animator->GetFloat("WalkX"), y = animator->GetFloat("WalkY");
    animator->SetFloat("WalkX", x + (walk.x - x) * f);
    animator->SetFloat("WalkY", y + (walk.y - y) * f);
}

// Walk and aim blends of the other copies -------------------------------------------------------------

void WeaponGunBase::SyncWalkXY(float x, float y) {
    Component* host = AlwaysActiveHost.Get();
    if (syncWalkXY && host) host->StopRoutine(syncWalkXY);
    // Without the facade's host the blend runs here; a disabled component still runs its routines.
    syncWalkXY = (host ? host : this)->StartRoutine(UpdateSyncXY(x, y));
}

// May run on the host after the weapon is gone, so past each wait it reads only its locals and
// parameters, and it fetches the animator afresh through its own Ref.
Routine WeaponGunBase::UpdateSyncXY(float TargetX, float TargetY) {
    Ref<Animator> animator = animatorFirstPerson;
    const float start = Time::Now();
    const float startX = animator ? animator->GetFloat("WalkX") : 0;
    const float startY = animator ? animator->GetFloat("WalkY") : 0;
    float factor = 0;
    while (factor < 1) {
        const float dt = Time::DeltaTime();
        // A frame time of zero cannot be divided by; the blend then goes straight to its end.
        factor = dt > 0 ? Factor(5 * (Time::Now() - start) / dt) : 1;
        if (Animator* a = animator.Get()) {
            a->SetFloat("WalkX", startX + (TargetX - startX) * factor);
            a->SetFloat("WalkY", startY + (TargetY - startY) * factor);
        }
        co_await NextFrame();
    }
    if (Animator* a = animator.Get()) {
        a->SetFloat("WalkX", TargetX);
        a->SetFloat("WalkY", TargetY);
    }
    co_await NextFrame();
}

// The aim blend of another copy: toward 1 for aiming and 0 for not, at the walk blend's pace; a new
// blend replaces the running one.
void WeaponGunBase::SyncAim(bool a) {
    RestartRoutine(&WeaponGunBase::SyncAimBlend, a);
}

Routine WeaponGunBase::SyncAimBlend(bool a) {
    const float target = a ? 1.0f : 0.0f;
    const float start = Time::Now();
    // Starts from the last value written, not from 0 or 1, so a blend interrupted at 0.4 turns
    // back from 0.4 without a jump.
    const float from = LastSyncedAim;
    for (;;) {
        const float dt = Time::DeltaTime();
        const float factor = dt > 0 ? Factor(5 * (Time::Now() - start) / dt) : 1;
        LastSyncedAim = from + (target - from) * factor;
        if (Animator* animator = animatorFirstPerson.Get()) animator->SetFloat("Aim", LastSyncedAim);
        if (factor >= 1) co_return;
        co_await NextFrame();
    }
}

// Reactions -------------------------------------------------------------------------------------------

void WeaponGunBase::OnAimChanged(bool) {}
void WeaponGunBase::Fire(bool) {}
void WeaponGunBase::Reload() {}

void WeaponGunBase::Showcase() {
    if (Animator* animator = animatorFirstPerson.Get()) animator->SetTrigger("Showcase");
}

// This and the two starts below only hand the action to the controller. The owner's own Reload,
// Showcase and Fire come back through that relay too, so calling them directly here would run them
// twice.
void WeaponGunBase::ReloadingStart() {
    if (Weapon) Weapon->ThrowToAllReloading();
}

void WeaponGunBase::ShowcaseStart() {
    if (Weapon) Weapon->ThrowToAllShowcase();
}

void WeaponGunBase::FireStart(bool fire) {
    if (Weapon) Weapon->ThrowToAllFire(fire);
}

void WeaponGunBase::InvokeOnHitedSomeone(const PhysicsHit& hit) {
    if (OnHitedSomeone.HasListeners()) OnHitedSomeone.Raise(hit);
}

bool WeaponGunBase::InvokeByName(const std::string&, float) {
    return false;
}

bool WeaponGunBase::StartByName(const std::string&, int32_t) {
    return false;
}

}  // namespace vantrel
