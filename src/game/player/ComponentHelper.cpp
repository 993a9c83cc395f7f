#include "game/player/ComponentHelper.h"

#include "engine/scene/SceneObject.h"

namespace vantrel {

void ComponentHelper::Describe(Type<ComponentHelper>&) {
    // The listed components are given by code or by a derived template's setting; a link to any
    // component cannot be described as a field.
}

void ComponentHelper::OnAwake() {
    for (const Ref<Component>& script : ScriptList)
        if (Component* c = script.Get()) List.push_back({&typeid(*c), script});
}

Component* ComponentHelper::FindScriptInDatabase(const std::type_info& type) const {
    for (const ComponentContainer& entry : List)
        if (entry.Type && *entry.Type == type) return entry.Script.Get();
    return nullptr;
}

}  // namespace vantrel
