/*
 * Keeps a scene object's components and decides when they should wake or hide. The parent chain
 * lives in the transforms, so activity and paths are worked out by walking up it. Waking and
 * hiding themselves are left to Runtime, and no waking starts here while its creationDepth_ is
 * above zero.
 */
#include "engine/scene/SceneObject.h"

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace vantrel {

SceneObject::SceneObject() = default;
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return Runtime::Get().NewObject(std::move(name), parent, false);
}

SceneObject* SceneObject::Parent() const {
    Transform* p = transform_->Parent();
    return p ? &p->Owner() : nullptr;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} of {} is outside 0..31", layer, Path());
        return;
    }
    layer_ = layer;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->Parent())
        if (!o->activeSelf_) return false;
    return true;
}

// Only a change of the effective state counts: turning on a child of a hidden parent gives false
// before and after, so just the flag is stored.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    const bool now = ActiveInHierarchy();
    if (was == now || prototype_ || destroyed_) return;
    Runtime& runtime = Runtime::Get();
    if (now) {
        if (runtime.creationDepth_ == 0) runtime.Awaken(*this);
    } else {
        runtime.HideSubtree(*this);
    }
}

std::string SceneObject::Path() const {
    std::string path;
    for (const SceneObject* o = this; o; o = o->Parent()) path = "/" + o->Name() + path;
    return path;
}

// Owner, type and sequence are set before any waking, so the component's hooks can rely on them.
// The reference c survives the move because only the owning pointer moves.
Component& SceneObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    Runtime& runtime = Runtime::Get();
    Component& c = *component;
    c.owner_ = this;
    c.type_ = &type;
    c.sequence_ = runtime.nextSequence_++;
    components_.push_back(std::move(component));
    // While transform_ is null, ActiveInHierarchy cannot be asked, since it reads the parent
    // through that pointer.
    if (prototype_ || !transform_) return c;
    if (runtime.creationDepth_ > 0) {
        // Components added in a row to one object list it once; adding to A, then B, then A lists
        // A twice.
        if (runtime.createdInBatch_.empty() || runtime.createdInBatch_.back().Get() != this)
            runtime.createdInBatch_.emplace_back(this);
    } else if (ActiveInHierarchy()) {
        runtime.AwakeComponent(c);
    }
    return c;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.isComponent || !type.create) {
        Log::Error("{} cannot be added to {}: it is not a component with a plain constructor", type.name,
                   Path());
        return nullptr;
    }
    return &Attach(type.create(), type);
}

Component* SceneObject::ReplaceComponent(Component& old, const TypeInfo& type) {
    const auto at = std::find_if(components_.begin(), components_.end(),
                                 [&old](const std::unique_ptr<Component>& c) { return c.get() == &old; });
    if (at == components_.end()) return nullptr;
    // An index is kept because AddComponent grows the vector, which can invalidate the iterator.
    const std::size_t index = static_cast<std::size_t>(at - components_.begin());
    Component* fresh = AddComponent(type);
    if (!fresh) return nullptr;
    // Moves the new last entry into the old one's place: [T, Old, X, New] with index 1 becomes [T,
    // New, Old, X].
    std::rotate(components_.begin() + static_cast<std::ptrdiff_t>(index), components_.end() - 1,
                components_.end());
    fresh->sequence_ = old.sequence_;
    Runtime::Get().DestroyImmediate(old);
    return fresh;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && type.isInstance && type.isInstance(*c)) return c.get();
    return nullptr;
}

// Tests the object's own flag, not its parents', so a start below a hidden parent is still
// visited. The snapshot holds plain pointers: components in it must stay alive until their turn.
// Children are listed after the own components ran, so children added by those are visited too.
void SceneObject::Visit(bool includeInactive, const std::function<void(Component&)>& visit) const {
    if (destroyed_ || (!includeInactive && !activeSelf_)) return;
    // Snapshot: a visitor may add components or children.
    std::vector<Component*> own;
    own.reserve(components_.size());
    for (const auto& c : components_)
        if (!c->destroyed_) own.push_back(c.get());
    for (Component* c : own) visit(*c);
    std::vector<Transform*> children = transform_->Children();
    for (Transform* child : children) child->Owner().Visit(includeInactive, visit);
}

}  // namespace vantrel
