/*
 * Makes objects float in a water trigger and tests once a second whether a player is over water.
 * Trigger events keep Pool up to date, and the physics step pushes each listed body by the result
 * of Buoyancy, which depends on where its centre of mass lies between FloatingMinY and the top.
 * Player bodies are kept out of Pool; they get a surface height through PlayerLevel and a flag in
 * PlayerInfo from WaterCheck.
 */
#include "game/world/WaterController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/Controller.h"
#include "game/player/PlayerRules.h"

namespace vantrel {

void WaterController::Describe(Type<WaterController>& type) {
    type.Field("FloatingMin", &WaterController::FloatingMin).Required();
    type.Field("FloatingMax", &WaterController::FloatingMax).Required();
    type.Field("FloatingPlayerMax", &WaterController::FloatingPlayerMax).Required();
    type.Field("up", &WaterController::up);
    type.Field("BounceDamp", &WaterController::BounceDamp);
    type.State("FloatingMinY", &WaterController::FloatingMinY);
    type.State("FloatingMaxY", &WaterController::FloatingMaxY);
    type.State("FloatingPlayerMaxY", &WaterController::FloatingPlayerMaxY);
    type.State("PhysicsGravityY", &WaterController::PhysicsGravityY);
    type.State("DynamicPersentage", &WaterController::DynamicPersentage);
    type.State("Delta", &WaterController::Delta);
    type.State("ResultVector", &WaterController::ResultVector);
}

void WaterController::OnAwake() {
    // The sign is flipped so that downward gravity of -9.81 becomes a positive 9.81, and the push
    // along `up` points against it.
    PhysicsGravityY = -PhysicsModule::Get().World().Gravity().y;
    // These heights are read once, so moving the lower or the player marker later has no effect. A
    // marker that is not set leaves its height at the default.
    if (FloatingMin) FloatingMinY = FloatingMin->Position().y;
    if (FloatingMax) FloatingMaxY = FloatingMax->Position().y;
    if (FloatingPlayerMax) FloatingPlayerMaxY = FloatingPlayerMax->Position().y;
}

bool WaterController::isThisInPool(const Collider& collider) const {
    return std::any_of(Pool.begin(), Pool.end(),
                       [&](const WaterPool& p) { return p.collider.Get() == &collider; });
}

// On false, `level` is left as the caller set it.
bool WaterController::PlayerLevel(const SceneObject& water, float& level) {
    const WaterController* controller = water.GetComponent<WaterController>();
    if (!controller) return false;
    level = controller->FloatingPlayerMaxY;
    return true;
}

void WaterController::OnTriggerEnter(Collider& other) {
    Rigidbody* body = other.AttachedRigidbody();
    // Only a collider on the same object as its body counts; one on a child object is ignored.
    if (!body || &body->Owner() != &other.Owner()) return;
    VantrelSyncView* view = body->Owner().GetComponentInChildren<VantrelSyncView>(true);
    // Only the peer that owns the object pushes it, so the force is not applied by several peers
    // at once.
    if (!view || !view->IsMine()) return;
    if (other.Owner().GetComponent<Controller>()) return;  // player bodies swim, they do not float
    WaterPool entry;
    entry.collider = &other;
    entry.Rigidbody = body;
    if (auto* box = dynamic_cast<BoxCollider*>(&other)) {
        const Vector3 s = box->Size();
        // Only box colliders get a volume, for example 2 x 1 x 3 gives 6; other shapes keep 0.
        entry.StaticVolume = std::fabs(s.x * s.y * s.z);
    }
    Pool.push_back(entry);
}

void WaterController::OnTriggerExit(Collider& other) {
    // Removes the entry of this one collider, so an object with a second collider still inside
    // stays listed through that one.
    auto it = std::find_if(Pool.begin(), Pool.end(),
                           [&](const WaterPool& p) { return p.collider.Get() == &other; });
    if (it != Pool.end()) Pool.erase(it);
}

Vector3 WaterController::Buoyancy(float y, float vy, float top) {
    const float span = top - FloatingMinY;
    float a = 0;
    // Both outer cases are settled before the division. If the band has no height and y lies
    // exactly on it, 0 / 0 gives NaN, which runs through to the force and is cleared to 0 there.
    if (y > top)
        a = 1;
    else if (y < FloatingMinY)
        a = 0;
    else
        a = (y - FloatingMinY) / span;
    const float d = 1 - a;
    DynamicPersentage = a;
    Delta = d;
    // Below the band the push grows by one per unit of depth, up to twice; above the top the quotient
    // is minus infinity (or NaN at d 0 and depth 0), which clamps or is cleared to no extra push.
    float e = (FloatingMinY - y) / d;
    e = std::isnan(e) ? 0.0f : std::clamp(e, 0.0f, 2.0f);
    // With a band from 0 to 2, y 0.5 and vy 0, a is 0.25, d is 0.75 and e clamps to 0, so the push
    // is 0.75 times gravity. At y -1.5, d is 1 and e is 1.5, giving 2.5 times. Rising at 2 takes
    // off 0.1 with the default damping. Above the top only the damping term is left.
    const float f = d - vy * BounceDamp + e;
    Vector3 force = up * (PhysicsGravityY * f);
    auto clean = [](float& c) {
        if (std::isnan(c)) c = 0;
    };
    clean(force.x);
    clean(force.y);
    clean(force.z);
    if (std::isinf(force.y) && force.y < 0) force.y = 0;
    return force;
}

void WaterController::OnFixedUpdate() {
    if (Pool.empty()) return;
    const float top = FloatingMax ? FloatingMax->Position().y : FloatingMaxY;
    for (WaterPool& entry : Pool) {
        Rigidbody* body = entry.Rigidbody.Get();
        if (!body) continue;  // a destroyed body stays listed and is skipped
        // `center`, ResultVector, DynamicPersentage and Delta are overwritten for each body, so
        // after the loop they hold the values of the last one.
        center = body->WorldCenterOfMass();
        ResultVector = Buoyancy(center.y, body->Velocity().y, top);
        body->AddForce(ResultVector);
    }
}

// The player's own water test -------------------------------------------------------------------------

void WaterCheck::Describe(Type<WaterCheck>& type) {
    type.Field("VView", &WaterCheck::VView);
    type.Field("ControlPoint", &WaterCheck::ControlPoint).Required();
    type.Field("MyInfo", &WaterCheck::MyInfo);
    type.Field("Mask", &WaterCheck::Mask);
    type.State("isMine", &WaterCheck::isMine);
    type.State("InNetwork", &WaterCheck::InNetwork);
    type.State("hit", &WaterCheck::hit);
}

void WaterCheck::OnStart() {
    // Placed on the body or on a child of it.
    if (!VView) VView = Owner().GetComponentInParent<VantrelSyncView>();
    if (!MyInfo) MyInfo = Owner().GetComponentInParent<PlayerInfo>();
    isMine = VView && VView->IsMine();
    InNetwork = Virtual::inNetwork();
    // The test runs for the own player, or for any player outside a network game; remote copies
    // switch themselves off. VView must be looked up before this, since isMine depends on it.
    if (isMine || !InNetwork)
        NoUpdate();
    else
        SetEnabled(false);
}

void WaterCheck::NoUpdate() {
    // The ray starts 2 above the control point and is 10 long, so it reaches 8 below it. Only the
    // nearest hit counts: another object above the water makes the result false.
    const Vector3 from = (ControlPoint ? ControlPoint->Position() : GetTransform().Position()) + UP;
    auto found = PhysicsModule::Get().Raycast(from, down, 10, Mask);
    hit = found && found->collider && found->collider->Owner().Name() == "Water";
    if (MyInfo) MyInfo->InWater = hit;
    // Each call schedules the next, so OnStart makes just one; a further call from elsewhere would
    // start a second chain.
    CallAfter(1.0f, &WaterCheck::NoUpdate);
}

}  // namespace vantrel
