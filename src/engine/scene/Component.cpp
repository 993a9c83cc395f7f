/*
 * Gives components their default frame hooks, their enabled switch and guarded entry points for
 * contacts and pauses. A default hook only records a bit in the component, which tells the runtime
 * that no override took the call. Everything that asks about the owner needs the component to be
 * attached already, as its owner pointer starts out null.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Guard.h"
#include "engine/scene/Runtime.h"

namespace vantrel {

Component::Component() = default;
Component::~Component() = default;

// A base hook marks that the class has none of its own; the runtime then stops visiting the class.
void Component::OnUpdate() {
    // The three bits add up, so 3 means neither an update nor a late update. An override that
    // calls this base sets the bit too.
    baseHook_ |= 1;
}
void Component::OnLateUpdate() {
    baseHook_ |= 2;
}
void Component::OnFixedUpdate() {
    baseHook_ |= 4;
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A prototype's component only stores the flag, so the runtime never hears of it.
    if (!owner_->IsPrototype()) Runtime::Get().UpdateEnabled(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->ActiveInHierarchy();
}

void ComponentHooks::CollisionEnter(Component& c, const Collision& x) {
    Guard::Run(&c, "OnCollisionEnter", [&] { c.OnCollisionEnter(x); });
}
void ComponentHooks::CollisionStay(Component& c, const Collision& x) {
    Guard::Run(&c, "OnCollisionStay", [&] { c.OnCollisionStay(x); });
}
void ComponentHooks::CollisionExit(Component& c, const Collision& x) {
    Guard::Run(&c, "OnCollisionExit", [&] { c.OnCollisionExit(x); });
}
void ComponentHooks::TriggerEnter(Component& c, Collider& other) {
    Guard::Run(&c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}
void ComponentHooks::TriggerStay(Component& c, Collider& other) {
    Guard::Run(&c, "OnTriggerStay", [&] { c.OnTriggerStay(other); });
}
void ComponentHooks::TriggerExit(Component& c, Collider& other) {
    Guard::Run(&c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
}
void ComponentHooks::ApplicationPause(Component& c, bool paused) {
    Guard::Run(&c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
}

}  // namespace vantrel
