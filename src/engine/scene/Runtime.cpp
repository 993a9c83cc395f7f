#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Time.h"
#include "engine/scene/TimeState.h"

namespace vantrel {
namespace {
constexpr uint8_t UpdateBit = 1, LateBit = 2, FixedBit = 4;

uint64_t OrderKey(const Component& c, uint64_t sequence) {
    return (static_cast<uint64_t>(c.GetType().priority + 32768) << 48) | sequence;
}
}  // namespace

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

Runtime::Runtime() = default;

void Runtime::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
}

// The frame ---------------------------------------------------------------------------------------------

void Runtime::Frame(double realDelta) {
    TimeState& t = TimeState::Get();
    const double frameStart = t.realtime;
    t.realtime += realDelta;
    const double delta = std::min(realDelta, static_cast<double>(t.maximumDelta));
    t.unscaledDelta = delta;
    t.unscaledNow += delta;
    t.delta = delta * t.timeScale;
    t.now += t.delta;
    ++t.frame;

    // 1. Physics steps that are due, each: step hooks, simulation, contacts.
    const int maxSteps = static_cast<int>(std::ceil(t.maximumDelta / t.fixedDelta));
    int steps = 0;
    while (t.fixedNow + t.fixedDelta <= t.now + 1e-9 && steps < maxSteps) {
        t.fixedNow += t.fixedDelta;
        t.inFixed = true;
        RunList(fixedUpdate_, FixedBit);
        RoutineScheduler::Get().Run(RoutineScheduler::Phase::Fixed);
        for (auto& m : modules_) m->Simulate(t.fixedDelta);
        for (auto& m : modules_) m->ReportContacts();
        t.inFixed = false;
        ++steps;
    }
    if (steps == maxSteps) t.fixedNow = std::max(t.fixedNow, t.now - t.fixedDelta);

    // 2. Input, then widget events.
    for (auto& m : modules_) m->ReadInput();

    // 3. Starts, per-frame hooks, timed calls and routines, animation, late hooks.
    RunStarts();
    RunList(update_, UpdateBit);
    RunTimedCalls();
    RoutineScheduler::Get().Run(RoutineScheduler::Phase::Frame);
    for (auto& m : modules_) m->Animate(static_cast<float>(t.delta));
    RunList(lateUpdate_, LateBit);
    for (auto& m : modules_) m->LateWork();

    // 4. Layout and drawing.
    for (auto& m : modules_) m->Draw();

    // 5. End-of-frame routines.
    UpdateAsyncLoads();
    RoutineScheduler::Get().Run(RoutineScheduler::Phase::EndOfFrame);

    // 6. Deferred destruction, then a requested scene change.
    for (auto& d : delayedDestroys_)
        if (d.due <= t.now)
            if (Object* o = d.target.Get()) Destroy(*o);
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return d.due <= t.now || !d.target; });
    RunDestruction();
    if (!requestedScene_.empty()) ChangeScene();
    graveyard_.clear();

    (void)frameStart;
    stats_.frames++;
    stats_.lastFrameMs = realDelta * 1000.0;
    stats_.averageFrameMs += (stats_.lastFrameMs - stats_.averageFrameMs) * 0.05;
    stats_.worstFrameMs = std::max(stats_.worstFrameMs, stats_.lastFrameMs);
}

void Runtime::RunStarts() {
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i].Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_ || c->destroyQueued_ || c->owner_->destroyQueued_) continue;
        if (!c->enableHooked_) continue;  // queued again when it is next enabled
        c->started_ = true;
        Guard::Run(c, "OnStart", [c] { c->OnStart(); });
        if (c->enableHooked_ && !c->destroyed_) SetListed(*c, true);
    }
    starts_.clear();
}

void Runtime::QueueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    starts_.emplace_back(&c);
}

