/*
 * Throws grenades and explodes them. The held weapon plays the throw on every copy, but only the
 * owner's copy creates the flying object, after SpawnDelay, and lowers the count in the inventory.
 * That object carries its own fuse: on the copy that owns it, it explodes at once or after
 * TimeToExplosion and then destroys itself. When the count reaches zero, the weapon asks the
 * inventory to take its slot away.
 */
#include "game/weapons/WeaponGrenade.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/hud/CrosshairController.h"
#include "game/network/VantrelSyncView.h"
#include "game/weapons/BodyServices.h"
#include "game/weapons/InventoryBase.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

VantrelSyncView* GrenadeEXPBase::View() const {
    return VView.Get();
}

void WeaponGrenade::Describe(Type<WeaponGrenade>& type) {
    type.Base<WeaponGunBase>();
    type.Field("ReadyGreande", &WeaponGrenade::ReadyGreande);
    type.Field("SpawnDelay", &WeaponGrenade::SpawnDelay);
    type.Field("SpawnPoint", &WeaponGrenade::SpawnPoint);
}

// First person throws from SpawnPoint, other views from the third-person grenade model, which
// AimPoint holds for this weapon. The result may be null, and SpawnGrenade then uses the weapon's
// own transform.
Transform* WeaponGrenade::spawnPoint() const {
    if (body::CurrentPerson(PersonController) == body::FirstPerson) return SpawnPoint.Get();
    return Weapon ? Weapon->CurrentWeapon.AimPoint.Get() : nullptr;
}

void WeaponGrenade::OnStart() {
    BeforeStart();
    SetMaxAllAmmoInventory(2);
}

void WeaponGrenade::OnUpdate() {
    if (!Weapon) return;
    // The empty slot is given up once; asking again every frame would fill the room's buffer with
    // whole copies of the inventory.
    if (AmmoAll() == 0) {
        // With no inventory AmmoAll also reads 0; the flag then stays down, so the request is
        // still made once there is an inventory.
        if (!removeAsked_)
            if (InventoryBase* inventory = Weapon->Inventory.Get()) {
                removeAsked_ = true;
                inventory->RemoveItem(Weapon->CurrentWeapon.Weapon.Name, true);
            }
    } else {
        // A refilled slot may run empty again, and that next zero has to ask anew.
        removeAsked_ = false;
    }
    if (Weapon->WeaponChangeInProgress) return;
    if (InGameMenu() && FireKeyDown() && lastFire < Time::Now()) {
        lastFire = Time::Now() + RepeatFire;
        FireStart(true);
    }
    if (hasAnimation) Animate();
}

void WeaponGrenade::Fire(bool fireActive) {
    if (!fireActive || AmmoAll() <= 0) return;
    if (Animator* a = animatorFirstPerson.Get()) a->SetTrigger("Fire");
    if (Animator* a = animatorThirdPerson.Get()) a->SetTrigger("Fire");
    // The other copies stop at the animation; a spawn on each of them would put several grenades
    // in play for one throw.
    if (isMine()) CallAfter(SpawnDelay, &WeaponGrenade::SpawnGrenade);
}

void WeaponGrenade::SpawnGrenade() {
    Transform* at = spawnPoint();
    if (!at) at = &GetTransform();
    if (SceneObject* grenade = body::Instantiate(ReadyGreande, at->Position(), at->Rotation())) {
        Transform* ray = Weapon ? Weapon->RayPosition.Get() : nullptr;
        if (Rigidbody* rb = grenade->GetComponent<Rigidbody>(); rb && ray)
            rb->AddForce(ray->Forward() * 1000.0f);
    }
    // Counts down even when no object could be made: 2 becomes 1, then 0, and the next OnUpdate
    // gives the slot up.
    SetAmmoAll(static_cast<int16_t>(AmmoAll() - 1));
}

// The thrown grenade ----------------------------------------------------------------------------------

void GrenadeEXPBase::Describe(Type<GrenadeEXPBase>& type) {
    type.Field("ExplosionTemplate", &GrenadeEXPBase::ExplosionTemplate);
    type.Field("DMGArround", &GrenadeEXPBase::DMGArround);
    type.Field("Radius", &GrenadeEXPBase::Radius);
    type.Field("TimeToExplosion", &GrenadeEXPBase::TimeToExplosion);
    type.Field("ExplosionOnAwake", &GrenadeEXPBase::ExplosionOnAwake);
    type.Field("GrenadeName", &GrenadeEXPBase::GrenadeName);
    type.Field("tr", &GrenadeEXPBase::tr);
    type.Field("go", &GrenadeEXPBase::go);
    type.Field("VView", &GrenadeEXPBase::VView);
}

bool GrenadeEXPBase::IsMine() const {
    return body::IsMine(VView.Get());
}

void GrenadeEXPBase::OnStart() {
    // Links left out name the grenade itself.
    if (tr.Empty()) tr = &GetTransform();
    if (go.Empty()) go = &Owner();
    // Has to be filled before the IsMine test below, which reads it.
    if (VView.Empty()) VView = GetComponent<VantrelSyncView>();
    if (!IsMine()) return;
    if (ExplosionOnAwake)
        DoExplosion();
    else
        CallAfter(TimeToExplosion, &GrenadeEXPBase::DoExplosion);
}

void GrenadeEXPBase::DoExplosion() {
    // The place is read before DestroyMe and falls back to this component's own transform if the
    // linked one is gone.
    const Vector3 at = tr ? tr->Position() : GetTransform().Position();
    body::Explosion(GrenadeName, Radius, DMGArround, ExplosionTemplate, at);
    // The thrower's own crosshair shows the marker, whatever the thrower holds by now.
    body::ShowHit(CrosshairController::instance);
    DestroyMe();
}

void GrenadeEXPBase::DestroyMe() {
    if (SceneObject* object = go.Get()) body::Destroy(object);
}

}  // namespace vantrel
