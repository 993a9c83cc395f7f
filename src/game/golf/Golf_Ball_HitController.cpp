/*
 * Keeps track of the marked surfaces the ball touches, plays a clip when a new contact is hard
 * enough, and turns a transform along the ball's velocity. Each contact is recorded in the pack
 * that FindCollisionPack picks by PhysicMaterial, and adding, testing and removing all go through
 * that choice. Enter records and may sound, stay records silently, and exit removes.
 */
#include "game/golf/Golf_Ball_HitController.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "engine//audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

const std::vector<RecordMember<Golf_BallCollisionPack>>& Golf_BallCollisionPack::Members() {
    static const std::vector<RecordMember<Golf_BallCollisionPack>> members = {
        Member("Type", &Golf_BallCollisionPack::Type),
        Member("ClipList", &Golf_BallCollisionPack::ClipList),
    };
    return members;
}

void Golf_ColliderMaterial::Describe(Type<Golf_ColliderMaterial>& type) {
    type.Field("PhysicMaterial", &Golf_ColliderMaterial::PhysicMaterial);
    type.Field("MaterialID", &Golf_ColliderMaterial::MaterialID);
}

void Golf_ColliderMaterial::OnAwake() {
    // Tells apart two marks that share a MaterialID; RemoveObject relies on it.
    UnicalID = static_cast<int32_t>(InstanceId());
}

void Golf_CourseCollider::Describe(Type<Golf_CourseCollider>& type) {
    type.Field("Hole", &Golf_CourseCollider::Hole);
}

void Golf_BallCollisionPack::AddObject(Golf_ColliderMaterial& c) {
    // One record stands for all touching marks with the same MaterialID, so a second such mark is
    // not added.
    if (HasCollisionWithMaterial(c)) return;
    CollisionPool.push_back({c.MaterialID, c.UnicalID, Ref<Golf_ColliderMaterial>(&c)});
}

void Golf_BallCollisionPack::RemoveObject(Golf_ColliderMaterial& c) {
    // Matches the exact mark, not its MaterialID, so leaving a mark that was never recorded does
    // not remove the record of another one.
    auto it = std::find_if(CollisionPool.begin(), CollisionPool.end(),
                           [&](const Golf_BallActiveCollision& a) { return a.UnicalID == c.UnicalID; });
    if (it != CollisionPool.end()) CollisionPool.erase(it);
}

bool Golf_BallCollisionPack::HasCollisionWithMaterial(const Golf_ColliderMaterial& c) const {
    return std::any_of(CollisionPool.begin(), CollisionPool.end(),
                       [&](const Golf_BallActiveCollision& a) { return a.MaterialID == c.MaterialID; });
}

AudioClip* Golf_BallCollisionPack::GetRandom() const {
    // Null means silence to the caller, and the check also keeps the random index off an empty
    // list.
    if (ClipList.empty()) return nullptr;
    return ClipList[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(ClipList.size())))].Get();
}

void Golf_Ball_HitController::Describe(Type<Golf_Ball_HitController>& type) {
    type.Field("rg", &Golf_Ball_HitController::rg);
    type.Field("Source", &Golf_Ball_HitController::Source);
    type.Field("DefaultCollision", &Golf_Ball_HitController::DefaultCollision);
    type.Field("CollisionPacks", &Golf_Ball_HitController::CollisionPacks);
}

// The first pack of the same Type wins; no mark or no match gives DefaultCollision. A mark's
// PhysicMaterial must not change during a contact, or the exit would search a different pack from
// the one that holds the record.
Golf_BallCollisionPack& Golf_Ball_HitController::FindCollisionPack(const Golf_ColliderMaterial* material) {
    if (material)
        for (Golf_BallCollisionPack& pack : CollisionPacks)
            if (pack.Type == material->PhysicMaterial) return pack;
    return DefaultCollision;
}

void Golf_Ball_HitController::AddColision(Golf_ColliderMaterial* mat) {
    if (mat) FindCollisionPack(mat).AddObject(*mat);
}

void Golf_Ball_HitController::RemoveColision(Golf_ColliderMaterial* mat) {
    if (mat) FindCollisionPack(mat).RemoveObject(*mat);
}

bool Golf_Ball_HitController::ContainsCollision(Golf_ColliderMaterial* mat) {
    return mat && FindCollisionPack(mat).HasCollisionWithMaterial(*mat);
}

