#pragma once
// An object of a scene: a name, a tag, a layer, an active flag, a transform and its components.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

class Transform;

class SceneObject final : public Object {
public:
    /// A new, active object in the active scene (or under `parent`), with only its transform.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    ~SceneObject() override;

    Transform& GetTransform() const { return *transform_; }
    SceneObject* Parent() const;

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// 0 .. 31.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    /// Hiding is immediate: the subtree's components get their disable hooks and lose their routines.
    /// Showing creates components that never woke, at once.
    void SetActive(bool active);

    /// Kept across scene changes; roots only.
    bool Persistent() const { return persistent_; }
    /// A template's object: never woken, never found by searches.
    bool IsPrototype() const { return prototype_; }
    /// Index of the scene this object was made in (see Runtime).
    int SceneIndex() const { return sceneIndex_; }
    /// "/Root/Child/Leaf".
    std::string Path() const;

    template <class T>
    T& AddComponent() {
        return static_cast<T&>(Attach(std::make_unique<T>(), TypeRegistry::Of<T>()));
    }
    /// Adds a component of a described class; none when the class cannot be made.
    Component* AddComponent(const TypeInfo& type);
    /// While the object is being built: a new component of the class in the place and order of `old`,
    /// which goes at once. None when the class cannot be made; `old` then stays.
    Component* ReplaceComponent(Component& old, const TypeInfo& type);

    /// Derived classes included; the first in the object's order.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// Exactly that class, derived ones excluded.
    template <class T>
    T* GetComponentExact() const {
        for (const auto& c : components_)
            if (!c->destroyed_ && typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Own object first, then children depth-first; active ones only unless asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Visit(includeInactive, [&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](Component& c) {
            if (!found) found = dynamic_cast<T*>(&c);
        });
        return found;
    }
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Every live component of the subtree in order: object first, then children depth-first.
    void Visit(bool includeInactive, const std::function<void(Component&)>& visit) const;

private:
    friend class Runtime;
    friend class Transform;
    SceneObject();
    Component& Attach(std::unique_ptr<Component> component, const TypeInfo& type);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool prototype_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    int sceneIndex_ = 0;
    std::size_t storeIndex_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace vantrel
