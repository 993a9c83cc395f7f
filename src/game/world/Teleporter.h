#pragma once
// Teleporters and the scene's register of named player events.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vantrel {

class VantrelSyncView;

/// Moves whatever object of the local player touches it to one of its destinations.
class Teleporter : public Component {
public:
    static void Describe(Type<Teleporter>& type);
    std::vector<Ref<Transform>> TeleportHere;

    /// Moves `moved` when `touched` carries a view of the local player; true when it moved.
    bool Teleport(SceneObject& touched, SceneObject& moved);

private:
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

/// A teleporter for one user at a time: taken for every peer until the next round or the user's loss.
class TeleportOne : public Component {
public:
    static void Describe(Type<TeleportOne>& type);
    static const TypeInfo& thisType();

    std::vector<Ref<Transform>> TeleportHere;
    Ref<SceneObject> TeleportedPlayer;
    Ref<VantrelSyncView> VView;
    Ref<SceneObject> DeactivateObject;
    bool Ready = false;
    bool PlayerIn = false;

    /// Receiver of "SyncPlayer": the object of that view took the teleporter.
    void SyncPlayer(uint32_t viewID);
    /// Receiver of "ClearData": free again.
    void ClearData();
    /// The round start: frees it here, and the owner clears the buffered state for late joiners.
    void OnNewRound();
    void Wait();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    bool subscribed_ = false;
};

/// The scene's named events: tapped this frame or held, announced once per frame after the updates.
class PlayerEventTriggerController : public Component {
public:
    static void Describe(Type<PlayerEventTriggerController>& type);
    static inline Ref<PlayerEventTriggerController> instance;

    std::vector<std::string> DownList;
    std::vector<std::string> PressedList;
    Event<const std::string&> TriggerDown;
    Event<const std::string&> TriggerPress;

    void SetTriggerDown(const std::string& name);
    void SetTrigger(const std::string& name);
    void SetTriggerUp(const std::string& name);
    bool IsTriggerDown(const std::string& name) const;
    bool IsTriggerPressed(const std::string& name) const;

    /// Raises the frame's announcements and forgets the taps; the late hook calls it.
    void Announce();

private:
    void OnAwake() override;
    void OnLateUpdate() override;
};

}  // namespace vantrel
