/*
 * Places objects in a hierarchy, storing local values and deriving world values from the parent
 * chain. Setters end in Changed, which marks the subtree's cached matrices stale; LocalToWorld
 * rebuilds them on the next read. World setters first convert into the parent's space. SetParent
 * also tells Runtime when the move changes whether the object is effectively active.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace vantrel {

// The described names stand for the local values: "position" is localPosition_, relative to the
// parent.
void Transform::Describe(Type<Transform>& type) {
    type.Field("position", &Transform::localPosition_);
    type.Field("rotation", &Transform::localRotation_);
    type.Field("scale", &Transform::localScale_);
}

void Transform::Changed() {
    worldDirty_ = true;
    ++version_;
    // Goes on even below a child that is already dirty, because its version_ must still move with
    // each change.
    for (Transform* child : children_) child->Changed();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
}
void Transform::SetLocalRotation(Quaternion r) {
    localRotation_ = r;
    Changed();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
}

// A clean matrix implies clean ancestors: rebuilding refreshes the parent first, and a change
// above dirties everything below. The returned reference is to the cache, so its content changes
// with a later rebuild.
const Matrix4x4& Transform::LocalToWorld() const {
    if (worldDirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorld();
    return {m(0, 3), m(1, 3), m(2, 3)};
}

// Built from the rotations alone, since the world matrix has scale mixed into its axes.
Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

void Transform::SetRotation(Quaternion r) {
    // World rotation is parent * local, so the parent's inverse must be applied from the left.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->Rotation()) * r : r;
    Changed();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->Rotation()) * r : r;
    Changed();
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is turned but not scaled: one unit forward is one world unit even at scale 2.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (worldSpace)
        SetRotation(turn * Rotation());
    else
        SetLocalRotation(localRotation_ * turn);
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    SetRotation(Quaternion::LookRotation(target - Position(), up));
}

// Leaves cache, version and active state alone; SetParent takes care of those after linking the
// new parent.
void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the chain would keep every walk up the parents from ending. The walk starts at the
    // new parent, so making a transform its own parent is refused too.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("{} cannot become a child of its own descendant", Owner().Path());
            return;
        }
    SceneObject& object = Owner();
    // State and world pose must be read before Detach, while the old parent still counts.
    const bool wasActive = object.ActiveInHierarchy();
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    Detach();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (object.persistent_ && parent) object.persistent_ = false;
    if (worldPositionStays) {
        localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = parent ? Quaternion::Inverse(parent->Rotation()) * worldRotation : worldRotation;
        if (parent) {
            const Vector3 ps = parent->LossyScale();
            // A world scale of 6 under a parent scale of 2 gives 3; a parent axis of 0 gives 0
            // instead of a division by zero.
            auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
            localScale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
        } else {
            localScale_ = worldScale;
        }
    }
    Changed();
    const bool nowActive = object.ActiveInHierarchy();
    if (wasActive != nowActive && !object.prototype_ && !object.destroyed_) {
        Runtime& runtime = Runtime::Get();
        if (nowActive) {
            if (runtime.creationDepth_ == 0) runtime.Awaken(object);
        } else {
            runtime.HideSubtree(object);
        }
    }
}

Transform& Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw NullReference("child " + std::to_string(index) + " of " + std::to_string(ChildCount()));
    return *children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Looks at direct children only, and the first one named like the head decides: for "A/B", a
    // second child called A is not tried.
    for (Transform* child : children_)
        if (child->Owner().Name() == head)
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, against the shorter list: moving A to 2 in [A, B, C] leaves [B,
    // C], and inserting at 2 gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size is one past the last index; the clamp in SetSiblingIndex brings it back.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself, and any depth below other counts.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace vantrel
