/*
 * Shares one vehicle seat between peers and turns the driver's input into car or aircraft
 * movement. EnterToCar and UnlockCar send remote calls, and their receivers, syncLockedState and
 * syncUnlockedState, write the lock ids and State and hide or show the body. State then decides on
 * each peer who reads input: a peer in LockedByMine drives in the physics step, while the others
 * send zeros to the vehicle. Both receivers also stamp the frame, so that one key press cannot
 * enter and leave at once.
 */
#include "game/world/VehicleControllerBase.h"

#include "base/Log.h"
#include "engine/input/Key.h"
#include "engine/physics/Vehicles.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/Mobile.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerGameModeController.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel {

namespace {

PlayerOnServer_Main* LocalPlayer() {
    return Virtual::v ? Virtual::v->MyPlayer() : nullptr;
}

/// The local player's input: the one the game core holds, else the one the local body registered.
Mobile* Facade() {
    if (Virtual::v && Virtual::v->mobile) return Virtual::v->mobile.Get();
    return Mobile::Registered.Get();
}

/// The stick or the move keys. On the driver's page the facade holds its walk at zero, so that the
/// seated body stays put; the seat reads the keys itself.
Vector2 DriveAxes(const Mobile& input) {
    // A stick that is off centre on either axis wins outright, and the keys are not mixed in.
    // Otherwise D and W count +1, A and S count -1, and opposite keys held together cancel to 0.
    if (input.Walk.x != 0 || input.Walk.y != 0) return input.Walk;
    auto axis = [&](Key minus, Key plus) {
        return (input.GetKey(plus) ? 1.0f : 0.0f) - (input.GetKey(minus) ? 1.0f : 0.0f);
    };
    return {axis(Key::A, Key::D), axis(Key::S, Key::W)};
}

void SetGameMenuMode(const std::string& mode, bool open) {
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) {
        // The mode is written before OpenGame, so that it is already in place when the page opens.
        menu->GameMenuMode = mode;
        if (open) menu->OpenGame();
    }
}

}  // namespace

void VehicleControllerBase::Describe(Type<VehicleControllerBase>& type) {
    type.Field("VView", &VehicleControllerBase::VView);
    type.Field("CurrentPlayerObjects", &VehicleControllerBase::CurrentPlayerObjects);
    type.Field("ExitPoint", &VehicleControllerBase::ExitPoint).Required();
    type.State("State", &VehicleControllerBase::State);
    type.State("PlayerLockID", &VehicleControllerBase::PlayerLockID);
    type.State("PlayerLockViewID", &VehicleControllerBase::PlayerLockViewID);
    type.Rpc<&VehicleControllerBase::syncLockedState>("syncLockedState");
    type.Rpc<&VehicleControllerBase::syncUnlockedState>("syncUnlockedState");
    type.Action("EnterToCar", &VehicleControllerBase::EnterToCar);
    type.Action("ExitFromCar", &VehicleControllerBase::ExitFromCar);
}

// Each derived class returns its own type here. EnterToCar and UnlockCar pass it with their remote
// calls, although the receivers are registered on this base.
const TypeInfo& VehicleControllerBase::thisType() const {
    return TypeRegistry::Of<VehicleControllerBase>();
}

void VehicleControllerBase::OnAwake() {
    if (!VView) VView = GetComponent<VantrelSyncView>();
    // The driver's objects start hidden; syncLockedState turns them on for the peer that drives.
    if (CurrentPlayerObjects) CurrentPlayerObjects->SetActive(false);
}

bool VehicleControllerBase::SeatChangedThisFrame() const {
    return seatFrame_ == Time::FrameCount();
}

// A taken seat can still be entered in two cases: the loader no longer knows the player who holds
// the lock, or the reference to the driver's body is empty. Without a loader only the second case
// counts.
bool VehicleControllerBase::CanEnterToCar() {
    if (State == VehicleState::Free) return true;
    MainModeLoad* loader = MainModeLoad::instance.Get();
    if (loader && !loader->HasPlayer(PlayerLockID)) return true;
    return !CurrentPlayer;
}

