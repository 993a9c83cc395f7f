#pragma once
// What loading a template or scene needs besides the nodes: error reporting and link fix-ups.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentNode.h"

namespace vantrel {

class Object;
class SceneObject;
class Component;
struct TypeInfo;

/// Thrown for content that cannot be loaded; the text is "file:line: what is wrong".
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoadContext {
public:
    /// Finds the object a link names; a link is an object's name or path.
    using Resolver = std::function<SceneObject*(const std::string& link, SceneObject* root)>;

    /// Records an error; loading goes on so that one pass reports every fault of a file.
    void Error(const ContentNode& node, const std::string& what);
    const std::vector<std::string>& Errors() const { return errors_; }

    /// A link to fix up once the whole tree exists. `apply` gets the named object, or nothing. It belongs
    /// to the component whose fields are being loaded, if any.
    void Link(const ContentNode& node, std::function<bool(SceneObject*)> apply);
    /// Forgets the links still to fix up in that component's fields (it is going).
    void DropLinksOf(const Component& component);
    /// Fixes up every recorded link; an unknown name is an error at its node.
    void ResolveLinks(const Resolver& resolve);

    /// The root of the tree being built: relative links resolve inside it.
    SceneObject* root = nullptr;
    /// Templates being expanded by "use", to find cycles.
    std::vector<std::string> useStack;
    /// Checks to run once links are fixed up (required links).
    std::vector<std::function<void(LoadContext&)>> afterLinks;
    /// The component whose fields are being loaded.
    const Component* loading = nullptr;
    /// Every map of fields loaded into a component, in order, with the root its links resolve in: a
    /// component that takes another's place is given them again.
    struct AppliedFields {
        const Component* component;
        const ContentNode* fields;
        SceneObject* root;
    };
    std::vector<AppliedFields> applied;

private:
    struct PendingLink {
        ContentNode node;
        std::function<bool(SceneObject*)> apply;
        SceneObject* root;
        const Component* owner;
    };
    std::vector<std::string> errors_;
    std::vector<PendingLink> links_;
};

/// Maps objects of a copied subtree to their copies, so that inner links point inside the copy.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    /// The copy of `original` when it lies inside the copied subtree; otherwise `original` itself.
    virtual Object* Remap(Object* original) const = 0;
};

}  // namespace vantrel
