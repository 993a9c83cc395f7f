#pragma once
// The sandbox balloon: a prop that lifts the part or the world point it is tied to, and its rope.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class LineRenderer;
class PropPart;
class Rigidbody;
class RopeJoint;
class Transform;
class VantrelSyncView;

/// Lifts itself by `Force` times its own weight, held by a rope to a prop part or a world point.
class BalloonController : public Component {
public:
    static void Describe(Type<BalloonController>& type);
    static const TypeInfo& thisType();

    Ref<Transform> tr;
    Ref<SceneObject> All;
    float Force = 0;
    Ref<vantrel::Rigidbody> Rigidbody;
    Ref<RopeJoint> Joint;
    Ref<VantrelSyncView> RView;
    float MaxDistance = 0;
    Ref<PropPart> TargetPart;
    Ref<SceneObject> AttachPoint;
    Ref<Transform> AttachPointTransform;

    VantrelSyncView* View() const;
    /// Tied to a prop part that still exists.
    bool ConnectedToProp() const;
    void SetConnectedToProp(bool value) { connectedToProp = value; }

    void Prepare(float force, float maxDistance, bool toProp, PropPart* part, Vector3 attachPoint);
    void syncPrepare(float force, float maxDistance, bool toProp, uint32_t targetViewID,
                     std::string targetUniqueID, Vector3 attachPoint);
    /// The lift of this step: world up times mass, Force and the size of gravity's downward pull.
    Vector3 Lift() const;

private:
    void OnAwake() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;
    bool connectedToProp = false;
};

/// Draws the rope from the balloon to its attach point, sagging and swaying a little.
class DrawBalloonRope : public Component {
public:
    static void Describe(Type<DrawBalloonRope>& type);

    Ref<LineRenderer> line;
    Ref<Transform> tr;
    Ref<vantrel::BalloonController> BalloonController;
    int32_t pointsInLineRenderer = 5;
    float sagAmplitude = 1;
    float swayMultiplier = 1;
    float swayXMultiplier = 1;
    float swayYMultiplier = 0.5f;
    float swayFrequency = 1;
    float swayValue = 0;

    /// The rope's points from `start` to `end`: t = i / (n - 1) along the line, bent by s = sin(t pi)
    /// times the sway (already in world space) and the sag.
    static std::vector<Vector3> RopePoints(Vector3 start, Vector3 end, int32_t n, Vector3 sway, Vector3 sag);
    /// The sway phase after `dt`, kept within 0 and two pi.
    static float AdvancePhase(float phase, float frequency, float dt);

private:
    void OnStart() override;
    void OnUpdate() override;
    Vector3 sagDirection{0, 0, 0};
};

}  // namespace vantrel