// Needs a speed above 2 and an angle below 50 degrees to the normal. With normal (0, 1, 0),
// velocity (0, 3, 0) is heard at 0 degrees, while (3, 1, 0) is a graze at about 72 and stays
// silent.
bool Golf_Ball_HitController::Audible(Vector3 relativeVelocity, Vector3 normal) {
    if (relativeVelocity.Length() <= 2) return false;
    float angle = 0;
    const float lv = relativeVelocity.Length(), ln = normal.Length();
    if (lv > 0 && ln > 0) {
        // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. A
        // zero normal skips this and counts as head-on.
        const float c = std::clamp(Vector3::Dot(relativeVelocity, normal) / (lv * ln), -1.0f, 1.0f);
        angle = std::acos(c) * 57.29578f;
    }
    return angle < 50;
}

void Golf_Ball_HitController::OnCollisionEnter(const Collision& c) {
    if (c.gameObject) CollisionList.emplace_back(c.gameObject);
    Golf_ColliderMaterial* mark =
        c.collider ? c.collider->Owner().GetComponent<Golf_ColliderMaterial>() : nullptr;
    // Tested before the mark is added, since afterwards it would always be found. Rolling onto
    // another collider with the same MaterialID therefore makes no new sound.
    if (!mark || ContainsCollision(mark)) return;
    // Recorded even when the hit is too soft to hear or there is no Source, so the contact is
    // still known.
    AddColision(mark);
    if (!Audible(c.relativeVelocity, c.normal) || !Source) return;
    if (AudioClip* clip = FindCollisionPack(mark).GetRandom()) Source->PlayOneShot(clip);
}

void Golf_Ball_HitController::OnCollisionStay(const Collision& c) {
    Golf_ColliderMaterial* mark =
        c.collider ? c.collider->Owner().GetComponent<Golf_ColliderMaterial>() : nullptr;
    // Picks up a mark that was skipped as a duplicate. If A and B share a MaterialID and the ball
    // leaves A, the record goes with A, and the next stay on B adds it again without a sound.
    if (mark && !ContainsCollision(mark)) AddColision(mark);
}

void Golf_Ball_HitController::OnCollisionExit(const Collision& c) {
    auto it = std::find_if(CollisionList.begin(), CollisionList.end(),
                           [&](const Ref<SceneObject>& o) { return o.Get() == c.gameObject || !o; });
    if (it != CollisionList.end()) CollisionList.erase(it);
    if (c.collider) RemoveColision(c.collider->Owner().GetComponent<Golf_ColliderMaterial>());
}

void RotateToForceDirection::Describe(Type<RotateToForceDirection>& type) {
    type.Field("tr", &RotateToForceDirection::tr);
    type.Field("rg", &RotateToForceDirection::rg);
    type.Field("DefaultRotation", &RotateToForceDirection::DefaultRotation);
}

void RotateToForceDirection::OnAwake() {
    if (!tr) tr = &GetTransform();
    if (!rg) rg = Owner().GetComponentInParent<Rigidbody>();
    // Computed once, so a later change to DefaultRotation has no effect on rot.
    rot = Quaternion::Euler(DefaultRotation);
}

void RotateToForceDirection::OnLateUpdate() {
    if (!rg || !tr) return;
    velocity = rg->Velocity();
    // Rounded to one decimal, 0.14 becomes 0.1 and counts as rest, while 0.16 becomes 0.2 and
    // counts as moving. Returning at rest also keeps a zero velocity away from LookRotation.
    const double rounded = std::nearbyint(static_cast<double>(velocity.Length()) * 10.0) / 10.0;
    if (rounded <= 0.1) {
        // The default rotation is written once per rest, not every frame.
        if (!RotationOnDefault) tr->SetLocalRotation(rot);
        RotationOnDefault = true;
        return;
    }
    Vector3 e = Quaternion::LookRotation(velocity).EulerAngles();
    // Shifts the heading by a quarter turn: a look yaw of 0 is applied as -90.
    e.y -= 90;
    tr->SetLocalRotation(Quaternion::Euler(e));
    RotationOnDefault = false;
}

void Golf_SpawnPoint::Describe(Type<Golf_SpawnPoint>& type) {
    type.Field("Radius", &Golf_SpawnPoint::Radius);
}

}  // namespace vantrel