void Runtime::SetListed(Component& c, bool listed, uint8_t mask) {
    struct Kind {
        std::vector<Listed>& list;
        bool& compact;
        uint8_t bit;
        bool skip;
    };
    const TypeInfo& type = c.GetType();
    Kind kinds[] = {{update_, compactUpdate_, UpdateBit, type.noUpdate},
                    {lateUpdate_, compactLate_, LateBit, type.noLateUpdate},
                    {fixedUpdate_, compactFixed_, FixedBit, type.noFixedUpdate}};
    const uint64_t key = OrderKey(c, c.sequence_);
    for (Kind& k : kinds) {
        if (!(mask & k.bit)) continue;
        const bool has = c.listed_ & k.bit;
        auto at = std::lower_bound(k.list.begin(), k.list.end(), key,
                                   [](const Listed& l, uint64_t v) { return l.order < v; });
        if (listed && !has && !k.skip) {
            c.listed_ |= k.bit;
            if (at != k.list.end() && at->order == key)
                at->component = &c;
            else
                k.list.insert(at, Listed{&c, key});
        } else if (!listed && has) {
            c.listed_ &= ~k.bit;
            if (at != k.list.end() && at->order == key) at->component = nullptr;
            k.compact = true;
        }
    }
}

void Runtime::RunList(std::vector<Listed>& list, uint8_t bit) {
    // Indexing, not iterators: hooks may insert into the list; an entry inserted before the current
    // position shifts the rest, so the current component is found again by its order key.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].component;
        if (!c) continue;
        const uint64_t key = list[i].order;
        c->baseHook_ &= static_cast<uint8_t>(~bit);
        if (bit == UpdateBit)
            Guard::Run(c, "OnUpdate", [c] { c->OnUpdate(); });
        else if (bit == LateBit)
            Guard::Run(c, "OnLateUpdate", [c] { c->OnLateUpdate(); });
        else
            Guard::Run(c, "OnFixedUpdate", [c] { c->OnFixedUpdate(); });
        if (c->baseHook_ & bit) {
            // The class has no hook of this kind: none of its objects need visiting again.
            TypeInfo& type = const_cast<TypeInfo&>(c->GetType());
            if (bit == UpdateBit)
                type.noUpdate = true;
            else if (bit == LateBit)
                type.noLateUpdate = true;
            else
                type.noFixedUpdate = true;
            SetListed(*c, false, bit);
        }
        if (i >= list.size() || list[i].order != key) {
            auto at = std::lower_bound(list.begin(), list.end(), key,
                                       [](const Listed& l, uint64_t v) { return l.order < v; });
            i = static_cast<std::size_t>(at - list.begin());
        }
    }
    Compact(list);
}

void Runtime::Compact(std::vector<Listed>& list) {
    bool& flag = &list == &update_ ? compactUpdate_ : &list == &lateUpdate_ ? compactLate_ : compactFixed_;
    if (!flag) return;
    flag = false;
    std::erase_if(list, [](const Listed& l) { return l.component == nullptr; });
}

// Timed calls -------------------------------------------------------------------------------------------

void Component::Schedule(float delay, float rate, MethodKey key, std::function<void()> call) {
    Runtime& r = Runtime::Get();
    r.timedCalls_.push_back({static_cast<double>(Time::Now()) + std::max(0.0f, delay), rate,
                             r.timedSequence_++, Slot(), Generation(), key, std::move(call)});
}

void Component::Cancel(MethodKey key, bool byKey) {
    for (auto& call : Runtime::Get().timedCalls_)
        if (call.slot == Slot() && call.generation == Generation() && (!byKey || call.key == key))
            call.cancelled = true;
}

bool Component::Pending(MethodKey key, bool byKey) const {
    for (const auto& call : Runtime::Get().timedCalls_)
        if (!call.cancelled && call.slot == Slot() && call.generation == Generation() &&
            (!byKey || call.key == key))
            return true;
    return false;
}

void Runtime::RunTimedCalls() {
    if (timedCalls_.empty()) return;
    const double now = TimeState::Get().now;
    const uint64_t phaseStart = timedSequence_;
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < timedCalls_.size(); ++i)
        if (!timedCalls_[i].cancelled && timedCalls_[i].due <= now && timedCalls_[i].sequence < phaseStart)
            due.push_back(i);
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        const TimedCall &x = timedCalls_[a], &y = timedCalls_[b];
        return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
    });
    for (std::size_t index : due) {
        // Calls made meanwhile may have grown the vector, so it is indexed afresh each time.
        if (timedCalls_[index].cancelled) continue;
        Object* owner = ObjectTable::Find(timedCalls_[index].slot, timedCalls_[index].generation);
        if (!owner) {
            timedCalls_[index].cancelled = true;
            continue;
        }
        std::function<void()> call = timedCalls_[index].call;
        if (timedCalls_[index].rate >= 0) {
            timedCalls_[index].due = now + std::max(timedCalls_[index].rate, 0.0001f);
            timedCalls_[index].sequence = timedSequence_++;
        } else {
            timedCalls_[index].cancelled = true;
        }
        Guard::Run(owner, "timed call", call);
    }
    std::erase_if(timedCalls_, [](const TimedCall& c) { return c.cancelled; });
}