// Changes nothing locally: the seat is taken when syncLockedState runs. A missing local player,
// body or view on either side ends the attempt silently.
void VehicleControllerBase::EnterToCar() {
    if (!CanEnterToCar() || SeatChangedThisFrame()) return;
    PlayerOnServer_Main* me = LocalPlayer();
    PlayerGameModeController* body = me ? me->Player.Get() : nullptr;
    VantrelSyncView* bodyView = body ? body->View() : nullptr;
    if (!me || !bodyView || !VView) return;
    const uint32_t viewId = bodyView->ViewID();
    // The sender must receive this call as well, because LockedByMine is set nowhere but in the
    // receiver. The view id lets each peer find its own copy of the driver's body.
    VView->RPC<&VehicleControllerBase::syncLockedState>(thisType(), RpcTarget::AllBuffered, me->PlayerID,
                                                        viewId);
    Log::Info("VehicleControllerBase EnterToCar PlayerID={} ViewID={}", me->PlayerID, viewId);
}

void VehicleControllerBase::syncLockedState(uint64_t playerId, uint32_t viewId) {
    Log::Info("VehicleControllerBase syncLockedState PlayerID={} ViewID={}", playerId, viewId);
    seatFrame_ = Time::FrameCount();
    VantrelSyncView* view = VantrelSyncView::Find(viewId);
    // The lock is recorded before the body is looked up, so the seat no longer counts as Free even
    // when the view or its player component is not found.
    PlayerWhoLocked = view;
    PlayerLockID = playerId;
    PlayerLockViewID = viewId;
    PlayerOnServer_Main* me = LocalPlayer();
    // Each peer compares the id with its own player. If player 7 enters, the peer of player 7 gets
    // LockedByMine and opens the vehicle's page, and the others get LockedByOther.
    if (me && me->PlayerID == playerId) {
        State = VehicleState::LockedByMine;
        SetGameMenuMode(MenuModeName(), true);
    } else {
        State = VehicleState::LockedByOther;
    }
    if (!view) {
        Log::Error("VehicleControllerBase syncLockedState view is null!");
        return;
    }
    CurrentPlayer = view->Owner().GetComponent<PlayerGameModeController>();
    if (!CurrentPlayer) {
        Log::Error("VehicleControllerBase syncLockedState CurrentPlayer is null!");
        return;
    }
    // The body is hidden on every peer that finds it, but the driver's objects appear only for the
    // driver.
    CurrentPlayer->HidePlayer();
    if (State == VehicleState::LockedByMine && CurrentPlayerObjects) CurrentPlayerObjects->SetActive(true);
}

void VehicleControllerBase::OnUpdate() {
    // The frame test keeps the press that took the seat from also counting as the press that
    // leaves it.
    if (State != VehicleState::LockedByMine || SeatChangedThisFrame()) return;
    Mobile* input = Facade();
    if (input && input->GetKeyDown(Key::N)) ExitFromCar();
}

void VehicleControllerBase::ExitFromCar() {
    PlayerOnServer_Main* me = LocalPlayer();
    if (me) {
        if (me->PlayerID == PlayerLockID) {
            // The body is moved to the exit while it is still hidden; syncUnlockedState shows it
            // afterwards, so it does not appear at its old place first.
            if (CurrentPlayer && CurrentPlayer->PlayerTransform && ExitPoint)
                CurrentPlayer->PlayerTransform->SetPositionAndRotation(ExitPoint->Position(),
                                                                       ExitPoint->Rotation());
            SetGameMenuMode("", true);
        }
    } else {
        Log::Error("VehicleControllerBase ExitFromCar CurrentPlayer is null!");
    }
    // The ids go by value, which matters because syncUnlockedState clears the very fields they are
    // read from.
    UnlockCar(PlayerLockID, PlayerLockViewID);
}

void VehicleControllerBase::UnlockCar(uint64_t playerId, uint32_t viewId) {
    // Without a view there is nobody to tell, so the receiver is called directly and the seat is
    // still freed here.
    if (VView)
        VView->RPC<&VehicleControllerBase::syncUnlockedState>(thisType(), RpcTarget::AllBuffered, playerId,
                                                              viewId);
    else
        syncUnlockedState(playerId, viewId);
}

// The player id is not needed: the view id alone finds the body to show. CurrentPlayer keeps
// pointing at the body that left, which does not block the seat, since CanEnterToCar tests for
// Free first.
void VehicleControllerBase::syncUnlockedState(uint64_t, uint32_t viewId) {
    seatFrame_ = Time::FrameCount();
    PlayerLockID = 0;
    PlayerLockViewID = 0;
    State = VehicleState::Free;
    if (VantrelSyncView* view = VantrelSyncView::Find(viewId)) {
        CurrentPlayer = view->Owner().GetComponent<PlayerGameModeController>();
        if (CurrentPlayer) CurrentPlayer->ShowPlayer();
    } else {
        CurrentPlayer = nullptr;
    }
    if (!CurrentPlayer) Log::Error("VehicleControllerBase syncUnlockedState CurrentPlayer is null!");
    if (CurrentPlayerObjects) CurrentPlayerObjects->SetActive(false);
}

