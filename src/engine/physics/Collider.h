#pragma once
// Colliders: the shapes of a body. Child colliders join the nearest rigid body above them; a collider
// with none above it is static, or kinematic for a character controller.
#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Rigidbody;

/// Base of the collider components: trigger flag, material, and its place in the physics world.
class Collider : public Component {
public:
    static void Describe(Type<Collider>& type) { DescribeCommon(type); }

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);
    PhysicsMaterial Material() const { return {dynamicFriction, staticFriction, bounciness}; }
    void SetMaterial(const PhysicsMaterial& material);
    /// The rigid body this collider belongs to; none for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// The object whose body this collider is part of.
    SceneObject& BodyObject() const;
    ColliderId Id() const { return id_; }
    BodyId Body() const { return body_; }

    /// Takes the collider out of the world and puts it back with its current settings.
    void Rebuild();

protected:
    template <class T>
    static void DescribeCommon(Type<T>& type) {
        type.template Field<bool>("trigger", &T::trigger);
        type.template Field<float>("dynamicFriction", &T::dynamicFriction);
        type.template Field<float>("staticFriction", &T::staticFriction);
        type.template Field<float>("bounciness", &T::bounciness);
    }
    /// Fills the shape part of the description.
    virtual void Shape(ColliderDesc& desc) const = 0;
    /// The body a collider with no rigid body above it gets.
    virtual BodyDesc OwnBody() const { return {.isStatic = true}; }
    /// The settings changed: the world takes the new shape at once.
    void Changed();

    bool trigger = false;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;

private:
    friend class PhysicsModule;
    friend class Rigidbody;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Attach();
    void Detach();
    ColliderDesc MakeDesc() const;

    ColliderId id_ = 0;
    BodyId body_ = 0;
    BodyId ownBody_ = 0;  // a static or controller body made for this collider alone
    Ref<Rigidbody> rigidbody_;
    Transform* transform_ = nullptr;  // the object's, kept for the module's per-step passes
    uint32_t seenVersion_ = 0;
    int seenLayer_ = 0;
};

/// A box of `size` around `center`.
class BoxCollider : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);
    Vector3 Size() const { return size; }
    void SetSize(Vector3 value);
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);

private:
    void Shape(ColliderDesc& desc) const override;
    Vector3 size{1, 1, 1};
    Vector3 center;
};

/// A ball of `radius` around `center`.
class SphereCollider : public Collider {
public:
    static void Describe(Type<SphereCollider>& type);
    float Radius() const { return radius; }
    void SetRadius(float value);
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);

private:
    void Shape(ColliderDesc& desc) const override;
    float radius = 0.5f;
    Vector3 center;
};

/// A capsule along `direction` (0 x, 1 y, 2 z), `height` from end to end.
class CapsuleCollider : public Collider {
public:
    static void Describe(Type<CapsuleCollider>& type);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);
    int Direction() const { return direction; }

protected:
    void Shape(ColliderDesc& desc) const override;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    Vector3 center;
};

/// Triangles; on a moving body, or when `convex` is set, their convex hull.
class MeshCollider : public Collider {
public:
    static void Describe(Type<MeshCollider>& type);
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    bool Convex() const { return convex; }
    void SetConvex(bool value);

private:
    void Shape(ColliderDesc& desc) const override;
    std::shared_ptr<const TriangleMesh> mesh_;
    bool convex = false;
};

/// A height field starting at the object's origin.
class TerrainCollider : public Collider {
public:
    static void Describe(Type<TerrainCollider>& type);
    void SetHeights(std::shared_ptr<const HeightField> heights);

private:
    void Shape(ColliderDesc& desc) const override;
    std::shared_ptr<const HeightField> heights_;
};

}  // namespace vantrel
