#pragma once
// The sandbox devices that act: the button, the trigger, the thruster and the dynamite. Each gets its
// settings through one buffered "syncPrepare" and acts on its owner's copy; the trigger also raises
// named player events on every peer where something enters it.
#include <cstdint>
#include <string>
#include <vector>

#include "game/sandbox/devices/Sandbox_Wire.h"
#include "game/weapons/ItemDataBase.h"

namespace vantrel {

class Collider;
class QMenu_Tool_Button;
class QMenu_Tool_Dynamite;
class QMenu_Tool_Trigger;
class QMenu_Tool_Truster;
class Rigidbody;

enum class Wire_ButtonType : int32_t { Click = 0, Sticking = 1 };
enum class Wire_ButtonState : int32_t { None = 0, Pressed = 1 };

/// A button: each press toggles it on its owner, a click sends one signal, a sticking one a stream.
class ButtonController : public Sandbox_Wire {
public:
    static void Describe(Type<ButtonController>& type);
    const TypeInfo& thisType() const override;

    Wire_ButtonType ButtonType = Wire_ButtonType::Click;
    Wire_ButtonState ButtonState = Wire_ButtonState::None;
    float LastTickSend = 0;

    void Prepare(const QMenu_Tool_Button& page);
    void Prepare(Wire_ButtonType type);
    void syncPrepare(uint8_t type);
    /// A press or a signal: the owner's copy toggles.
    void SetUpdate(const std::string& Token, float Signal) override;
    void SyncSetDown(std::string Token);
    /// The prop at the end of output socket 0, looked up again when the GUID changed or it is gone.
    PropSynchronizer* TargetProp();
    Sandbox_Wire* TargetWire() const { return TargetWire_.Get(); }

private:
    void OnUpdate() override;
    void Send();
    std::string cachedGUID;
    Ref<PropSynchronizer> cachedTargetProp;
    Ref<Sandbox_Wire> TargetWire_;
};

/// The pressable part of a button, found by the look-at panel under the crosshair.
class ToButtonController : public ItemDataBase {
public:
    static void Describe(Type<ToButtonController>& type);
    Ref<::vantrel::ButtonController> ButtonController;
    void InvokeMeDown() override;
};

/// A volume that signals enter, stay and exit and raises its named event.
class TriggerController : public Sandbox_Wire {
public:
    static void Describe(Type<TriggerController>& type);
    const TypeInfo& thisType() const override;

    std::string EventName;

    void Prepare(const QMenu_Tool_Trigger& page);
    void Prepare(const std::string& eventName);
    void syncPrepare(std::string eventName);
    /// How many live colliders are inside; the held event is released once none is.
    std::size_t Inside() const { return inside_.size(); }

private:
    void OnAwake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    /// Forgets colliders that were removed while inside; runs on every copy, enabled or not.
    void CheckInside();
    void Release();
    std::vector<Ref<Collider>> inside_;
};

/// Pushes its prop along its axis while a signal stream or its named event lasts.
class TrusterController : public Sandbox_Wire {
public:
    static void Describe(Type<TrusterController>& type);
    const TypeInfo& thisType() const override;

    Vector3 ForwardVector{0, 1, 0};
    std::string ForwardEventName;
    std::string BackwardEventName;
    float Force = 0;
    Ref<vantrel::Rigidbody> Rigidbody;
    bool ForwardMovement = false;
    bool BackwardMovement = false;

    void Prepare(const QMenu_Tool_Truster& page);
    void Prepare(const std::string& forwardEvent, const std::string& backwardEvent, float force);
    void syncPrepare(std::string forwardEvent, std::string backwardEvent, float force);
    void SetUpdate(const std::string& Token, float Signal) override;
    /// The world force of this step: none, or mass times Force along minus or plus ForwardVector.
    Vector3 CurrentForce();

private:
    void OnAwake() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void StopMovement();
};

/// Explodes on a signal or its named event; set to vanish, it explodes once.
class DynamiteController : public Sandbox_Wire {
public:
    static void Describe(Type<DynamiteController>& type);
    const TypeInfo& thisType() const override;

    Ref<SceneObject> All;
    std::string ExplosionPrefab;
    std::string WeaponName;
    std::string ExplosionTriggerName;
    bool DestroyAfterExplosion = false;
    float Damage = 0;
    float Radius = 0;
    int32_t Explosions = 0;  ///< how often this copy exploded

    void Prepare(const QMenu_Tool_Dynamite& page);
    void Prepare(float radius, float damage, const std::string& explosionTriggerName, bool destroyAfter);
    void syncPrepare(float damage, float radius, std::string explosionTriggerName, bool destroyAfter);
    void SetUpdate(const std::string& Token, float Signal) override;
    void DoExplosion();

private:
    void OnAwake() override;
    void OnUpdate() override;
    bool destroyAsked_ = false;
};

}  // namespace vantrel
