#pragma once
// What a button does, as content names it: an object, one of its described actions, an argument.
#include <string>

#include "engine/content/ContentNode.h"
#include "engine/scene/FieldTraits.h"

namespace vantrel {

class SceneObject;

/// `{object: Path, method: Name, argument: value}`; the action must be described by a component there.
struct UiAction {
    Ref<SceneObject> object;
    std::string method;
    ContentNode argument;
    /// Runs it; false, with the reason logged, when the object is gone or has no such action.
    bool Invoke() const;
};

template <>
struct FieldTraits<UiAction> {
    static bool Load(const ContentNode& n, UiAction& v, LoadContext& c);
    static void Copy(const UiAction& src, UiAction& dst, const CopyContext& ctx);
    static std::string ToJson(const UiAction& v);
};

}  // namespace vantrel
