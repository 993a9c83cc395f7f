#pragma once
// The session's components on a body: the link back to the player's server-side object, and the
// report of a spawned object to the local player's.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "game/session/GameMode_Base.h"

namespace vantrel {

class PlayerOnServer_Main;
class Damager;
class PlayerHealth;
class CapsuleCollider;
class InGameShopBase;
class VantrelSyncView;

/// Links a body to its player's server-side object and hides it while it sits in a vehicle.
class PlayerGameModeController : public GameMode_Base {
public:
    static void Describe(Type<PlayerGameModeController>& type);

    /// Whether the body is shown; not the movement posture.
    enum class PlayerState : int32_t { Show = 0, Hide = 1 };

    /// Layers that tell the own body's collider from everyone else's.
    static constexpr int OwnBodyLayer = 18;
    static constexpr int OtherBodyLayer = 19;

    Ref<PlayerOnServer_Main> myPlayer;
    Ref<Damager> MyPlayerDamager;
    Ref<PlayerHealth> MyPlayerHealth;
    Ref<SceneObject> PlayerCollider;
    Ref<CapsuleCollider> PlayerColliderCC;
    Ref<Transform> PlayerTransform;
    Ref<InGameShopBase> MyPlayerInGameShop;
    std::vector<Ref<SceneObject>> PlayerDisableObjects;
    std::vector<bool> LastObjectsStates;
    PlayerState State = PlayerState::Show;

    virtual void StartController();
    /// Kills the own body with damage 1000.
    virtual void TeamChange(int32_t newT);
    void HidePlayer();
    void ShowPlayer();

protected:
    void AwakeMe() override;
    void StartMe() override;
    void OnDestroy() override;
};

/// Tells the local player's server-side object that this object, its own, has been spawned.
class InvokeOnPlayerSpawned : public Component {
public:
    static void Describe(Type<InvokeOnPlayerSpawned>& type);
    Ref<VantrelSyncView> VView;
    VantrelSyncView* View() const;

private:
    void OnStart() override;
};

}  // namespace vantrel
