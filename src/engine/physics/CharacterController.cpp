/*
 * Moves a capsule through the physics world by sweeping it and sliding along what it hits, without
 * forces. SimpleMove() adds gravity to a wanted speed and hands the result to Move(), which writes
 * the transform, the body's pose, the velocity and the grounded flag. That flag feeds back into
 * the next SimpleMove().
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/physics/PhysicsModule.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void CharacterController::Describe(Type<CharacterController>& type) {
    DescribeCommon(type);
    type.Field<float>("radius", &CharacterController::radius);
    type.Field<float>("height", &CharacterController::height);
    type.Field<Vector3>("center", &CharacterController::center);
    type.Field("slopeLimit", &CharacterController::slopeLimit);
    type.Field("skinWidth", &CharacterController::skinWidth);
    type.State("isGrounded", &CharacterController::grounded_);
}

void CharacterController::Move(Vector3 motion) {
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) return;
    PhysicsWorld& world = PhysicsModule::Get().World();
    Transform& t = GetTransform();
    Vector3 start = t.Position();
    Vector3 position = start;
    Vector3 up = t.Rotation() * Vector3::Up();
    Vector3 scale = t.LossyScale();
    float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    // Half the distance between the centres of the two caps: height 2 and radius 0.5 give 0.5. A
    // height below the diameter gives 0, a sphere.
    float half = std::max(height * std::fabs(scale.y) / 2 - r, 0.0f);
    Vector3 middle = t.Rotation() * Vector3::Scale(center, scale);
    float cosLimit = std::cos(slopeLimit * Mathf::Deg2Rad);
    bool grounded = false;
    Vector3 remaining = motion;
    // At most four slides per move, which bounds the work in a corner; motion left after that is
    // dropped.
    for (int i = 0; i < 4 && remaining.Length() > 1e-6f; ++i) {
        float distance = remaining.Length();
        Vector3 direction = remaining / distance;
        Vector3 c = position + middle;
        auto hit = world.CapsuleSweep(c - up * half, c + up * half, r, direction, distance + skinWidth,
                                      AllLayers, Body());
        if (!hit) {
            position += remaining;
            break;
        }
        // The sweep looks skinWidth further and the capsule stops that much short, so it does not
        // rest in contact. For a motion of 1 with skinWidth 0.1 and a hit at 0.5 it moves 0.4, and
        // the other 0.6 slides along the surface.
        float moved = std::max(hit->distance - skinWidth, 0.0f);
        position += direction * moved;
        // Ground is a surface within slopeLimit of upright that was met while moving down, so a
        // move without downward motion ends ungrounded.
        if (Vector3::Dot(hit->normal, up) >= cosLimit && Vector3::Dot(direction, up) < 0) grounded = true;
        remaining = Vector3::ProjectOnPlane(direction * (distance - moved), hit->normal);
    }
    grounded_ = grounded;
    float dt = Time::DeltaTime();
    // Taken from the distance really covered, so pushing against a wall gives no speed into it.
    velocity_ = dt > 0 ? (position - start) / dt : Vector3();
    t.SetPosition(position);
    if (Body()) world.SetPose(Body(), position, t.Rotation());
}

void CharacterController::SimpleMove(Vector3 speed) {
    float dt = Time::DeltaTime();
    // Standing still still presses down, so the grounded flag holds from frame to frame.
    fall_ = (grounded_ ? 0.0f : fall_) + PhysicsModule::Get().World().Gravity().y * dt;
    Move(Vector3(speed.x, fall_, speed.z) * dt);
}

}  // namespace vantrel
