#pragma once
// A body's registry of its setting components by exact class, for the tools and role items.
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

/// One listed component and its own class.
struct ComponentContainer {
    const std::type_info* Type = nullptr;
    Ref<Component> Script;
};

/// Lists a body's setting components so that tools find theirs by class.
class ComponentHelper : public Component {
public:
    static void Describe(Type<ComponentHelper>& type);
    /// The first listed component of exactly that class (a subclass does not match); none otherwise.
    Component* FindScriptInDatabase(const std::type_info& type) const;
    template <class T>
    T* Find() const {
        return static_cast<T*>(FindScriptInDatabase(typeid(T)));
    }

    std::vector<Ref<Component>> ScriptList;
    std::vector<ComponentContainer> List;

private:
    void OnAwake() override;
};

}  // namespace vantrel
