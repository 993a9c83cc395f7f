#pragma once
// The base of everything held in hand: the owner's fire and reload keys, shot pacing, the relays to
// every copy, ammunition through the inventory slot, renderer layers and the first-person blends.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/weapons/WeaponTypes.h"

namespace vantrel {

class AimController;
class Animator;
class AudioSource;
class ComponentHelper;
class CrosshairController;
class Mobile;
class PersonController;
class PhysicsCaster;
class WeaponController;
class WeaponRecoil;
struct PhysicsHit;
enum class Gender : int32_t;
enum class Person : int32_t;

/// Base component of a weapon's first-person model; one decision on the owner plays on every copy.
class WeaponGunBase : public Component {
public:
    static void Describe(Type<WeaponGunBase>& type);

    Ref<WeaponController> Weapon;
    Ref<::vantrel::PersonController> PersonController;
    Ref<::vantrel::AimController> AimController;
    Ref<::vantrel::PhysicsCaster> PhysicsCaster;
    Ref<::vantrel::ComponentHelper> ComponentHelper;
    Ref<::vantrel::CrosshairController> CrosshairController;
    Ref<::vantrel::WeaponRecoil> WeaponRecoil;
    Ref<Mobile> mobile;
    Ref<Animator> animatorFirstPerson;
    Ref<Animator> animatorThirdPerson;
    std::vector<Ref<SceneObject>> RendererObjects;
    bool hasRealyID = false;
    int16_t MaxAmmoIn = 0;
    int16_t MaxAllMagazines = 4;
    bool hasAnimation = false;
    /// Game time before which no further shot starts.
    float lastFire = 0;
    /// Seconds between two shots.
    float RepeatFire = 0.4f;
    Ref<AudioSource> Source;
    bool Semi = false;
    /// Aiming is not allowed in first person.
    bool DisableAIM = false;
    /// The crosshair style it asks for: the crosshair's Normal 0, Disabled 1 or Sniper 2.
    int32_t CrosshairType = 0;
    float ReloadingSpeedModificator = 1;
    /// The input facade's always-active component; routines of the other copies run there.
    Ref<Component> AlwaysActiveHost;
    bool FirstHided = false;
    bool ThirdHided = false;
    bool LastFire = false;
    RoutineHandle syncWalkXY;
    float LastSyncedAim = 0;
    /// Every ray hit on the owner's copy.
    Event<const PhysicsHit&> OnHitedSomeone;

    bool ReloadingInProgress() const;
    void SetReloadingInProgress(bool value);
    bool isMine() const;
    /// The inventory slot of this weapon, found by name and cached once found.
    int16_t realyID();
    void SetRealyID(int16_t);
    int16_t AmmoIN();
    void SetAmmoIN(int16_t value);
    int16_t AmmoAll();
    void SetAmmoAll(int16_t value);
    int16_t MaxAllAmmoInventory();
    void SetMaxAllAmmoInventory(int16_t value);

    virtual bool NeedReload() const { return true; }
    virtual bool NeedAmmo() const { return true; }
    virtual void SetReloadingModificator(SceneObject* model, Object* animator, Gender gender);
    void BeforeStart();
    virtual void ShowGunToPerson(Person person);
    virtual void ShowGunToAll(Person person);
    virtual void HideGun(Person person);
    virtual void OnAimChanged(bool v);
    virtual void Animate();
    virtual Routine UpdateSyncXY(float TargetX, float TargetY);
    virtual void SyncWalkXY(float x, float y);
    virtual void SyncAim(bool a);
    virtual void Fire(bool FireState);
    virtual void Reload();
    virtual void Showcase();
    virtual void ReloadingStart();
    virtual void ShowcaseStart();
    virtual void FireStart(bool fire);

    void InvokeOnHitedSomeone(const PhysicsHit& hit);

    /// Timed calls that a peer may ask for by name; each weapon kind answers the names it has.
    virtual bool InvokeByName(const std::string& name, float delay);
    /// Routines that a peer may start by name with an int argument.
    virtual bool StartByName(const std::string& name, int32_t value);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    /// The common per-frame work of the owner: keys, fire pacing and the blends.
    void BaseUpdate();
    /// The fire-key rule of the firearms: held or pressed, paced, in a view that may fire.
    bool ViewAllowsFire() const;
    bool InGameMenu() const;
    bool MouseLocked() const;
    bool Aiming() const;
    bool FireKey() const;
    bool FireKeyDown() const;
    bool ReloadKeyDown() const;
    Vector2 WalkInput() const;
    /// Moves WalkX and WalkY of the first-person animator toward the walk input at `rate` per second.
    void BlendWalk(float rate);

private:
    void BeforeWeaponRemoved(TypeOfWeapon kind);
    void InventoryChanged();
    void SetLayer(const std::vector<SceneObject*>& objects, int layer);
    std::vector<SceneObject*> ThirdRenderers() const;
    Routine SyncAimBlend(bool a);

    int16_t realyID_ = -1;
};

}  // namespace vantrel
