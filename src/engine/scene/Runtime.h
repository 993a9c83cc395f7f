#pragma once
// The frame, in one visible order (docs/architecture.md lists it), and the store of all objects.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

/// How an engine layer (physics, input, widgets, drawing) plugs into the frame.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Frame step 1: once per due physics step, after the step hooks.
    virtual void Simulate(float step) { (void)step; }
    /// Frame step 1: right after Simulate.
    virtual void ReportContacts() {}
    /// Frame step 2: input, then widget events.
    virtual void ReadInput() {}
    /// Frame step 3, after routines.
    virtual void Animate(float deltaTime) { (void)deltaTime; }
    /// Frame step 3, after the late hooks.
    virtual void LateWork() {}
    /// Frame step 4: layout and drawing.
    virtual void Draw() {}
    /// The active scene's objects are gone; a new one is about to be built.
    virtual void SceneUnloaded() {}
};

/// An asynchronous scene load: progress, activation allowed by default, and a done flag that shows
/// for one end of frame before the switch.
class AsyncOperation {
public:
    AsyncOperation() : origin_(this) {}
    AsyncOperation(const AsyncOperation&) = default;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;

    bool await_ready() const noexcept { return done_; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}

private:
    friend class Runtime;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    int64_t requestedFrame_ = 0;
    // g++ 12 awaits a copy of `co_await *operation`; a copy keeps watching the one it came from.
    const AsyncOperation* origin_;
};

class Runtime {
public:
    static Runtime& Get();

    void AddModule(std::unique_ptr<EngineModule> module);
    template <class M>
    M* FindModule() const {
        for (const auto& m : modules_)
            if (auto* found = dynamic_cast<M*>(m.get())) return found;
        return nullptr;
    }

    /// One frame of `realDelta` real seconds, in the order of docs/architecture.md.
    void Frame(double realDelta);

    // Scenes --------------------------------------------------------------------------------------
    /// Builds a scene's objects by name; set by the content layer.
    using SceneBuilder = std::function<bool(const std::string& name)>;
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    /// Deferred to the end of the frame; the last request wins.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& ActiveScene() const { return activeScene_; }
    int ActiveSceneIndex() const { return sceneIndex_; }
    bool SceneUnloading() const { return unloading_; }
    /// Raised after every load with the new scene's name.
    Event<const std::string&> SceneChanged;
    /// Keeps a root object across scene changes.
    void KeepAcrossScenes(SceneObject& object);

    // Objects -------------------------------------------------------------------------------------
    /// Destruction is deferred to the end of the frame and takes the children.
    void Destroy(Object& object);
    void Destroy(Object& object, float delay);
    /// Runs the destroy hooks now; memory is still released only at the end of the frame.
    void DestroyImmediate(Object& object);
    /// Copies a live subtree or a template's prototype, named "<name>(Clone)"; creation hooks run
    /// before it returns.
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr);
    /// A template's object tree: never woken, never found. Content builds these.
    SceneObject& CreatePrototype(std::string name, Transform* parent = nullptr);
    /// Runs creation hooks of objects made while a batch was open, once links are set.
    void BeginCreation();
    void EndCreation();

    /// Root objects of live scenes in order (kept ones first).
    std::vector<SceneObject*> Roots() const;
    /// Searches run object first, then children depth-first, and return a snapshot.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitAll(includeInactive, [&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        T* found = nullptr;
        VisitAll(includeInactive, [&](Component& c) {
            if (!found) found = dynamic_cast<T*>(&c);
        });
        return found;
    }
    std::vector<Component*> FindAll(const TypeInfo& type, bool includeInactive = false) const;
    std::vector<SceneObject*> FindWithTag(std::string_view tag) const;
    /// By name, or by path "/Root/Child".
    SceneObject* FindObject(std::string_view nameOrPath) const;
    void VisitAll(bool includeInactive, const std::function<void(Component&)>& visit) const;
    std::size_t ObjectCount() const { return store_.size(); }

    // The frame's bookkeeping, used by components --------------------------------------------------
    void QueueStart(Component& c);
    void SetListed(Component& c, bool listed, uint8_t mask = 7);
    struct Stats {
        double lastFrameMs = 0, averageFrameMs = 0, worstFrameMs = 0;
        int64_t frames = 0;
    };
    const Stats& FrameStats() const { return stats_; }

    /// Removes every object and routine: for tests and quitting.
    void Reset();
    /// Calls the quit hook of every live component.
    void Quit();

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class AsyncOperation;
    Runtime();

    struct Listed {
        Component* component;
        uint64_t order;
    };
    struct TimedCall {
        double due;
        float rate;
        uint64_t sequence;
        uint32_t slot, generation;
        MethodKey key;
        std::function<void()> call;
        bool cancelled = false;
    };

    SceneObject& NewObject(std::string name, Transform* parent, bool prototype);
    void Awaken(SceneObject& root);
    void AwakeComponent(Component& c);
    void UpdateEnabled(Component& c);
    void HideSubtree(SceneObject& object);
    void RunStarts();
    void RunList(std::vector<Listed>& list, uint8_t bit);
    void RunTimedCalls();
    void RunDestruction();
    void KillObject(SceneObject& object);
    void KillComponent(Component& c, bool ownerGoing);
    void ChangeScene();
    /// Gives the pages freed since the last change back to the system.
    static void ReleaseFreedMemory();
    void UpdateAsyncLoads();
    void Compact(std::vector<Listed>& list);
    /// By index, since a module's work may create an object whose first use adds another module.
    template <class F>
    void EachModule(F&& work) {
        for (std::size_t i = 0; i < modules_.size(); ++i) work(*modules_[i]);
    }

    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<std::unique_ptr<SceneObject>> store_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<Listed> update_, lateUpdate_, fixedUpdate_;
    bool compactUpdate_ = false, compactLate_ = false, compactFixed_ = false;
    std::vector<Ref<Component>> starts_;
    std::vector<TimedCall> timedCalls_;
    uint64_t timedSequence_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    struct DelayedDestroy {
        double due;
        Ref<Object> target;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    int creationDepth_ = 0;
    std::vector<Ref<SceneObject>> createdInBatch_;
    uint64_t nextSequence_ = 1;
    SceneBuilder sceneBuilder_;
    std::string activeScene_;
    std::string requestedScene_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    int sceneIndex_ = 0;
    bool unloading_ = false;
    Stats stats_;
};

}  // namespace vantrel
