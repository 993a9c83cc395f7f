#pragma once
// One-seat vehicles: the seat shared by every peer, and the car and aircraft driven from the seat.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "game/weapons/ItemDataBase.h"

namespace vantrel {

class VantrelSyncView;
class PlayerGameModeController;
class CarController;
class AircraftController;

enum class VehicleState : int32_t { Free = 0, LockedByMine = 1, LockedByOther = 2 };

/// A networked vehicle with one seat: who holds it, hiding the driver's body, and the way out.
class VehicleControllerBase : public Component {
public:
    static void Describe(Type<VehicleControllerBase>& type);

    Ref<VantrelSyncView> VView;
    Ref<SceneObject> CurrentPlayerObjects;
    VehicleState State = VehicleState::Free;
    uint64_t PlayerLockID = 0;
    uint32_t PlayerLockViewID = 0;
    Ref<PlayerGameModeController> CurrentPlayer;
    Ref<Transform> ExitPoint;
    Ref<VantrelSyncView> PlayerWhoLocked;

    virtual const TypeInfo& thisType() const;
    virtual bool CanEnterToCar();
    virtual void EnterToCar();
    /// Receiver of "syncLockedState": that player's body sits in the seat.
    virtual void syncLockedState(uint64_t playerId, uint32_t viewId);
    /// The suffix of the driver's game page: "_Car", "_Aircraft".
    virtual std::string MenuModeName() const { return {}; }
    virtual void UnlockCar(uint64_t playerId, uint32_t viewId);
    virtual void ExitFromCar();
    /// Receiver of "syncUnlockedState": the seat is free again.
    virtual void syncUnlockedState(uint64_t playerId, uint32_t viewId);
    virtual void RespawnPlayer();
    /// The seat changed in this frame; the key press that did it must not act again.
    bool SeatChangedThisFrame() const;

protected:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;
    int64_t seatFrame_ = -1;
};

/// A car driven from its seat: steering and throttle from the move stick, handbrake on Space.
class CarControl : public VehicleControllerBase {
public:
    static void Describe(Type<CarControl>& type);
    Ref<CarController> Car;
    const TypeInfo& thisType() const override;
    std::string MenuModeName() const override { return "_Car"; }

private:
    void OnFixedUpdate() override;
};

/// An aircraft flown from its seat: roll and pitch from the stick, the throttle slider, air brakes.
class AircraftControl : public VehicleControllerBase {
public:
    static void Describe(Type<AircraftControl>& type);
    Ref<AircraftController> Aircraft;
    const TypeInfo& thisType() const override;
    std::string MenuModeName() const override { return "_Aircraft"; }

private:
    void OnFixedUpdate() override;
};

/// The entry item of a vehicle, found by the look panel through the token "Vehicle".
class ToVehicleScript : public ItemDataBase {
public:
    static void Describe(Type<ToVehicleScript>& type);
    Ref<VehicleControllerBase> Vehicle;
    const TypeInfo& thisType() const override;

protected:
    void StartUp() override;
};

}  // namespace vantrel
