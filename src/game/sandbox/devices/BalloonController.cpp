/*
 * Ties a balloon to a prop part or to a fixed world point, lifts it and draws the rope between the
 * two. Prepare turns the chosen part into a view ID and a part ID and sends them in an RPC;
 * syncPrepare looks the part up again on each receiving peer, moves the attach point and connects
 * the joint. Lift is applied only on the copy whose view belongs to this peer. The rope drawer
 * takes just the attach point's transform from the balloon, so it follows whatever syncPrepare
 * parented that point to.
 */
#include "game/sandbox/devices/BalloonController.h"

#include <cmath>
#include <numbers>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelSyncView.h"
#include "game/sandbox/props/PropSynchronizer.h"

namespace vantrel {

// ---- BalloonController -----------------------------------------------------------------------------

void BalloonController::Describe(Type<BalloonController>& type) {
    type.Field("tr", &BalloonController::tr);
    type.Field("All", &BalloonController::All);
    type.Field("Force", &BalloonController::Force);
    type.Field("Rigidbody", &BalloonController::Rigidbody);
    type.Field("Joint", &BalloonController::Joint);
    type.Field("RView", &BalloonController::RView);
    type.Field("MaxDistance", &BalloonController::MaxDistance);
    type.Field("AttachPoint", &BalloonController::AttachPoint);
    type.Field("AttachPointTransform", &BalloonController::AttachPointTransform);
    type.State("connectedToProp", &BalloonController::connectedToProp);
    type.State("TargetPart", &BalloonController::TargetPart);
    type.Rpc<&BalloonController::syncPrepare>("syncPrepare");
}

const TypeInfo& BalloonController::thisType() {
    return TypeRegistry::Of<BalloonController>();
}

void BalloonController::OnAwake() {
    // Only references left empty are filled in, so ones already assigned win. AttachPoint has no
    // fallback here: without it and without an assigned AttachPointTransform the rope drawer finds
    // no end and switches itself off.
    if (!tr) tr = Ref<Transform>(&Owner().GetTransform());
    if (!All) All = Ref<SceneObject>(&Owner());
    if (!Rigidbody) Rigidbody = Ref<vantrel::Rigidbody>(Owner().GetComponent<vantrel::Rigidbody>());
    if (!Joint) Joint = Ref<RopeJoint>(Owner().GetComponent<RopeJoint>());
    if (!RView) RView = Ref<VantrelSyncView>(Owner().GetComponent<VantrelSyncView>());
    if (!AttachPointTransform && AttachPoint)
        AttachPointTransform = Ref<Transform>(&AttachPoint->GetTransform());
}

void BalloonController::OnStart() {
    SetEnabled(RView && RView->IsMine());
}

VantrelSyncView* BalloonController::View() const {
    return RView.Get();
}

// The flag alone is not enough: syncPrepare sets it before looking the part up, so it stays true
// when that lookup fails.
bool BalloonController::ConnectedToProp() const {
    return connectedToProp && TargetPart;
}

void BalloonController::Prepare(float force, float maxDistance, bool toProp, PropPart* part,
                                Vector3 attachPoint) {
    if (!RView) return;
    PropSynchronizer* prop = toProp && part ? part->Synchronizer.Get() : nullptr;
    // With no prop or no view on it, the all-ones ID is sent. The receiver reads both IDs only
    // when toProp is true.
    const uint32_t viewID = prop && prop->RView ? prop->RView->ViewID() : 0xFFFFFFFFu;
    const std::string uniqueID = prop ? part->UniqueID : std::string(" ");
    RView->RPC<&BalloonController::syncPrepare>(thisType(), RpcTarget::AllBuffered, force, maxDistance,
                                                toProp, viewID, uniqueID, attachPoint);
}

void BalloonController::syncPrepare(float force, float maxDistance, bool toProp, uint32_t targetViewID,
                                    std::string targetUniqueID, Vector3 attachPoint) {
    connectedToProp = toProp;
    // Stored before any early return, so the balloon gets its lift even when the target cannot be
    // found on this peer.
    Force = force;
    if (!toProp) {
        // Tied to the ground: the rope keeps the template's length and its end stays in the world.
        if (Joint) Joint->SetConnectedBody(nullptr, attachPoint);
        if (AttachPointTransform) {
            AttachPointTransform->SetParent(nullptr);
            AttachPointTransform->SetPosition(attachPoint);
        }
        // maxDistance is not used on this path; neither the field nor the joint's limit changes.
        return;
    }
    VantrelSyncView* view = VantrelSyncView::Find(targetViewID);
    if (!view) return;
    PropSynchronizer* prop = view->Owner().GetComponent<PropSynchronizer>();
    PropPart* part = prop ? prop->FindPropPart(targetUniqueID) : nullptr;
    if (!part) {
        Log::Write(Log::Level::Error, "BaloonController syncPrepare part is null!");
        return;
    }
    if (AttachPointTransform) {
        AttachPointTransform->SetPosition(attachPoint);
        // As a child of the part the point moves along with it, and the rope drawer picks up its
        // new world position every frame.
        AttachPointTransform->SetParent(part->Transform_ ? part->Transform_.Get() : &part->GetTransform());
    }
    // Set before the body check, so ConnectedToProp is true for a part without a Rigidbody
    // although the joint was not connected.
    TargetPart = part;
    if (!part->Rigidbody) {
        Log::Write(Log::Level::Error, "BaloonController syncPrepare part.Rigidbody is null!");
        return;
    }
    MaxDistance = maxDistance;
    if (Joint) {
        // With a body the anchor is given in that body's local space: for an unrotated, unscaled
        // body at (2, 0, 0), the world point (2, 1, 0) becomes (0, 1, 0). The ground branch has no
        // body and passes the world point itself.
        Joint->SetConnectedBody(part->Rigidbody.Get(),
                                part->Rigidbody->GetTransform().InverseTransformPoint(attachPoint));
        Joint->SetMaxDistance(MaxDistance);
    }
}

// Force counts in multiples of the balloon's own weight: 1 just balances it. With mass 2, Force
// 1.5 and gravity -9.81 the lift is 29.43 against a weight of 19.62. Only gravity's y part
// matters, and its sign is dropped, so the lift points up even under reversed gravity.
Vector3 BalloonController::Lift() const {
    if (!Rigidbody) return {0, 0, 0};
    const float g = std::fabs(PhysicsModule::Get().World().Gravity().y);
    return Vector3::Up() * (Rigidbody->Mass() * Force * g);
}

void BalloonController::OnFixedUpdate() {
    // OnStart sets the enabled state once; asking for ownership in each step also stops the lift
    // if the view stops being this peer's later.
    if (!RView || !RView->IsMine() || !Rigidbody) return;
    Rigidbody->AddForce(Lift());
}

void BalloonController::OnDestroy() {
    // The rope's end may live under another prop by now.
    if (AttachPoint) Runtime::Get().Destroy(*AttachPoint);
}

// ---- DrawBalloonRope -------------------------------------------------------------------------------

void DrawBalloonRope::Describe(Type<DrawBalloonRope>& type) {
    type.Field("line", &DrawBalloonRope::line);
    type.Field("tr", &DrawBalloonRope::tr);
    type.Field("BalloonController", &DrawBalloonRope::BalloonController);
    type.Field("pointsInLineRenderer", &DrawBalloonRope::pointsInLineRenderer);
    type.Field("sagAmplitude", &DrawBalloonRope::sagAmplitude);
    type.Field("swayMultiplier", &DrawBalloonRope::swayMultiplier);
    type.Field("swayXMultiplier", &DrawBalloonRope::swayXMultiplier);
    type.Field("swayYMultiplier", &DrawBalloonRope::swayYMultiplier);
    type.Field("swayFrequency", &DrawBalloonRope::swayFrequency);
}

std::vector<Vector3> DrawBalloonRope::RopePoints(Vector3 start, Vector3 end, int32_t n, Vector3 sway,
                                                 Vector3 sag) {
    std::vector<Vector3> points;
    // A single point would divide by zero in i / (n - 1), so fewer than two yield an empty rope.
    if (n < 2) return points;
    const Vector3 along = end - start;
    for (int32_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // s is 0 at both ends and 1 in the middle, which pins the ends. For n = 5 it runs 0, 0.71,
        // 1, 0.71, 0; from (0, 0, 0) to (4, 0, 0) with sag (0, -1, 0) and no sway, the middle
        // point is (2, -1, 0).
        const float s = std::sin(t * std::numbers::pi_v<float>);
        points.push_back(start + along * t + (sway + sag) * s);
    }
    return points;
}

float DrawBalloonRope::AdvancePhase(float phase, float frequency, float dt) {
    const float twoPi = 2 * std::numbers::pi_v<float>;
    phase += frequency * dt;
    // The overshoot is dropped, not carried over: 6.28 plus 0.02 passes two pi (about 6.283) and
    // restarts at 0. The sway repeats every two pi, so the jump is no larger than that overshoot.
    // A negative frequency wraps the other way.
    if (phase > twoPi) return 0;
    if (phase < 0) return twoPi;
    return phase;
}

void DrawBalloonRope::OnStart() {
    if (!tr) tr = Ref<Transform>(&Owner().GetTransform());
    // The clamp comes before the cast, since a negative count would turn into a huge unsigned one.
    if (line) line->SetPositionCount(static_cast<std::size_t>(std::max(pointsInLineRenderer, 0)));
    const Vector3 gravity = PhysicsModule::Get().World().Gravity();
    // Read once, so later gravity changes do not turn the sag. Near-zero gravity has no direction
    // to normalize and gives a rope without sag.
    sagDirection = gravity.Length() < 0.00001f ? Vector3{0, 0, 0} : gravity.Normalized();
    swayValue = Random::Range(0.f, 3.14f);
}

void DrawBalloonRope::OnUpdate() {
    vantrel::BalloonController* balloon = BalloonController.Get();
    Transform* end = balloon ? balloon->AttachPointTransform.Get() : nullptr;
    if (!balloon || !end || !line || !tr) {
        // The part it was tied to is gone, and the rope with it, for good.
        if (line) line->Owner().SetActive(false);
        SetEnabled(false);
        return;
    }
    const Vector3 start = tr->Position();
    const Vector3 toEnd = end->Position() - start;
    // Must come before the sway, which is turned into world space by this rotation. When both ends
    // coincide there is no direction, and the last rotation stays.
    if (toEnd.Length() > 0.00001f) tr->SetRotation(Quaternion::LookRotation(toEnd));
    swayValue = AdvancePhase(swayValue, swayFrequency, Time::DeltaTime());
    // The vertical part runs at twice the phase of the sideways part, which traces a flat figure
    // of eight across the rope. With the default multipliers, phase 0 gives (0, -0.25) and phase
    // pi / 2 gives (1, 0.25).
    const Vector3 sway =
        tr->TransformDirection(
            Vector3{std::sin(swayValue) * swayXMultiplier,
                    std::cos(2 * swayValue + std::numbers::pi_v<float>) * 0.5f * swayYMultiplier, 0}) *
        swayMultiplier;
    Vector3 sag = sagDirection * sagAmplitude;
    // sagDirection has length 1 or 0, so for a positive amplitude this only trims rounding error.
    if (sag.Length() > sagAmplitude) sag = sag.Normalized() * sagAmplitude;
    line->SetPositions(RopePoints(start, end->Position(), pointsInLineRenderer, sway, sag));
}

}  // namespace vantrel
