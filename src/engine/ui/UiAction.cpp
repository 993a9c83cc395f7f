/*
 * Runs an action that content names by object and method, and loads, copies and writes such a
 * reference. Load checks the shape and stores the parts; Invoke looks the method up when it is
 * called, so a wrong name shows up then and not at load.
 */
#include "engine/ui/UiAction.h"

#include "base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Guard.h"
#include "engine/scene/SceneObject.h"

namespace vantrel {

bool UiAction::Invoke() const {
    if (!object) {
        Log::Error("A button's action {} names an object that is gone", method);
        return false;
    }
    // The first component that describes the action takes it; later ones with the same name are
    // not run.
    for (Component* c : object->GetComponents<Component>()) {
        const ActionInfo* action = c->GetType().FindAction(method);
        if (!action) continue;
        LoadContext ctx;
        Guard::Run(c, "button action", [&] { action->invoke(*c, argument, ctx); });
        // Errors gathered during the call are logged, but the result stays true, since it tells
        // that the action was found.
        for (const auto& error : ctx.Errors()) Log::Error("{}", error);
        return true;
    }
    Log::Error("{} has no action {}", object->Path(), method);
    return false;
}

bool FieldTraits<UiAction>::Load(const ContentNode& n, UiAction& v, LoadContext& c) {
    if (!n.IsMap()) return c.Error(n, "expected {object: ..., method: ..., argument: ...}"), false;
    const ContentNode* object = n.Find("object");
    const ContentNode* method = n.Find("method");
    if (!object || !method || !method->IsScalar())
        return c.Error(n, "an action needs an object and a method"), false;
    v.method = method->scalar;
    if (const ContentNode* argument = n.Find("argument")) v.argument = *argument;
    // An unknown key is reported without ending the load, so the return value depends on the
    // object reference alone.
    for (const auto& [key, value] : n.entries)
        if (key != "object" && key != "method" && key != "argument")
            c.Error(value, "unknown key '" + key + "'");
    return FieldTraits<Ref<SceneObject>>::Load(*object, v.object, c);
}

void FieldTraits<UiAction>::Copy(const UiAction& src, UiAction& dst, const CopyContext& ctx) {
    dst = src;
    // The assignment above has copied the reference as it stood; this writes it again through its
    // own traits, which receive the copy context.
    FieldTraits<Ref<SceneObject>>::Copy(src.object, dst.object, ctx);
}

std::string FieldTraits<UiAction>::ToJson(const UiAction& v) {
    return "{\"object\":" + FieldTraits<Ref<SceneObject>>::ToJson(v.object) +
           ",\"method\":" + FieldText::Quote(v.method) + "}";
}

}  // namespace vantrel
