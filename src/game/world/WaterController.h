#pragma once
// Bodies of water: floating of owned physics objects and the swim surface for player bodies.
#include <cstdint>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Collider;
class Rigidbody;
class VantrelSyncView;
class PlayerInfo;

/// A water trigger: pushes the local player's own networked bodies up so that they float and settle,
/// and publishes the swim surface height for player bodies.
class WaterController : public Component {
public:
    static void Describe(Type<WaterController>& type);

    /// One floating object inside the trigger; an object with two colliders has two entries.
    struct WaterPool {
        Ref<Collider> collider;
        Ref<vantrel::Rigidbody> Rigidbody;
        float StaticVolume = 0;  // the collider's bounding-box volume; the force does not use it
    };

    Ref<Transform> FloatingMin;
    Ref<Transform> FloatingMax;  // read every physics step, so it may move
    Ref<Transform> FloatingPlayerMax;
    std::vector<WaterPool> Pool;
    Vector3 up{0, 1, 0};
    float BounceDamp = 0.05f;

    float FloatingMinY = 0;
    float FloatingMaxY = 0;
    float FloatingPlayerMaxY = 0;  // the swim surface the movement controller reads
    float PhysicsGravityY = 9.81f;
    float DynamicPersentage = 0;
    float Delta = 0;
    Vector3 ResultVector;
    Vector3 center;

    bool isThisInPool(const Collider& collider) const;
    /// The upward force for a body whose centre of mass is at `y` moving up at `vy`, with the band's top.
    Vector3 Buoyancy(float y, float vy, float top);

    /// The swim surface of the water controller on that object, when it has one.
    static bool PlayerLevel(const SceneObject& water, float& level);

private:
    void OnAwake() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

/// Marks its player as in water while the ground below the control point is an object named "Water".
class WaterCheck : public Component {
public:
    static void Describe(Type<WaterCheck>& type);

    Ref<VantrelSyncView> VView;
    bool isMine = false;
    bool InNetwork = false;
    Ref<Transform> ControlPoint;
    Ref<PlayerInfo> MyInfo;
    uint32_t Mask = 0xffffffffu;
    Vector3 UP{0, 2, 0};
    Vector3 down{0, -1, 0};
    bool hit = false;  // the last test found water

    /// One test; repeats itself every second.
    void NoUpdate();

private:
    void OnStart() override;
};

}  // namespace vantrel
