/*
 * Describes the table through which a body's parts reach each other, and moves one object to
 * another's position. The two classes are independent: ToModelLinks only holds references, while
 * SyncTransform runs the same Follow on awake and in each late update.
 */
#include "game/player/ToModelLinks.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/hud/CrosshairController.h"
#include "game/player/AimController.h"
#include "game/player/Mobile.h"
#include "game/player/ModelController.h"
#include "game/player/PersonController.h"
#include "game/player/PhysicsCaster.h"
#include "game/player/PlayerHealth.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponMotion.h"

namespace vantrel {

void ToModelLinks::Describe(Type<ToModelLinks>& type) {
    type.Field("ModelController", &ToModelLinks::ModelController);
    type.Field("WeaponController", &ToModelLinks::WeaponController);
    type.Field("CrosshairController", &ToModelLinks::CrosshairController);
    type.Field("WeaponRecoil", &ToModelLinks::WeaponRecoil);
    type.Field("Mobile", &ToModelLinks::Mobile);
    type.Field("AimController", &ToModelLinks::AimController);
    type.Field("PersonController", &ToModelLinks::PersonController);
    type.Field("PhysicsCaster", &ToModelLinks::PhysicsCaster);
    type.Field("PlayerHealth", &ToModelLinks::PlayerHealth);
}

void SyncTransform::Describe(Type<SyncTransform>& type) {
    type.Field("Target", &SyncTransform::Target).Required();
    type.Field("tr", &SyncTransform::tr);
}

void SyncTransform::Follow() {
    // Without `tr` the component moves its own object. Only the position is copied, so rotation
    // and scale stay as they were, and with no Target nothing moves.
    Transform& moved = tr ? *tr : GetTransform();
    if (Target) moved.SetPosition(Target->Position());
}

void SyncTransform::OnAwake() {
    Follow();
}

void SyncTransform::OnLateUpdate() {
    Follow();
}

}  // namespace vantrel
