#pragma once
// The weapon controller of a player body: the weapon definitions, the slot list read from the
// inventory, the owner's slot choice and the switch that runs on every copy of the body.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/weapons/WeaponTypes.h"

namespace vantrel {

class Animator;
class AudioSource;
class AboutWeapon;
class InventoryBase;
class ModelController;
class ModelInfo;
class PersonController;
class SyncItems;
class ToModelLinks;
class Transform;
class VantrelSyncView;
class WeaponGunBase;
class WeaponUpDown;
enum class Gender : int32_t;

/// The held weapon: its two model instances, its parts, its definition and its weapon component.
struct WeaponCurrent {
    Ref<SceneObject> FirstObject;
    Ref<SceneObject> ThirdObject;
    /// Parts of the third-person model.
    Ref<AboutWeapon> WeaponInfo;
    ::vantrel::WeaponInfo Weapon;
    /// The aim point of a weapon that can aim; a grenade's third-person model; otherwise none.
    Ref<Transform> AimPoint;
    Ref<WeaponGunBase> WeaponBase;
    bool DestroyInProgress = false;
    bool NotDropable = false;

    WeaponCurrent() = default;
    WeaponCurrent(SceneObject* first, SceneObject* third, ::vantrel::WeaponInfo weapon, bool notDropable);
};

/// Holds the body's weapon definitions and slot list, and switches and relays the held weapon.
class WeaponController : public Component {
public:
    static void Describe(Type<WeaponController>& type);

    /// The local player's controller while that body exists.
    static inline Ref<WeaponController> instance;

    Ref<VantrelSyncView> VView;
    VantrelSyncView* View() const;
    virtual const TypeInfo& thisType() const;

    std::vector<WeaponInfo> WeaponCanBeLoaded;
    WeaponCurrent CurrentWeapon;
    Ref<InventoryBase> Inventory;
    Ref<ModelController> Model;
    Ref<::vantrel::SyncItems> SyncItems;
    Ref<Animator> CurrentThirdAnimator;
    bool HasLastWeapon = false;
    Ref<::vantrel::ModelInfo> ModelInfo;
    bool WeaponChangeInProgress = false;
    Ref<Transform> FirstWeaponAttach;
    Ref<::vantrel::WeaponUpDown> WeaponUpDown;
    /// Origin and direction of weapon rays and throws.
    Ref<Transform> RayPosition;
    bool ReloadingNaw = false;
    Ref<SceneObject> WeaponCamera;
    Ref<Transform> FirstPersonCamera;
    std::vector<LastWeapon> WeaponLastFrame;
    int32_t currentWeaponID = 0;
    std::string currentWeaponName;
    Ref<AudioSource> PickUpSource;
    Ref<::vantrel::ToModelLinks> ToModelLinks;
    Ref<SceneObject> UniversalHandler;
    Ref<::vantrel::PersonController> PersonController;
    /// After a reload the reserve returns to its maximum.
    bool UnlimitedAmmo = false;

    /// Raised with the new kind just before the held objects go.
    Event<TypeOfWeapon> BeforeNewWeaponSpawned;
    /// Raised with the new kind once its models are attached.
    Event<TypeOfWeapon> OnWeaponChanged;
    /// Raised after OnWeaponChanged once the new objects are attached.
    Event<TypeOfWeapon> OnNewWeaponSpawned;

    // Slots ---------------------------------------------------------------------------------------
    /// The owner's request to hold slot `id`; refused while reloading or switching.
    void StartChangeWeaponLocal(const LastWeapon& weapon, int32_t id);
    void ChangeWeaponTo(int32_t WeaponID);
    /// Next slot for dir > 0, previous for dir < 0, wrapping.
    void ChangeWeaponDirection(float dir);
    void UpdateWeaponLastFrame();

    const WeaponInfo* FindWeapon(const std::string& Name) const;
    bool FindWeapon(const std::string& Name, WeaponInfo& info) const;
    int32_t FindWeaponID(const std::string& Name) const;
    int16_t FindWeaponIDinHas(const std::string& Name) const;

    /// The owner's synchronized walk input, on the other copies.
    void SyncWalkXY(float x, float y);

    // Relays of the held weapon to every copy ---------------------------------------------------------
    void ThrowToAllFire(bool FireActive);
    void ThrowToAllReloading();
    void ThrowToAllShowcase();
    void ThrowToAllFirstPersonAnimationTrigger(const std::string& TriggerName);
    void ThrowToAllMethodToInvoke(const std::string& Name, float time);
    void ThrowToAllCoroutine(const std::string& Name, int32_t v);
    /// Sends nothing: the aim blend of the other copies is never asked for.
    void ThrowToOthersAim(bool a);

    /// The model controller's model-loaded listener.
    void CatchModel(SceneObject* model, Object* animator, Gender gender);

    // Remote methods ---------------------------------------------------------------------------------
    void SyncChangeWeapon(std::string weapon, int32_t slot, std::string skin);
    void SyncFire(bool fire);
    void SyncReload();
    void SyncShowcase();
    void SyncFirstPersonAnimationTrigger(std::string trigger);
    void SyncMethodToInvoke(std::string method, float delay);
    void SyncMethodToInvokeInt(std::string method, int32_t delay);
    void SyncThrowToAllCoroutine(std::string routine, int32_t value);
    void SyncAim(bool aim);

    /// A switch that reached this copy while another ran, kept to run when that one ends.
    bool HasQueuedSwitch() const { return queued_.has_value(); }

private:
    struct SwitchRequest {
        std::string weapon;
        int32_t slot = 0;
        std::string skin;
    };

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    bool IsMine() const;
    Routine StartChangeWeapon(std::string weapon, int32_t slot, std::string skin);
    Routine FadeLayer(int layer, bool in);
    Routine ReSetWeapon(TypeOfWeapon kind, std::string skin);
    bool FixWeaponPosition(TypeOfWeapon kind, const std::string& skin);
    void TakeLoadedModel();
    void DestroyHeldObjects();
    /// Destroys the held objects and leaves an empty record that cannot be dropped.
    void ClearHeldWeapon();
    void RunQueuedSwitch();
    Animator* ModelAnimator() const;

    std::optional<SwitchRequest> queued_;
};

}  // namespace vantrel
