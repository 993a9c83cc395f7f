/*
 * Runs the button, trigger, thruster and dynamite. Their settings travel by RPC from Prepare to
 * syncPrepare, and after that output signals, thrust and explosions come only from the owner's
 * copy, while a trigger raises its named event on every copy that notices a visitor. Input arrives
 * in two ways: through wires, which end in a SetUpdate call on the target device, and through
 * named player events, which the thruster and the dynamite poll. Thrust from a wire lasts only
 * briefly after each signal, so it takes a stream, such as a sticking button sends, to keep a
 * thruster going.
 */
#include "game/sandbox/devices/LogicDevices.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/GameHelper.h"
#include "game/sandbox/menu/QMenu_DevicePages.h"
#include "game/sandbox/props/Gamemode_Sandbox.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/world/Teleporter.h"

namespace vantrel {

// Can be null, so every caller tests the result before using it.
static PlayerEventTriggerController* Events() {
    return PlayerEventTriggerController::instance.Get();
}

// ---- button ----------------------------------------------------------------------------------------

void ButtonController::Describe(Type<ButtonController>& type) {
    type.Base<Sandbox_Wire>();
    type.Field("ButtonType", &ButtonController::ButtonType);
    type.State("ButtonState", &ButtonController::ButtonState);
    type.State("LastTickSend", &ButtonController::LastTickSend);
    type.Rpc<&ButtonController::syncPrepare>("syncPrepare");
    type.Rpc<&ButtonController::SyncSetDown>("SyncSetDown");
}

const TypeInfo& ButtonController::thisType() const {
    return TypeRegistry::Of<ButtonController>();
}

void ButtonController::Prepare(const QMenu_Tool_Button& page) {
    Prepare(page.ButtonType());
}

void ButtonController::Prepare(Wire_ButtonType type) {
    if (RView)
        RView->RPC<&ButtonController::syncPrepare>(thisType(), RpcTarget::AllBuffered,
                                                   static_cast<uint8_t>(type));
}

void ButtonController::syncPrepare(uint8_t type) {
    SetEnabled(IsMine());
    // Any byte other than 1 becomes Click, so an unexpected value cannot leave ButtonType outside
    // its enum.
    ButtonType = type == 1 ? Wire_ButtonType::Sticking : Wire_ButtonType::Click;
}

// Any peer may press, but the toggle is sent to the owner alone, whose copy is the one that
// signals. The Signal value is ignored: a 0 toggles the button just as a 1 does.
void ButtonController::SetUpdate(const std::string& Token, float) {
    if (RView) RView->RPC<&ButtonController::SyncSetDown>(thisType(), RpcTarget::Owner, Token);
}

void ButtonController::SyncSetDown(std::string) {
    // For a sticking button the second press ends the stream. A click button is set back by
    // OnUpdate once its signal is out.
    ButtonState =
        ButtonState == Wire_ButtonState::Pressed ? Wire_ButtonState::None : Wire_ButtonState::Pressed;
}

PropSynchronizer* ButtonController::TargetProp() {
    if (OutputWires.empty()) return nullptr;
    const std::string& guid = OutputWires[0].TargetGUID;
    // A cached prop that is gone (a load replaced it) is looked up again under the same GUID.
    if (guid != cachedGUID || !cachedTargetProp) {
        cachedGUID = guid;
        PropSynchronizer* found = nullptr;
        Gamemode_Sandbox* mode = Gamemode_Sandbox::instance();
        if (!guid.empty() && mode && mode->TryFindProp(guid, found, false)) {
            cachedTargetProp = found;
            const std::vector<Sandbox_Wire*> wires =
                found->Owner().GetComponentsInChildren<Sandbox_Wire>(true);
            // Cached together with the prop, so Send needs no search. Only the first wire
            // component found in the prop receives the signals.
            TargetWire_ = wires.empty() ? nullptr : wires.front();
        }
    }
    return cachedTargetProp.Get();
}

void ButtonController::Send() {
    if (OutputWires.empty() || !OutputWires[0].Connected()) return;
    // A plain local call, not an RPC: a target that must act on another peer has to pass it on
    // itself, as this class does in SetUpdate. TargetName arrives as the Token, which a thruster
    // compares with its input names.
    if (Sandbox_Wire* target = TargetWire_.Get()) target->SetUpdate(OutputWires[0].TargetName, 1);
}

void ButtonController::OnUpdate() {
    // TargetProp also refreshes TargetWire_, so it must run before Send. While it finds no prop, a
    // press stays pending and is handled once there is one.
    if (!IsMine() || !TargetProp()) return;
    if (ButtonType == Wire_ButtonType::Click) {
        if (ButtonState == Wire_ButtonState::Pressed) {
            Send();
            ButtonState = Wire_ButtonState::None;
        }
        return;
    }
    // LastTickSend holds the earliest time of the next signal, not the time of the last one. A
    // send at 5.00 stores 5.09, so a frame at 5.05 stays quiet and one at 5.10 sends again. The
    // wait is slightly shorter than the 0.1 seconds after which a thruster stops; raising it would
    // make wired thrust stutter.
    if (ButtonState == Wire_ButtonState::Pressed && LastTickSend < Time::Now()) {
        Send();
        LastTickSend = Time::Now() + 0.09f;
    }
}

void ToButtonController::Describe(Type<ToButtonController>& type) {
    type.Base<ItemDataBase>();
    type.Field("ButtonController", &ToButtonController::ButtonController);
}

void ToButtonController::InvokeMeDown() {
    // Both arguments are placeholders, as the button uses neither the token nor the signal.
    if (ButtonController) ButtonController->SetUpdate("", 1);
}

// ---- trigger ---------------------------------------------------------------------------------------

void TriggerController::Describe(Type<TriggerController>& type) {
    type.Base<Sandbox_Wire>();
    type.Field("EventName", &TriggerController::EventName);
    type.Rpc<&TriggerController::syncPrepare>("syncPrepare");
}

const TypeInfo& TriggerController::thisType() const {
    return TypeRegistry::Of<TriggerController>();
}

void TriggerController::Prepare(const QMenu_Tool_Trigger& page) {
    Prepare(page.EventName);
}

void TriggerController::Prepare(const std::string& eventName) {
    // Stored at once, so this copy has the name even before syncPrepare arrives or when there is
    // no view.
    EventName = eventName;
    if (RView) RView->RPC<&TriggerController::syncPrepare>(thisType(), RpcTarget::AllBuffered, EventName);
}

void TriggerController::syncPrepare(std::string eventName) {
    SetEnabled(IsMine());
    EventName = std::move(eventName);
}

void TriggerController::OnAwake() {
    Sandbox_Wire::OnAwake();
    // Timed calls run on a disabled copy too, which is where removed visitors must be noticed.
    CallRepeating(0.1f, 0.1f, &TriggerController::CheckInside);
}

void TriggerController::OnDestroy() {
    // A trigger removed with something inside lets its event go, or thrusters would push for good.
    if (!inside_.empty()) Release();
}

void TriggerController::OnTriggerEnter(Collider& other) {
    // One entry per collider, so an object with several colliders is counted several times. The
    // Ref becomes empty when its collider is destroyed, which is what CheckInside looks for.
    inside_.emplace_back(&other);
    if (PlayerEventTriggerController* events = Events()) events->SetTriggerDown(EventName);
    // Only the owner's copy signals: the devices it drives belong to the same player.
    if (IsMine()) SignalOutput(0);
}

void TriggerController::OnTriggerStay(Collider&) {
    if (PlayerEventTriggerController* events = Events()) events->SetTrigger(EventName);
    // Outputs 0, 1 and 2 carry enter, stay and exit.
    if (IsMine()) SignalOutput(1);
}

void TriggerController::OnTriggerExit(Collider& other) {
    auto it = std::find(inside_.begin(), inside_.end(), Ref<Collider>(&other));
    if (it != inside_.end()) inside_.erase(it);
    if (PlayerEventTriggerController* events = Events()) events->SetTriggerUp(EventName);
    if (IsMine()) SignalOutput(2);
}

void TriggerController::CheckInside() {
    const std::size_t before = inside_.size();
    std::erase_if(inside_, [](const Ref<Collider>& c) { return !c; });
    // Releases only on the step from occupied to empty. With two colliders inside, removing one
    // goes from 2 to 1 and does nothing; removing the other goes from 1 to 0 and releases. Without
    // the test on before, an empty trigger would release its event every 0.1 seconds, even while
    // another trigger holds the same name.
    if (before > 0 && inside_.empty()) Release();
}

// Lets go of the named event only; the exit output is not signalled on this path.
void TriggerController::Release() {
    if (PlayerEventTriggerController* events = Events()) events->SetTriggerUp(EventName);
}

// ---- thruster --------------------------------------------------------------------------------------

void TrusterController::Describe(Type<TrusterController>& type) {
    type.Base<Sandbox_Wire>();
    type.Field("ForwardVector", &TrusterController::ForwardVector);
    type.Field("ForwardEventName", &TrusterController::ForwardEventName);
    type.Field("BackwardEventName", &TrusterController::BackwardEventName);
    type.Field("Force", &TrusterController::Force);
    type.Field("Rigidbody", &TrusterController::Rigidbody);
    type.State("ForwardMovement", &TrusterController::ForwardMovement);
    type.State("BackwardMovement", &TrusterController::BackwardMovement);
    type.Rpc<&TrusterController::syncPrepare>("syncPrepare");
}

const TypeInfo& TrusterController::thisType() const {
    return TypeRegistry::Of<TrusterController>();
}

void TrusterController::OnAwake() {
    Sandbox_Wire::OnAwake();
    // The search goes up through the parents, so a thruster mounted as a child pushes the body it
    // is attached to.
    if (!Rigidbody) Rigidbody = Ref<vantrel::Rigidbody>(Owner().GetComponentInParent<vantrel::Rigidbody>());
}

void TrusterController::OnStart() {
    // Ownership is applied here and not in syncPrepare, which for this device only copies
    // settings.
    SetEnabled(IsMine());
    Sandbox_Wire::OnStart();
}

void TrusterController::Prepare(const QMenu_Tool_Truster& page) {
    Prepare(page.ForwardEventName, page.BackwardEventName, page.Force);
}

void TrusterController::Prepare(const std::string& forwardEvent, const std::string& backwardEvent,
                                float force) {
    ForwardEventName = forwardEvent;
    BackwardEventName = backwardEvent;
    Force = force;
    if (RView)
        RView->RPC<&TrusterController::syncPrepare>(thisType(), RpcTarget::AllBuffered, ForwardEventName,
                                                    BackwardEventName, Force);
}

void TrusterController::syncPrepare(std::string forwardEvent, std::string backwardEvent, float force) {
    ForwardEventName = std::move(forwardEvent);
    BackwardEventName = std::move(backwardEvent);
    Force = force;
}

void TrusterController::SetUpdate(const std::string& Token, float Signal) {
    // Signals other than one are dropped before the timer is touched, so they neither extend nor
    // end a running push.
    if (!IsMine() || !IsOne(Signal)) return;
    // Each signal restarts the countdown. With signals at 0.00 and 0.09, the stop due at 0.10 is
    // cancelled and a new one set for 0.19. Left in place, the old call would cut the push off in
    // the middle of the stream.
    CancelCall(&TrusterController::StopMovement);
    // Input 0 drives forward and input 1 backward. Each clears the other's flag, so the latest
    // signal decides.
    if (!InputWires.empty() && Token == InputWires[0].ThisName) {
        ForwardMovement = true;
        BackwardMovement = false;
    } else if (InputWires.size() > 1 && Token == InputWires[1].ThisName) {
        BackwardMovement = true;
        ForwardMovement = false;
    } else {
        // A token that matches neither input stops the movement at once. The pending stop is
        // already cancelled, and none is needed.
        ForwardMovement = BackwardMovement = false;
        return;
    }
    CallAfter(0.1f, &TrusterController::StopMovement);
}

void TrusterController::StopMovement() {
    ForwardMovement = BackwardMovement = false;
}

// Forward is tested first and wins when both directions are active. It pushes against
// ForwardVector, like a nozzle blowing along it: with (0, 1, 0), mass 10, Force 5 and no rotation,
// forward gives (0, -50, 0) and backward (0, 50, 0).
Vector3 TrusterController::CurrentForce() {
    PlayerEventTriggerController* events = Events();
    Vector3 direction{0, 0, 0};
    if ((events && events->IsTriggerPressed(ForwardEventName)) || ForwardMovement)
        direction = ForwardVector * -1.f;
    else if ((events && events->IsTriggerPressed(BackwardEventName)) || BackwardMovement)
        direction = ForwardVector;
    else
        return {0, 0, 0};
    if (!Rigidbody) return {0, 0, 0};
    const Transform& t = tr ? *tr : GetTransform();
    // The direction follows the thruster's own rotation, not the body's. Scaling by mass makes
    // Force an acceleration, so light and heavy props speed up alike.
    return t.TransformDirection(direction) * (Rigidbody->Mass() * Force);
}

void TrusterController::OnFixedUpdate() {
    if (!IsMine() || !Rigidbody) return;
    const Vector3 force = CurrentForce();
    if (!(force == Vector3{0, 0, 0})) Rigidbody->AddForce(force);
}

// ---- dynamite --------------------------------------------------------------------------------------

void DynamiteController::Describe(Type<DynamiteController>& type) {
    type.Base<Sandbox_Wire>();
    type.Field("All", &DynamiteController::All);
    type.Field("ExplosionPrefab", &DynamiteController::ExplosionPrefab);
    type.Field("WeaponName", &DynamiteController::WeaponName);
    type.Field("ExplosionTriggerName", &DynamiteController::ExplosionTriggerName);
    type.Field("DestroyAfterExplosion", &DynamiteController::DestroyAfterExplosion);
    type.Field("Damage", &DynamiteController::Damage);
    type.Field("Radius", &DynamiteController::Radius);
    type.State("Explosions", &DynamiteController::Explosions);
    type.Rpc<&DynamiteController::syncPrepare>("syncPrepare");
}

const TypeInfo& DynamiteController::thisType() const {
    return TypeRegistry::Of<DynamiteController>();
}

void DynamiteController::OnAwake() {
    Sandbox_Wire::OnAwake();
    if (!All) All = Ref<SceneObject>(&Owner());
}

void DynamiteController::Prepare(const QMenu_Tool_Dynamite& page) {
    Prepare(page.Radius, page.Damage, page.ExplodeEventName, page.DestroyAfterExplosionValue);
}

void DynamiteController::Prepare(float radius, float damage, const std::string& explosionTriggerName,
                                 bool destroyAfter) {
    Radius = radius;
    Damage = damage;
    ExplosionTriggerName = explosionTriggerName;
    DestroyAfterExplosion = destroyAfter;
    // syncPrepare takes damage before radius, the reverse of Prepare's parameters. Both are
    // floats, so swapping them would compile without complaint.
    if (RView)
        RView->RPC<&DynamiteController::syncPrepare>(thisType(), RpcTarget::AllBuffered, Damage, Radius,
                                                     ExplosionTriggerName, DestroyAfterExplosion);
}

void DynamiteController::syncPrepare(float damage, float radius, std::string explosionTriggerName,
                                     bool destroyAfter) {
    SetEnabled(IsMine());
    Damage = damage;
    Radius = radius;
    ExplosionTriggerName = std::move(explosionTriggerName);
    DestroyAfterExplosion = destroyAfter;
}

void DynamiteController::OnUpdate() {
    if (!IsMine()) return;
    if (PlayerEventTriggerController* events = Events();
        events && events->IsTriggerDown(ExplosionTriggerName))
        DoExplosion();
}

// The token is ignored, so a signal on any input sets it off. Without DestroyAfterExplosion each
// further signal explodes again, and a sticking button causes one blast per signal it sends.
void DynamiteController::SetUpdate(const std::string&, float Signal) {
    if (IsMine() && IsOne(Signal)) DoExplosion();
}

void DynamiteController::DoExplosion() {
    // Once it asked for its own removal, a further signal or event in the same frame finds it gone.
    if (!IsMine() || destroyAsked_) return;
    ++Explosions;
    GameHelper::Explosion(WeaponName, Radius, Damage, ExplosionPrefab, GetTransform().Position());
    if (!DestroyAfterExplosion) return;
    // Set before the removal begins, so that any call coming back here during it returns at the
    // top.
    destroyAsked_ = true;
    // The welds are undone first, while the prop still exists.
    if (Synchronizer) Synchronizer->RemoveAllWeld();
    // Removal goes through the view on All. Without one the object stays, but destroyAsked_ keeps
    // it from exploding again.
    if (All)
        if (VantrelSyncView* view = All->GetComponent<VantrelSyncView>()) Virtual::Destroy(view);
}

}  // namespace vantrel