// Routines ----------------------------------------------------------------------------------------------

RoutineHandle Component::Launch(Routine routine, MethodKey key) {
    return RoutineHandle(RoutineScheduler::Get().Start(*this, std::move(routine), key));
}

void Component::StopRoutine(RoutineHandle routine) {
    RoutineScheduler::Get().Stop(routine.Id());
}
void Component::StopRoutines(MethodKey key) {
    RoutineScheduler::Get().StopHost(*this, key, true);
}
void Component::StopAllRoutines() {
    RoutineScheduler::Get().StopHost(*this, {}, false);
}

// Objects -----------------------------------------------------------------------------------------------

SceneObject& Runtime::NewObject(std::string name, Transform* parent, bool prototype) {
    std::unique_ptr<SceneObject> owned(new SceneObject());
    SceneObject& object = *owned;
    object.SetName(std::move(name));
    object.prototype_ = prototype || (parent && parent->Owner().prototype_);
    object.sceneIndex_ = object.prototype_ ? -1 : (parent ? parent->Owner().sceneIndex_ : sceneIndex_);
    object.storeIndex_ = store_.size();
    store_.push_back(std::move(owned));
    object.transform_ =
        &static_cast<Transform&>(object.Attach(std::make_unique<Transform>(), TypeRegistry::Of<Transform>()));
    if (parent) object.transform_->SetParent(parent, false);
    if (creationDepth_ > 0 && !object.prototype_) createdInBatch_.emplace_back(&object);
    return object;
}

SceneObject& Runtime::CreatePrototype(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

void Runtime::BeginCreation() {
    ++creationDepth_;
}

void Runtime::EndCreation() {
    if (--creationDepth_ > 0) return;
    // Take the list of what is shown before any hook runs: a child that its parent hides while being
    // created still gets its creation hook.
    std::vector<Ref<Component>> wake;
    for (auto& ref : createdInBatch_)
        if (SceneObject* o = ref.Get(); o && !o->destroyed_ && o->ActiveInHierarchy())
            for (auto& c : o->components_) wake.emplace_back(c.get());
    createdInBatch_.clear();
    for (auto& ref : wake)
        if (Component* c = ref.Get()) AwakeComponent(*c);
}

void Runtime::AwakeComponent(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    c.awoken_ = true;
    Guard::Run(&c, "OnAwake", [&c] { c.OnAwake(); });
    UpdateEnabled(c);
}

void Runtime::UpdateEnabled(Component& c) {
    const bool run = c.awoken_ && c.enabled_ && !c.destroyed_ && c.owner_->ActiveInHierarchy();
    if (run && !c.enableHooked_) {
        c.enableHooked_ = true;
        Guard::Run(&c, "OnEnable", [&c] { c.OnEnable(); });
        if (!c.enableHooked_) return;  // disabled inside its own enable hook
        if (c.started_)
            SetListed(c, true);
        else
            QueueStart(c);
    } else if (!run && c.enableHooked_) {
        c.enableHooked_ = false;
        SetListed(c, false);
        Guard::Run(&c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

void Runtime::Awaken(SceneObject& root) {
    std::vector<Ref<Component>> wake;
    root.Visit(false, [&](Component& c) { wake.emplace_back(&c); });
    for (auto& ref : wake)
        if (Component* c = ref.Get()) {
            if (!c->awoken_)
                AwakeComponent(*c);
            else
                UpdateEnabled(*c);
        }
}

void Runtime::HideSubtree(SceneObject& object) {
    std::vector<Ref<Component>> hide;
    object.Visit(true, [&](Component& c) { hide.emplace_back(&c); });
    for (auto& ref : hide)
        if (Component* c = ref.Get()) {
            UpdateEnabled(*c);
            if (!c->owner_->ActiveInHierarchy()) c->StopAllRoutines();
        }
}

void Runtime::Destroy(Object& object) {
    if (auto* o = dynamic_cast<SceneObject*>(&object)) {
        if (o->destroyQueued_ || o->destroyed_) return;
        o->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A transform cannot be destroyed alone; destroy its object ({})", c->Owner().Path());
            return;
        }
        if (c->destroyQueued_ || c->destroyed_) return;
        c->destroyQueued_ = true;
    }
    destroyQueue_.emplace_back(&object);
}

void Runtime::Destroy(Object& object, float delay) {
    if (delay <= 0) return Destroy(object);
    delayedDestroys_.push_back({TimeState::Get().now + delay, Ref<Object>(&object)});
}

void Runtime::DestroyImmediate(Object& object) {
    if (auto* o = dynamic_cast<SceneObject*>(&object))
        KillObject(*o);
    else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) return Destroy(object);
        KillComponent(*c, false);
    }
}

void Runtime::RunDestruction() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch)
            if (Object* o = ref.Get()) DestroyImmediate(*o);
    }
}

