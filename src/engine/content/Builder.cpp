/*
 * Turns parsed content nodes into object trees, then settles the links between them in a second
 * pass. Build enters through Create, which makes an object and hands it to Apply; Apply calls back
 * into Create for children, and Create calls itself for templates. Links and checks of required
 * links gather in the shared LoadContext, so Finish has to follow the last Build of a group, when
 * the objects that links name exist. Mistakes in the content are added to the context and the work
 * mostly goes on, so one run can report many of them.
 */
#include "engine/content/Builder.h"

#include <algorithm>
#include <map>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/scene/Runtime.h"

namespace vantrel::Builder {
namespace {

// The table is made on the first call, so a layer can register a shorthand during static
// initialization, whatever order the files start in.
std::map<std::string, Shorthand, std::less<>>& Shorthands() {
    static std::map<std::string, Shorthand, std::less<>> table;
    return table;
}

// A null node, as in "AudioSource:" with nothing after it, leaves the component at its defaults. A
// bad field adds an error and the loop moves on to the next one.
void LoadFields(Component& component, const ContentNode& fields, LoadContext& ctx) {
    const TypeInfo& type = component.GetType();
    if (fields.IsNull()) return;
    if (!fields.IsMap()) return ctx.Error(fields, "expected the fields of " + type.name);
    // Recorded with the current root so that Replace can load the same fields again into a
    // successor. Only the node's address is kept, so the content nodes must outlive their use
    // through the context.
    ctx.applied.push_back({&component, &fields, ctx.root});
    // The previous component is put back at the end, so a load started inside another does not
    // lose the outer one.
    const Component* outer = ctx.loading;
    ctx.loading = &component;
    for (const auto& [key, value] : fields.entries) {
        // "enabled" is taken before the field lookup, so it works for every component class
        // without being a declared field.
        if (key == "enabled") {
            bool enabled = true;
            if (FieldText::LoadBool(value, enabled, ctx)) component.SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            ctx.Error(value, "unknown field '" + key + "' of " + type.name);
            continue;
        }
        if (!field->load) {
            ctx.Error(value, "'" + key + "' of " + type.name + " is state; content may not set it");
            continue;
        }
        field->load(static_cast<Component*>(&component), value, ctx);
    }
    ctx.loading = outer;
}

// Queues the check instead of running it, because links are still unresolved while trees are being
// built. The lambda owns a copy of the node for its error position, and holds the component
// through a Ref since a later override may replace it.
void CheckRequired(Component& component, const ContentNode& where, LoadContext& ctx) {
    Ref<Component> ref(component);
    ctx.afterLinks.push_back([ref, where](LoadContext& c) {
        Component* comp = ref.Get();
        // A component that has gone since has nothing left to check.
        if (!comp) return;
        for (const FieldInfo& f : comp->GetType().fields) {
            if (!f.required || !f.isEmptyLink || !f.isEmptyLink(comp)) continue;
            // An empty required link is accepted when linkToOwn answers true; only after that does
            // it count as missing.
            if (f.linkToOwn && f.linkToOwn(comp)) continue;
            c.Error(where, "missing required link '" + f.name + "' of " + comp->GetType().name);
        }
    });
}

/// A component of a class derived from one the object has takes its place, and is given the fields
/// given to it: a template can make a part it uses more particular.
Component* Replace(SceneObject& object, Component& old, const TypeInfo& type, LoadContext& ctx) {
    // Copied out first, because LoadFields appends to ctx.applied and would upset a loop running
    // over it.
    std::vector<LoadContext::AppliedFields> given;
    for (const LoadContext::AppliedFields& a : ctx.applied)
        if (a.component == &old) given.push_back(a);
    Component* fresh = object.ReplaceComponent(old, type);
    if (!fresh) return nullptr;
    // Links recorded for the old component are dropped here; loading the fields again below
    // records them for the new one.
    ctx.DropLinksOf(old);
    SceneObject* root = ctx.root;
    for (const LoadContext::AppliedFields& a : given) {
        // Each set of fields is loaded under the root it was first written for, so names given
        // inside a template still resolve there and not in the tree that uses it.
        ctx.root = a.root;
        LoadFields(*fresh, *a.fields, ctx);
    }
    ctx.root = root;
    return fresh;
}

// Finds or makes the component, then lays the fields over it. An exact class match wins; failing
// that, a component of a base class is replaced; failing that, a new one is added. Fields given in
// a template therefore stay unless the node using it sets them again.
void ApplyComponent(SceneObject& object, const std::string& className, const ContentNode& fields,
                    const ContentNode& where, LoadContext& ctx) {
    const TypeInfo* type = TypeRegistry::Get().Find(className);
    if (!type || !type->isComponent) return ctx.Error(where, "unknown class '" + className + "'");
    Component* component = nullptr;
    Component* base = nullptr;
    for (const auto& c : object.Components()) {
        if (&c->GetType() == type) component = c.get();
        // baseNames belongs to the requested class, so this matches an existing component that is
        // more general, not one more particular.
        if (std::ranges::find(type->baseNames, c->GetType().name) != type->baseNames.end()) base = c.get();
    }
    if (!component && base)
        component = Replace(object, *base, *type, ctx);
    else if (!component)
        component = object.AddComponent(*type);
    if (!component) return ctx.Error(where, className + " cannot be added");
    LoadFields(*component, fields, ctx);
    CheckRequired(*component, where, ctx);
}

void Apply(SceneObject& object, const ContentNode& node, LoadContext& ctx);

// Makes the object for a node, with two routes. A plain node creates an object and applies its
// keys. A node with "use" first builds the template by recursion, then applies its own keys on top
// as overrides. Null means nothing was made and an error was added.
SceneObject* Create(const ContentNode& node, Transform* parent, bool prototype, LoadContext& ctx) {
    if (!node.IsMap()) {
        ctx.Error(node, "expected an object");
        return nullptr;
    }
    SceneObject* object = nullptr;
    if (const ContentNode* use = node.Find("use")) {
        // A "use" that is not a scalar gives an empty key, which ends in the unknown template
        // error below.
        const std::string key = use->IsScalar() ? Content::Key(use->scalar) : std::string();
        // useStack holds the templates now being expanded. If A uses B and B uses A, expanding A
        // from a scene stacks A, then B, and the second A is found here instead of recursing
        // without end.
        if (std::find(ctx.useStack.begin(), ctx.useStack.end(), key) != ctx.useStack.end()) {
            ctx.Error(*use, "'use' makes a cycle through '" + key + "'");
            return nullptr;
        }
        const ContentNode* base = key.empty() ? nullptr : Content::Node(key);
        if (!base || Content::KindOf(key) != Content::FileKind::Template) {
            ctx.Error(*use, "unknown template '" + (use->IsScalar() ? use->scalar : std::string()) + "'");
            return nullptr;
        }
        // A template brought in by "use" is a tree of its own: its names, and the names this node
        // gives, resolve inside it first.
        SceneObject* outerRoot = ctx.root;
        // With no root set, the inner Create makes the template's top object the root for
        // everything inside it.
        ctx.root = nullptr;
        ctx.useStack.push_back(key);
        object = Create(*base, parent, prototype, ctx);
        ctx.useStack.pop_back();
        if (!object) {
            ctx.root = outerRoot;
            return nullptr;
        }
        // The overrides in this node resolve against the template's tree too, so they can name its
        // children.
        ctx.root = object;
        Apply(*object, node, ctx);
        // Back to the surrounding tree; when there is none, this object is the top and becomes the
        // root itself.
        ctx.root = outerRoot ? outerRoot : object;
        return object;
    } else {
        const ContentNode* name = node.Find("name");
        std::string objectName = name && name->IsScalar() ? name->scalar : "Object";
        object = prototype ? &Runtime::Get().CreatePrototype(objectName, parent)
                           : &SceneObject::Create(objectName, parent);
    }
    // The first object made in a tree becomes its root, and it must be set before Apply, whose
    // fields record links against it.
    if (!ctx.root) ctx.root = object;
    Apply(*object, node, ctx);
    return object;
}

// Applies the keys in the order they are written. Only keys that are present touch the object, so
// the same code fills a new object and lays overrides over one a template built. A value that
// fails to load leaves the old setting alone.
void Apply(SceneObject& object, const ContentNode& node, LoadContext& ctx) {
    Transform& t = object.GetTransform();
    for (const auto& [key, value] : node.entries) {
        // Create has already expanded the template by the time this runs.
        if (key == "use") continue;
        if (key == "name") {
            if (value.IsScalar()) object.SetName(value.scalar);
        } else if (key == "tag") {
            if (value.IsScalar()) object.SetTag(value.scalar);
        } else if (key == "layer") {
            int64_t layer = 0;
            if (FieldText::LoadInteger(value, layer, 0, 31, ctx)) object.SetLayer(static_cast<int>(layer));
        } else if (key == "active") {
            bool active = true;
            if (FieldText::LoadBool(value, active, ctx)) object.SetActive(active);
        } else if (key == "position") {
            Vector3 p;
            if (FieldTraits<Vector3>::Load(value, p, ctx)) t.SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion r;
            if (FieldTraits<Quaternion>::Load(value, r, ctx)) t.SetLocalRotation(r);
        } else if (key == "scale") {
            Vector3 s;
            if (FieldTraits<Vector3>::Load(value, s, ctx)) t.SetLocalScale(s);
        } else if (key == "components") {
            // In a map, a class the object already has is updated in place, which is how a node
            // overrides a template's component. In a list, each item adds another component.
            if (value.IsMap()) {
                for (const auto& [className, fields] : value.entries)
                    ApplyComponent(object, className, fields, fields.line ? fields : value, ctx);
            } else if (value.IsSequence()) {
                // A list allows two components of one class.
                for (const ContentNode& item : value.items) {
                    if (!item.IsMap() || item.entries.size() != 1) {
                        ctx.Error(item, "expected 'ClassName: {fields}'");
                        continue;
                    }
                    const auto& [className, fields] = item.entries.front();
                    const TypeInfo* type = TypeRegistry::Get().Find(className);
                    if (!type || !type->isComponent) {
                        ctx.Error(item, "unknown class '" + className + "'");
                        continue;
                    }
                    if (Component* c = object.AddComponent(*type)) {
                        LoadFields(*c, fields, ctx);
                        CheckRequired(*c, item, ctx);
                    }
                }
            } else if (!value.IsNull()) {
                ctx.Error(value, "expected a map of components");
            }
        } else if (key == "children") {
            if (!value.IsSequence()) {
                if (!value.IsNull()) ctx.Error(value, "expected a list of children");
                continue;
            }
            for (const ContentNode& child : value.items) {
                // A child named like one that "use" brought overrides it.
                const ContentNode* name = child.IsMap() ? child.Find("name") : nullptr;
                Transform* existing =
                    name && name->IsScalar() && !child.Find("use") ? t.Find(name->scalar) : nullptr;
                // Find may reach deeper than one level, so the parent is compared to make sure
                // that only a direct child is overridden. A child with its own "use" is always
                // created anew.
                if (existing && existing->Parent() == &t)
                    Apply(existing->Owner(), child, ctx);
                else
                    Create(child, &t, object.IsPrototype(), ctx);
            }
        } else if (auto it = Shorthands().find(key); it != Shorthands().end()) {
            // Shorthands come last, so one registered under a built-in key such as "name" is never
            // reached.
            it->second(object, value, ctx);
        } else {
            ctx.Error(value.line ? value : node, "unknown key '" + key + "'");
        }
    }
}

// A link with a slash is followed as a path below the root. A bare name matches the root itself
// first, then the first object met in the visit.
SceneObject* FindIn(SceneObject& root, const std::string& link) {
    if (link.find('/') != std::string::npos) {
        Transform* t = root.GetTransform().Find(link);
        return t ? &t->Owner() : nullptr;
    }
    SceneObject* found = root.Name() == link ? &root : nullptr;
    if (!found)
        root.Visit(true, [&](Component& c) {
            // Visit passes components, so testing for the Transform looks at each object once.
            if (!found && dynamic_cast<Transform*>(&c) && c.Owner().Name() == link) found = &c.Owner();
        });
    return found;
}

}  // namespace

void AddShorthand(std::string key, Shorthand handler) {
    Shorthands()[std::move(key)] = std::move(handler);
}

// Clears the root for the new tree and restores the caller's afterwards, so one context can serve
// several trees in turn.
SceneObject* Build(const ContentNode& node, Transform* parent, bool prototype, LoadContext& ctx) {
    SceneObject* saved = ctx.root;
    ctx.root = nullptr;
    SceneObject* object = nullptr;
    // The root is known only once created; links recorded meanwhile take it from the context.
    Runtime::Get().BeginCreation();
    // An unreadable template file throws ContentError. Turning it into an ordinary error here lets
    // EndCreation and the restoring of the root run on that path as well.
    try {
        object = Create(node, parent, prototype, ctx);
    } catch (const ContentError& e) {
        ctx.Error(node, e.what());
    }
    Runtime::Get().EndCreation();
    ctx.root = saved;
    return object;
}

namespace {
/// Finds "/Root/Child" among the given roots; a scene being checked is built as prototypes, which the
/// runtime's searches do not see.
SceneObject* FindAbsolute(const std::vector<SceneObject*>& roots, const std::string& link) {
    // For "/Root/Child/Leaf" this is "Root/Child/Leaf": the part before the first slash picks the
    // root, and "Child/Leaf" is searched below it. If that fails, the next root of the same name
    // is tried.
    const std::string rest = link.substr(1);
    const std::size_t slash = rest.find('/');
    for (SceneObject* root : roots)
        if (root->Name() == rest.substr(0, slash)) {
            if (slash == std::string::npos) return root;
            if (Transform* t = root->GetTransform().Find(rest.substr(slash + 1))) return &t->Owner();
        }
    return nullptr;
}
}  // namespace

bool Finish(LoadContext& ctx, const std::string& what) {
    return Finish(ctx, what, {});
}

bool Finish(LoadContext& ctx, const std::string& what, const std::vector<SceneObject*>& checkedRoots) {
    ctx.ResolveLinks([&checkedRoots](const std::string& link, SceneObject* root) -> SceneObject* {
        if (!link.empty() && link.front() == '/')
            return checkedRoots.empty() ? Runtime::Get().FindObject(link) : FindAbsolute(checkedRoots, link);
        // Inside the tree the link was written in, then the whole tree around it.
        if (root) {
            // The nearest tree goes first, so two uses of one template each link to their own
            // parts even though the names are the same.
            if (SceneObject* found = FindIn(*root, link)) return found;
            if (SceneObject* found = FindIn(root->GetTransform().Root().Owner(), link)) return found;
        }
        return Runtime::Get().FindObject(link);
    });
    // These checks read the link fields, so they have to wait until ResolveLinks has run.
    for (auto& check : ctx.afterLinks) check(ctx);
    ctx.afterLinks.clear();
    for (const std::string& error : ctx.Errors()) Log::Error("{}", error);
    if (!ctx.Errors().empty()) Log::Error("{} has {} content errors", what, ctx.Errors().size());
    return ctx.Errors().empty();
}

// False means only that no such scene exists. Errors inside the scene are logged by Finish, and
// the result is still true.
bool BuildScene(const std::string& name) {
    const std::string key = Content::SceneKey(name);
    if (key.empty()) {
        Log::Error("No scene named '{}' in the content", name);
        return false;
    }
    // Safe to dereference: SceneKey returns a key only after its node was parsed and found to be a
    // scene.
    const ContentNode& scene = *Content::Node(key);
    LoadContext ctx;
    // Held open around every Build and the Finish after them, so creation ends only once links
    // between the scene's objects are resolved.
    Runtime::Get().BeginCreation();
    if (const ContentNode* objects = scene.Find("objects")) {
        if (!objects->IsSequence())
            ctx.Error(*objects, "expected a list of objects");
        else
            for (const ContentNode& node : objects->items) {
                ctx.root = nullptr;
                Build(node, nullptr, false, ctx);
            }
    }
    for (const auto& [key2, value] : scene.entries)
        if (key2 != "scene" && key2 != "objects") ctx.Error(value, "unknown key '" + key2 + "' of a scene");
    Finish(ctx, "Scene " + name);
    Runtime::Get().EndCreation();
    return true;
}

// Builds a template as a prototype, resolves its links and destroys it again, keeping only the
// errors. Kinds other than template and asset give an empty list unless reading them throws.
std::vector<std::string> Check(const std::string& key) {
    LoadContext ctx;
    try {
        switch (Content::KindOf(key)) {
            case Content::FileKind::Template: {
                SceneObject* object = Build(*Content::Node(key), nullptr, true, ctx);
                Finish(ctx, key);
                if (object) Runtime::Get().DestroyImmediate(*object);
                break;
            }
            case Content::FileKind::Asset:
                Resources::CheckAsset(key, ctx);
                break;
            default:
                break;
        }
    } catch (const ContentError& e) {
        ctx.Error(ContentNode(), e.what());
    }
    return ctx.Errors();
}

}  // namespace vantrel::Builder
