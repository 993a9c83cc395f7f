/*
 * Makes the latest awakened gravity component reachable as `instance` and hands its GravityVector
 * to the physics world once, so later edits of the field are not applied here.
 */
#include "game/sandbox/Sandbox_GravityController.h"

#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"

namespace vantrel {

void Sandbox_GravityController::Describe(Type<Sandbox_GravityController>& type) {
    type.Field("GravityVector", &Sandbox_GravityController::GravityVector);
    type.Field("MapWalkMode", &Sandbox_GravityController::MapWalkMode);
}

void Sandbox_GravityController::OnAwake() {
    instance = this;
    PhysicsModule::Get().World().SetGravity(GravityVector);
}

}  // namespace vantrel