void Runtime::KillComponent(Component& c, bool ownerGoing) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    SetListed(c, false);
    if (c.enableHooked_) {
        c.enableHooked_ = false;
        Guard::Run(&c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.awoken_) Guard::Run(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    c.CancelAllCalls();
    c.StopAllRoutines();
    ObjectTable::Kill(c);
    if (ownerGoing) return;
    auto& list = c.owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            graveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void Runtime::KillObject(SceneObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    object.destroyQueued_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) KillComponent(*object.components_[i], true);
    std::vector<Transform*> children = object.transform_->children_;
    for (Transform* child : children) KillObject(child->Owner());
    object.transform_->Detach();
    ObjectTable::Kill(object);
    // Out of the store; the memory goes at the end of the frame.
    const std::size_t index = object.storeIndex_;
    std::unique_ptr<SceneObject> owned = std::move(store_[index]);
    if (index + 1 != store_.size()) {
        store_[index] = std::move(store_.back());
        store_[index]->storeIndex_ = index;
    }
    store_.pop_back();
    graveyard_.push_back(std::move(owned));
}

// Copies ------------------------------------------------------------------------------------------------

namespace {
class CloneMap final : public CopyContext {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(Object* original) const override {
        if (!original) return nullptr;
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};
}  // namespace

SceneObject& Runtime::Instantiate(const SceneObject& original, Transform* parent) {
    CloneMap clones;
    std::vector<std::pair<const Component*, Component*>> pairs;
    BeginCreation();
    std::function<SceneObject&(const SceneObject&, Transform*, bool)> copy =
        [&](const SceneObject& from, Transform* under, bool root) -> SceneObject& {
        SceneObject& to = NewObject(root ? from.Name() + "(Clone)" : from.Name(), nullptr, false);
        to.tag_ = from.tag_;
        to.layer_ = from.layer_;
        to.activeSelf_ = from.activeSelf_;
        if (under) to.transform_->SetParent(under, false);
        Transform& t = *to.transform_;
        t.localPosition_ = from.transform_->localPosition_;
        t.localRotation_ = from.transform_->localRotation_;
        t.localScale_ = from.transform_->localScale_;
        t.Changed();
        clones.map[&from] = &to;
        clones.map[from.transform_] = to.transform_;
        for (const auto& c : from.components_) {
            if (c.get() == from.transform_ || c->destroyed_) continue;
            if (!c->type_->create) {
                Log::Error("Cannot copy {} of {}: the class has no plain constructor", c->type_->name,
                           from.Path());
                continue;
            }
            Component& copyOf = to.Attach(c->type_->create(), *c->type_);
            copyOf.enabled_ = c->enabled_;
            clones.map[c.get()] = &copyOf;
            pairs.emplace_back(c.get(), &copyOf);
        }
        for (Transform* child : from.transform_->children_) copy(child->Owner(), to.transform_, false);
        return to;
    };
    SceneObject& result = copy(original, nullptr, true);
    for (auto& [from, to] : pairs)
        for (const FieldInfo& f : from->type_->fields)
            if (f.copy && !f.state) f.copy(from, to, clones);
    if (parent) result.transform_->SetParent(parent, false);
    EndCreation();
    return result;
}

SceneObject& Runtime::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                  Transform* parent) {
    // The pose is set before any creation hook runs.
    BeginCreation();
    SceneObject& result = Instantiate(original, parent);
    result.transform_->SetPositionAndRotation(position, rotation);
    EndCreation();
    return result;
}

// Scenes ------------------------------------------------------------------------------------------------

void Runtime::LoadScene(const std::string& name) {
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
    if (TimeState::Get().frame <= op.requestedFrame_) return;
    op.progress_ = 0.9f;
    if (!op.allowSceneActivation) return;
    op.progress_ = 1.0f;
    op.done_ = true;
    requestedScene_ = op.scene_;
    pendingAsync_.reset();
}

void AsyncOperation::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineWaits::Wait(h, RoutineWaits::Kind::Condition, 0, [this] { return done_; });
}

