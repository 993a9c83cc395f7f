/*
 * Turns joint components into joints of the physics world. On awake each one resolves its two ends
 * to body ids, creates the joint and keeps its id, where zero means there is none. Connecting
 * another body runs the destroy and awake steps again with the new target.
 */
#include "engine/physics/Joints.h"

#include "base/Log.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace vantrel {
namespace {

/// The own body and the connected one (0 for the world); false when the joint cannot be made.
bool Ends(const Component& joint, const Ref<Rigidbody>& connected, BodyId& own, BodyId& other) {
    // Looks on the joint's own object alone, whereas a collider also searches its parents.
    Rigidbody* rb = joint.GetComponent<Rigidbody>();
    if (!rb || !rb->EnsureBody()) {
        Log::Error("{} on {} needs a Rigidbody on its object", joint.GetType().name, joint.Owner().Path());
        return false;
    }
    own = rb->Body();
    other = 0;
    if (Rigidbody* c = connected.Get()) {
        // Fails without a log line; own is already written by then, so callers use the ids just on
        // success.
        if (!c->EnsureBody()) return false;
        other = c->Body();
    }
    return true;
}

}  // namespace

void FixedJoint::Describe(Type<FixedJoint>& type) {
    type.Field("connectedBody", &FixedJoint::connectedBody);
}

void FixedJoint::OnAwake() {
    BodyId own = 0, other = 0;
    if (Ends(*this, connectedBody, own, other))
        joint_ = PhysicsModule::Get().World().AddFixedJoint(own, other);
}

void FixedJoint::OnDestroy() {
    if (joint_) PhysicsModule::Get().World().RemoveJoint(joint_);
    joint_ = 0;
}

void FixedJoint::SetConnectedBody(Rigidbody* body) {
    // The old joint goes first, since OnAwake overwrites joint_ and its id would be lost. If the
    // new ends fail to resolve, no joint is left.
    OnDestroy();
    connectedBody = body;
    OnAwake();
}

void RopeJoint::Describe(Type<RopeJoint>& type) {
    type.Field("connectedBody", &RopeJoint::connectedBody);
    type.Field("anchor", &RopeJoint::anchor);
    type.Field("connectedAnchor", &RopeJoint::connectedAnchor);
    type.Field("maxDistance", &RopeJoint::maxDistance);
}

void RopeJoint::OnAwake() {
    BodyId own = 0, other = 0;
    if (Ends(*this, connectedBody, own, other))
        joint_ = PhysicsModule::Get().World().AddRopeJoint(own, anchor, other, connectedAnchor, maxDistance);
}

void RopeJoint::OnDestroy() {
    if (joint_) PhysicsModule::Get().World().RemoveJoint(joint_);
    joint_ = 0;
}

void RopeJoint::SetConnectedBody(Rigidbody* body, Vector3 anchorOnIt) {
    OnDestroy();
    connectedBody = body;
    // Must be set before OnAwake, which passes it to the world.
    connectedAnchor = anchorOnIt;
    OnAwake();
}

void RopeJoint::SetMaxDistance(float value) {
    maxDistance = value;
    // A live rope is resized in place; otherwise the stored length waits for the next OnAwake.
    if (joint_) PhysicsModule::Get().World().SetRopeLength(joint_, value);
}

}  // namespace vantrel
