#pragma once
// Contact tracking and impact sounds of a ball, the marks on course colliders, and small ball parts.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class AudioClip;
class AudioSource;
class Rigidbody;
class Transform;

/// Marks a course collider with a surface: its name picks the sound pack, its id the sound class.
class Golf_ColliderMaterial : public Component {
public:
    static void Describe(Type<Golf_ColliderMaterial>& type);
    /// The surface's name, matched against the packs' Type.
    std::string PhysicMaterial = "Default";
    int32_t MaterialID = 0;
    int32_t UnicalID = 0;

private:
    void OnAwake() override;
};

/// Names the hole whose course a collider belongs to; added by the hole at run time.
class Golf_CourseCollider : public Component {
public:
    static void Describe(Type<Golf_CourseCollider>& type);
    int32_t Hole = 0;
};

/// One touched marked collider.
struct Golf_BallActiveCollision {
    int32_t MaterialID = 0;
    int32_t UnicalID = 0;
    Ref<Golf_ColliderMaterial> Collider;
};

/// The sounds of one surface and the marks of it touched now.
struct Golf_BallCollisionPack {
    std::string Type;
    std::vector<Ref<AudioClip>> ClipList;
    std::vector<Golf_BallActiveCollision> CollisionPool;

    void AddObject(Golf_ColliderMaterial& c);
    void RemoveObject(Golf_ColliderMaterial& c);
    bool HasCollisionWithMaterial(const Golf_ColliderMaterial& c) const;
    AudioClip* GetRandom() const;
    static const std::vector<RecordMember<Golf_BallCollisionPack>>& Members();
};
template <>
struct FieldTraits<Golf_BallCollisionPack> : RecordTraits<Golf_BallCollisionPack> {};

/// Tracks what the ball touches and plays a surface's impact sound on a fresh, square enough hit.
class Golf_Ball_HitController : public Component {
public:
    static void Describe(Type<Golf_Ball_HitController>& type);

    Ref<Rigidbody> rg;
    Ref<AudioSource> Source;
    Golf_BallCollisionPack DefaultCollision;
    std::vector<Golf_BallCollisionPack> CollisionPacks;
    /// The objects touched now; one may appear more than once.
    std::vector<Ref<SceneObject>> CollisionList;

    void AddColision(Golf_ColliderMaterial* mat);
    void RemoveColision(Golf_ColliderMaterial* mat);
    bool ContainsCollision(Golf_ColliderMaterial* mat);
    Golf_BallCollisionPack& FindCollisionPack(const Golf_ColliderMaterial* material);
    /// Whether a hit sounds: relative speed above 2 and under 50 degrees from the normal.
    static bool Audible(Vector3 relativeVelocity, Vector3 normal);

private:
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionStay(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;
};

/// Turns a visual part of the ball along its travel, and back to its rest pose when it stops.
class RotateToForceDirection : public Component {
public:
    static void Describe(Type<RotateToForceDirection>& type);
    Ref<Transform> tr;
    Ref<Rigidbody> rg;
    Vector3 DefaultRotation;
    Quaternion rot;
    bool RotationOnDefault = false;
    Vector3 velocity;

private:
    void OnAwake() override;
    void OnLateUpdate() override;
};

/// An editor marker for spawn points; nothing at run time.
class Golf_SpawnPoint : public Component {
public:
    static void Describe(Type<Golf_SpawnPoint>& type);
    float Radius = 0.14f;
};

}  // namespace vantrel