void Runtime::KeepAcrossScenes(SceneObject& object) {
    if (object.Parent()) {
        Log::Warning("Only a root object can be kept across scenes: {}", object.Path());
        return;
    }
    object.persistent_ = true;
    object.Visit(true, [](Component& c) { c.Owner().sceneIndex_ = -2; });
}

void Runtime::ChangeScene() {
    const std::string name = std::move(requestedScene_);
    requestedScene_.clear();
    unloading_ = true;
    for (SceneObject* root : Roots())
        if (!root->persistent_) KillObject(*root);
    RunDestruction();
    unloading_ = false;
    for (auto& m : modules_) m->SceneUnloaded();
    ++sceneIndex_;
    activeScene_ = name;
    TimeState::Get().levelLoadedAt = TimeState::Get().now;
    bool built = false;
    BeginCreation();
    if (sceneBuilder_) {
        Guard::Run(nullptr, "scene build", [&] { built = sceneBuilder_(name); });
    }
    EndCreation();
    if (!built) Log::Error("Scene '{}' could not be loaded", name);
    SceneChanged.Raise(name);
}

// Searches ----------------------------------------------------------------------------------------------

std::vector<SceneObject*> Runtime::Roots() const {
    std::vector<SceneObject*> kept, rest;
    for (const auto& o : store_)
        if (!o->prototype_ && !o->destroyed_ && !o->transform_->parent_)
            (o->persistent_ ? kept : rest).push_back(o.get());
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
        if (dynamic_cast<Transform*>(&c) && c.Owner().CompareTag(tag)) out.push_back(&c.Owner());
    });
    return out;
}

SceneObject* Runtime::FindObject(std::string_view nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        std::string_view rest = nameOrPath.substr(1);
        const std::size_t slash = rest.find('/');
        const std::string_view rootName = rest.substr(0, slash);
        for (SceneObject* root : Roots())
            if (root->Name() == rootName) {
                if (slash == std::string_view::npos) return root;
                if (Transform* t = root->GetTransform().Find(rest.substr(slash + 1))) return &t->Owner();
            }
        return nullptr;
    }
    SceneObject* found = nullptr;
    VisitAll(false, [&](Component& c) {
        if (!found && dynamic_cast<Transform*>(&c) && c.Owner().Name() == nameOrPath) found = &c.Owner();
    });
    return found;
}

// Whole-run operations ----------------------------------------------------------------------------------

void Runtime::Quit() {
    VisitAll(true, [](Component& c) {
        if (c.awoken_) Guard::Run(&c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); });
    });
}

void Runtime::Reset() {
    unloading_ = true;
    std::vector<Ref<SceneObject>> all;
    for (const auto& o : store_)
        if (!o->transform_->parent_) all.emplace_back(o.get());
    for (auto& ref : all)
        if (SceneObject* o = ref.Get()) KillObject(*o);
    RunDestruction();
    unloading_ = false;
    RoutineScheduler::Get().StopAll();
    timedCalls_.clear();
    delayedDestroys_.clear();
    starts_.clear();
    update_.clear();
    lateUpdate_.clear();
    fixedUpdate_.clear();
    graveyard_.clear();
    requestedScene_.clear();
    pendingAsync_.reset();
    activeScene_.clear();
    SceneChanged.Clear();
}

}  // namespace vantrel