void VehicleControllerBase::RespawnPlayer() {
    SetGameMenuMode("", true);
    if (PlayerOnServer_Main* me = LocalPlayer())
        me->DoSpawnPlayer();
    else
        Log::Error("VehicleControllerBase  RespawnPlayer MyPlayer is null!");
}

void VehicleControllerBase::OnDestroy() {
    // Only the driver's own peer has a menu and a player to bring back when the vehicle
    // disappears.
    if (State != VehicleState::LockedByMine) return;
    // A scene that is going away takes the body with it; only the menu state is put back.
    if (Runtime::Get().SceneUnloading()) {
        if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->GameMenuMode.clear();
        return;
    }
    // The driver's body was hidden on entering, so losing the vehicle in a running scene needs a
    // new spawn.
    RespawnPlayer();
}

// Car and aircraft --------------------------------------------------------------------------------------

void CarControl::Describe(Type<CarControl>& type) {
    type.Base<VehicleControllerBase>();
    type.Field("Car", &CarControl::Car);
}

const TypeInfo& CarControl::thisType() const {
    return TypeRegistry::Of<CarControl>();
}

void CarControl::OnFixedUpdate() {
    // The lookup on the own object repeats each physics step until a controller is found.
    if (!Car) Car = GetComponent<CarController>();
    if (State != VehicleState::LockedByMine) {
        // Nobody drives: the pedals and the wheel are let go, and the car stands or rolls as its
        // physics has it; on its wheels and still, it stays parked.
        if (Car) Car->Move(0, 0, 0, 0);
        return;
    }
    // State is set to Free before the remote call goes out. If it waited for the receiver, each
    // physics step until then would come here again and respawn the driver again.
    if (!CurrentPlayer) {
        // The driver's body is gone: free the seat, then bring the driver back once.
        State = VehicleState::Free;
        UnlockCar(PlayerLockID, PlayerLockViewID);
        RespawnPlayer();
        return;
    }
    Mobile* input = Facade();
    if (!Car || !input) return;
    const Vector2 walk = DriveAxes(*input);
    // The forward axis goes in twice, as the second and third arguments, so S alone gives -1 in
    // both. Space sets the last one, the handbrake, to 1.
    Car->Move(walk.x, walk.y, walk.y, input->GetKey(Key::Space) ? 1.0f : 0.0f);
}

void AircraftControl::Describe(Type<AircraftControl>& type) {
    type.Base<VehicleControllerBase>();
    type.Field("Aircraft", &AircraftControl::Aircraft);
}

const TypeInfo& AircraftControl::thisType() const {
    return TypeRegistry::Of<AircraftControl>();
}

void AircraftControl::OnFixedUpdate() {
    if (!Aircraft) Aircraft = GetComponent<AircraftController>();
    if (State != VehicleState::LockedByMine) {
        // Nobody flies it: the stick and the throttle are let go.
        if (Aircraft) Aircraft->Move(0, 0, 0, 0, false);
        return;
    }
    Mobile* input = Facade();
    if (!Aircraft || !input) return;
    const Vector2 walk = DriveAxes(*input);
    // The third argument stays 0, so the stick steers roll and pitch only. The throttle comes from
    // AircraftPower and Space works the air brakes.
    Aircraft->Move(walk.x, walk.y, 0, input->AircraftPower(), input->GetKey(Key::Space));
}

// Entry item ---------------------------------------------------------------------------------------------

void ToVehicleScript::Describe(Type<ToVehicleScript>& type) {
    type.Base<ItemDataBase>();
    type.Field("Vehicle", &ToVehicleScript::Vehicle).Required();
}

const TypeInfo& ToVehicleScript::thisType() const {
    return TypeRegistry::Of<ToVehicleScript>();
}

void ToVehicleScript::StartUp() {
    // A token set in the map is kept and only an empty one gets the default, whereas the item type
    // is overwritten in either case.
    if (Token.empty()) Token = "Vehicle";
    MyType = ItemDataType::InvokeMe;
}

}  // namespace vantrel
