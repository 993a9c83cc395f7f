#pragma once
// Joints between the object's rigid body and another, or the world.
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Rigidbody;

/// Holds the two bodies in the pose they had when it was made; unbreakable, no collision within the
/// pair, idle between two kinematic bodies. Lets go when either body dies.
class FixedJoint : public Component {
public:
    static void Describe(Type<FixedJoint>& type);
    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    /// Welds anew, to this body where both stand now; none welds to the world.
    void SetConnectedBody(Rigidbody* body);

private:
    void OnAwake() override;
    void OnDestroy() override;
    Ref<Rigidbody> connectedBody;  // none: the world
    JointId joint_ = 0;
};

/// Leaves `anchor` free within `maxDistance` of `connectedAnchor`, on the connected body or in the world.
class RopeJoint : public Component {
public:
    static void Describe(Type<RopeJoint>& type);
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value);
    void SetConnectedBody(Rigidbody* body, Vector3 connectedAnchor);

private:
    void OnAwake() override;
    void OnDestroy() override;
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 connectedAnchor;
    float maxDistance = 1.0f;
    JointId joint_ = 0;
};

}  // namespace vantrel
