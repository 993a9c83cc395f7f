/*
 * Gives the names of the ForceMode values and then adds the physics components to the registry the
 * caller hands in.
 */
#include "engine/physics/RegisterTypes.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Vehicles.h"

namespace vantrel::physics {

void RegisterTypes(TypeRegistry& registry) {
    // The pairs are spelled out by hand, so a value added to ForceMode has no name here until it
    // gets its own entry.
    DescribeEnum<ForceMode>({{"Force", ForceMode::Force},
                             {"Acceleration", ForceMode::Acceleration},
                             {"Impulse", ForceMode::Impulse},
                             {"VelocityChange", ForceMode::VelocityChange}});
    registry.Add<Rigidbody>();
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<MeshCollider>();
    registry.Add<TerrainCollider>();
    registry.Add<CharacterController>();
    registry.Add<FixedJoint>();
    registry.Add<RopeJoint>();
    registry.Add<CarController>();
    registry.Add<AircraftController>();
}

}  // namespace vantrel::physics
