#pragma once
// Builds object trees from content nodes: templates (kept as prototypes) and scenes.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentNode.h"
#include "engine/scene/LoadContext.h"

namespace vantrel {

class SceneObject;
class Transform;

namespace Builder {

/// A shorthand key of an object node ("mesh: box", "text: {...}"), registered by an engine layer.
using Shorthand = std::function<void(SceneObject& object, const ContentNode& value, LoadContext& ctx)>;
void AddShorthand(std::string key, Shorthand handler);

/// Builds one object tree. Links are recorded in `ctx`; call Finish once every tree is built.
SceneObject* Build(const ContentNode& node, Transform* parent, bool prototype, LoadContext& ctx);
/// Fixes up links, checks required ones, and logs every error. False when there were errors.
bool Finish(LoadContext& ctx, const std::string& what);
/// The same, resolving absolute links among `checkedRoots` instead of the live scene.
bool Finish(LoadContext& ctx, const std::string& what, const std::vector<SceneObject*>& checkedRoots);
/// Builds the scene of that name; the runtime's scene builder.
bool BuildScene(const std::string& name);
/// Loads one content file as a check and returns its errors ("file:line: what is wrong").
std::vector<std::string> Check(const std::string& key);

}  // namespace Builder
}  // namespace vantrel
