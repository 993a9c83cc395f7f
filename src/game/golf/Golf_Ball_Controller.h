#pragma once
// The golf ball: rest test, stroke, drag, jumping, ball-to-ball pushes and out-of-bounds returns.
#include <cstdint>
#include <vector>

#include "base/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace vantrel {

class AudioClip;
class AudioSource;
class Collider;
class Golf_Ball_Direction;
class Golf_Ball_HitController;
class Rigidbody;
class Transform;
class VantrelSyncView;
struct TypeInfo;

/// One player's ball; only the owner's copy decides, the others follow its synchronised pose.
class Golf_Ball_Controller : public Component {
public:
    static void Describe(Type<Golf_Ball_Controller>& type);

    static inline Ref<Golf_Ball_Controller> MyBall;
    static const TypeInfo& thisType();

    Ref<Transform> tr;
    Ref<Rigidbody> rg;
    Ref<Golf_Ball_HitController> HitController;
    Ref<Golf_Ball_Direction> DirectionController;
    Ref<AudioSource> Source;
    std::vector<Ref<AudioClip>> AttackClips;
    Ref<SceneObject> MyColliderOBJ;
    Ref<Collider> MyCollider;
    Ref<SceneObject> JumpButton;
    uint32_t Mask = AllLayers;
    Ref<VantrelSyncView> RView;

    float ForceConst = 5;
    vantrel::ForceMode ForceMode = vantrel::ForceMode::Impulse;
    bool EnableDirectionNaw = true;
    bool EnableInput = false;
    bool isSleeping = true;
    std::vector<Vector3> LastSafePosition;
    float mass = 1;
    bool JumpingAllowed = false;
    std::vector<float> JumpConstants;
    int32_t CurrentJumpConstant = 0;
    bool IsGrounded = false;
    float DistanceToTheGround = 0.1f;
    float LastJumpButtonDisableTime = 0;
    bool CollisionEnabled = false;
    bool ColliderWasEnabled = false;
    bool isZoneMode = false;
    float LastZoneContactTime = 0;
    /// Where the ball is, kept each frame for tests and displays.
    Vector3 Position;

    /// Seconds of physics time without gravity after a contact ends.
    static constexpr float GravityPause = 0.05f;

    /// The layer of the ball-to-ball collider once switched on.
    static constexpr int BallContactLayer = 14;

    /// The local player's strokes on the current hole.
    int32_t StrokeCounter() const;
    int32_t MaxStrokeCount() const;
    VantrelSyncView* View() const { return RView.Get(); }
    /// Speed rounded to one decimal (halves to even) is at most 0.1.
    static bool IsAtRest(float speed);

    void SyncStroke(int32_t howMuch);
    void ReturnToBeforePosition();
    void ClickJump();
    void EnableCollider();
    void AwaitStopToLock();
    void SyncNewForce(Vector3 force);
    void SyncBadVictory();
    void EnableGravity();
    bool Attack() const;

    // Remote calls
    void SyncEnableCollider();
    void SyncColliderDisable();
    void ImpactSync(Vector3 force);
    void syncBadVictory();

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;
    bool IsOwner() const;
    /// The local player still plays the current hole.
    static bool StillPlaying();
    void Jump(float force);
    void SetJumpButton(bool shown);
    Routine WaitStopToLock();

    /// Physics steps taken by this ball, and those at which gravity comes back, one for each ended
    /// contact, earliest first.
    int64_t steps_ = 0;
    std::vector<int64_t> gravityDue_;
};

}  // namespace vantrel
