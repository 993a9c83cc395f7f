// Scene changes, searches and whole-run operations.
#include "engine/scene/Runtime.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <unordered_map>

#include "base/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Time.h"
#include "engine/scene/TimeState.h"

namespace vantrel {

// Scenes ------------------------------------------------------------------------------------------------

void Runtime::LoadScene(const std::string& name) {
    // A plain and an asynchronous request replace each other, so no more than one scene change is
    // waiting at a time.
    requestedScene_ = name;
    pendingAsync_.reset();
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    op->requestedFrame_ = TimeState::Get().frame;
    pendingAsync_ = op;
    requestedScene_.clear();
    return op;
}

void Runtime::UpdateAsyncLoads() {
    if (!pendingAsync_) return;
    AsyncOperation& op = *pendingAsync_;
    // Holds the operation back for at least one frame: requested in frame 10, it stays at progress
    // 0 until the end of frame 11.
    if (TimeState::Get().frame <= op.requestedFrame_) return;
    op.progress_ = 0.9f;
    // Progress rests at 0.9 for as long as the caller withholds activation; the flag is looked at
    // again each frame.
    if (!op.allowSceneActivation) return;
    op.progress_ = 1.0f;
    op.done_ = true;
    // Frame runs the end-of-frame routines between this point and ChangeScene, so a routine
    // waiting for done_ can still act in the old scene.
    requestedScene_ = op.scene_;
    pendingAsync_.reset();
}

void AsyncOperation::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    // The condition polls the operation that UpdateAsyncLoads changes; done_ in a copy would keep
    // the value it had when copied.
    RoutineWaits::Wait(h, RoutineWaits::Kind::Condition, 0, [origin = origin_] { return origin->done_; });
}

void Runtime::KeepAcrossScenes(SceneObject& object) {
    if (object.Parent()) {
        Log::Warning("Only a root object can be kept across scenes: {}", object.Path());
        return;
    }
    object.persistent_ = true;
    // The whole subtree gets the index -2, but persistent_ on the root is enough to spare it,
    // since ChangeScene decides by root.
    object.Visit(true, [](Component& c) { c.Owner().sceneIndex_ = -2; });
}

void Runtime::ChangeScene() {
    const std::string name = std::move(requestedScene_);
    // Cleared before any hook runs, so a load requested while this scene is torn down or built is
    // kept and carried out at the end of the next frame.
    requestedScene_.clear();
    unloading_ = true;
    // Roots returns a snapshot. A root killed by another's destroy hook is still in the graveyard,
    // so its pointer holds and KillObject returns early.
    for (SceneObject* root : Roots())
        if (!root->persistent_) KillObject(*root);
    RunDestruction();
    unloading_ = false;
    EachModule([&](EngineModule& m) { m.SceneUnloaded(); });
    // Raised before the build, so new objects take the new index from NewObject.
    ++sceneIndex_;
    activeScene_ = name;
    TimeState::Get().levelLoadedAt = TimeState::Get().now;
    bool built = false;
    // One batch spans the whole build, so creation hooks run when all the scene's objects exist
    // and can find each other.
    BeginCreation();
    if (sceneBuilder_) {
        Guard::Run(nullptr, "scene build", [&] { built = sceneBuilder_(name); });
    }
    EndCreation();
    // The old scene is already gone by now: after a failed build the run goes on under the new
    // name, and SceneChanged is still raised.
    if (!built) Log::Error("Scene '{}' could not be loaded", name);
    ReleaseFreedMemory();
    SceneChanged.Raise(name);
}

void Runtime::ReleaseFreedMemory() {
#if defined(__GLIBC__)
    // What the old scene and the build freed lies between live blocks, where the allocator keeps it
    // resident: after a large map every later map carried some 25 MiB of it. The pages go back now.
    malloc_trim(0);
#endif
}

// Searches ----------------------------------------------------------------------------------------------

std::vector<SceneObject*> Runtime::Roots() const {
    std::vector<SceneObject*> kept, rest;
    for (const auto& o : store_)
        if (!o->prototype_ && !o->destroyed_ && !o->transform_->parent_)
            (o->persistent_ ? kept : rest).push_back(o.get());
    // Sorted by instance id because KillObject fills gaps from the end of store_, which leaves the
    // store out of creation order.
    auto byCreation = [](SceneObject* a, SceneObject* b) { return a->InstanceId() < b->InstanceId(); };
    std::sort(kept.begin(), kept.end(), byCreation);
    std::sort(rest.begin(), rest.end(), byCreation);
    kept.insert(kept.end(), rest.begin(), rest.end());
    return kept;
}

void Runtime::VisitAll(bool includeInactive, const std::function<void(Component&)>& visit) const {
    for (SceneObject* root : Roots()) root->Visit(includeInactive, visit);
}

std::vector<Component*> Runtime::FindAll(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    VisitAll(includeInactive, [&](Component& c) {
        if (type.isInstance && type.isInstance(c)) out.push_back(&c);
    });
    return out;
}

std::vector<SceneObject*> Runtime::FindWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    VisitAll(false, [&](Component& c) {
        // Testing only the transform yields each object once, however many components it has.
        if (dynamic_cast<Transform*>(&c) && c.Owner().CompareTag(tag)) out.push_back(&c.Owner());
    });
    return out;
}

SceneObject* Runtime::FindObject(std::string_view nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        std::string_view rest = nameOrPath.substr(1);
        const std::size_t slash = rest.find('/');
        const std::string_view rootName = rest.substr(0, slash);
        // For "/Ship/Hull/Gun" the root name is "Ship" and "Hull/Gun" is searched below it. If a
        // root of that name lacks the path, the next one with the same name is tried. Inactive
        // roots count here, unlike in the search by plain name.
        for (SceneObject* root : Roots())
            if (root->Name() == rootName) {
                if (slash == std::string_view::npos) return root;
                if (Transform* t = root->GetTransform().Find(rest.substr(slash + 1))) return &t->Owner();
            }
        return nullptr;
    }
    SceneObject* found = nullptr;
    VisitAll(false, [&](Component& c) {
        // The visit cannot be stopped early, so the check on found keeps the first match.
        if (!found && dynamic_cast<Transform*>(&c) && c.Owner().Name() == nameOrPath) found = &c.Owner();
    });
    return found;
}

// Whole-run operations ----------------------------------------------------------------------------------

void Runtime::Quit() {
    VisitAll(true, [](Component& c) {
        // Inactive objects are visited too, but a component without its creation hook is passed
        // over.
        if (c.awoken_) Guard::Run(&c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); });
    });
}

void Runtime::Reset() {
    unloading_ = true;
    std::vector<Ref<SceneObject>> all;
    // Takes the roots straight from the store, as Roots would leave the prototypes out.
    for (const auto& o : store_)
        if (!o->transform_->parent_) all.emplace_back(o.get());
    for (auto& ref : all)
        if (SceneObject* o = ref.Get()) KillObject(*o);
    RunDestruction();
    unloading_ = false;
    // Cleared after the kills, because destroy hooks may still have started routines or scheduled
    // calls.
    RoutineScheduler::Get().StopAll();
    timedCalls_.clear();
    delayedDestroys_.clear();
    starts_.clear();
    update_.clear();
    lateUpdate_.clear();
    fixedUpdate_.clear();
    // Freed only after the hook lists are empty, since those hold plain pointers to components.
    // Modules, the scene builder, the scene index and the frame statistics are kept.
    graveyard_.clear();
    requestedScene_.clear();
    pendingAsync_.reset();
    activeScene_.clear();
    SceneChanged.Clear();
}

}  // namespace vantrel
