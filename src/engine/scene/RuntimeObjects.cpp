// Creating, copying and destroying objects.
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <unordered_map>

#include "base/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Time.h"
#include "engine/scene/TimeState.h"

namespace vantrel {

// Objects -----------------------------------------------------------------------------------------------

SceneObject& Runtime::NewObject(std::string name, Transform* parent, bool prototype) {
    std::unique_ptr<SceneObject> owned(new SceneObject());
    SceneObject& object = *owned;
    object.SetName(std::move(name));
    // Anything built under a prototype is a prototype too, so a template's tree cannot contain
    // live objects by this route.
    object.prototype_ = prototype || (parent && parent->Owner().prototype_);
    // Prototypes carry -1; children take their parent's index, which passes on the -2 of kept
    // objects.
    object.sceneIndex_ = object.prototype_ ? -1 : (parent ? parent->Owner().sceneIndex_ : sceneIndex_);
    // Must equal the object's position in store_, since KillObject uses it to remove the object
    // without a search.
    object.storeIndex_ = store_.size();
    store_.push_back(std::move(owned));
    object.transform_ =
        &static_cast<Transform&>(object.Attach(std::make_unique<Transform>(), TypeRegistry::Of<Transform>()));
    if (parent) object.transform_->SetParent(parent, false);
    // Prototypes never enter the batch, so EndCreation runs no hooks on them.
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
    // Only the outermost batch runs hooks; inner ones just lower the depth.
    if (--creationDepth_ > 0) return;
    // Take the list of what is shown before any hook runs: a child that its parent hides while being
    // created still gets its creation hook.
    std::vector<Ref<Component>> wake;
    for (auto& ref : createdInBatch_)
        if (SceneObject* o = ref.Get(); o && !o->destroyed_ && o->ActiveInHierarchy())
            for (auto& c : o->components_) wake.emplace_back(c.get());
    // Emptied before the hooks, so a hook that instantiates something opens a fresh batch, whose
    // own creation hooks run before Instantiate returns to it.
    createdInBatch_.clear();
    for (auto& ref : wake)
        if (Component* c = ref.Get()) AwakeComponent(*c);
}

void Runtime::AwakeComponent(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before the hook, so that reaching this component again from inside OnAwake does not run
    // it twice.
    c.awoken_ = true;
    Guard::Run(&c, "OnAwake", [&c] { c.OnAwake(); });
    UpdateEnabled(c);
}

// Brings the enable hooks in line with the current state by comparing what should run with
// enableHooked_, which records what was last announced. It can be called after any change to the
// enabled flag or to visibility; if nothing differs, nothing happens.
void Runtime::UpdateEnabled(Component& c) {
    const bool run = c.awoken_ && c.enabled_ && !c.destroyed_ && c.owner_->ActiveInHierarchy();
    if (run && !c.enableHooked_) {
        // Set before the hook, so a component that disables itself inside OnEnable takes the
        // disable branch in the nested call, and the check after the hook then stops it from being
        // listed.
        c.enableHooked_ = true;
        Guard::Run(&c, "OnEnable", [&c] { c.OnEnable(); });
        if (!c.enableHooked_) return;  // disabled inside its own enable hook
        // A component that has not started goes through the start queue, so its per-frame hooks
        // cannot run ahead of OnStart.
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
    // Collected before any hook runs, since hooks may add, move or destroy objects in the tree
    // being visited.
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
    // Inactive objects are visited as well, because the subtree has to be reached after it was
    // hidden.
    object.Visit(true, [&](Component& c) { hide.emplace_back(&c); });
    for (auto& ref : hide)
        if (Component* c = ref.Get()) {
            UpdateEnabled(*c);
            // Routines end only when the object itself is inactive; a component that is merely
            // disabled keeps its own.
            if (!c->owner_->ActiveInHierarchy()) c->StopAllRoutines();
        }
}

void Runtime::Destroy(Object& object) {
    if (auto* o = dynamic_cast<SceneObject*>(&object)) {
        if (o->destroyQueued_ || o->destroyed_) return;
        // Besides blocking a second entry in the queue, the flag makes RunStarts skip the object's
        // components.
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
    // The due time is on the scaled clock, so a timeScale of 0 holds delayed destruction back.
    delayedDestroys_.push_back({TimeState::Get().now + delay, Ref<Object>(&object)});
}

void Runtime::DestroyImmediate(Object& object) {
    if (auto* o = dynamic_cast<SceneObject*>(&object))
        KillObject(*o);
    else if (auto* c = dynamic_cast<Component*>(&object)) {
        // Passed to Destroy, which reports the error and leaves the transform alone.
        if (dynamic_cast<Transform*>(c)) return Destroy(object);
        KillComponent(*c, false);
    }
}

// Swaps the queue out before working on it, as destroy hooks may queue more objects. Those form
// the next batch, and the loop goes on until a batch adds nothing.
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
    // Set first, so a nested kill returns at once and UpdateEnabled can no longer turn the
    // component on from inside its last hooks.
    c.destroyed_ = true;
    SetListed(c, false);
    if (c.enableHooked_) {
        c.enableHooked_ = false;
        Guard::Run(&c, "OnDisable", [&c] { c.OnDisable(); });
    }
    // A component that never had its creation hook gets no destroy hook either.
    if (c.awoken_) Guard::Run(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    // Comes after the hooks, so timed calls and routines that they start are removed too.
    c.CancelAllCalls();
    c.StopAllRoutines();
    ObjectTable::Kill(c);
    // The component stays in the owner's list, which KillObject is walking by index, and is freed
    // along with the object.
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
    // A copy, because each killed child detaches itself from this transform. The object's own
    // components are already dead at this point, so parents get their destroy hooks before
    // children.
    std::vector<Transform*> children = object.transform_->children_;
    for (Transform* child : children) KillObject(child->Owner());
    object.transform_->Detach();
    ObjectTable::Kill(object);
    // Out of the store; the memory goes at the end of the frame.
    const std::size_t index = object.storeIndex_;
    std::unique_ptr<SceneObject> owned = std::move(store_[index]);
    // The last object fills the gap: removing index 1 of 5 moves the object at 4 to 1 and updates
    // its storeIndex_. Killing the children may have moved this object in the same way, so its
    // index is read only after they are gone.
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
    // References inside the copied tree turn to the copies, while those to anything else stay as
    // they are. A turret pointing at its own barrel gets the new barrel, but still aims at the
    // same player.
    Object* Remap(Object* original) const override {
        if (!original) return nullptr;
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};
}  // namespace

// Works in two passes: first the whole tree is built and each original paired with its copy, then
// fields are copied. A field may refer to an object later in the tree, which has no copy until the
// first pass ends.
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
            // NewObject has already made the transform, and its values are copied above, so
            // attaching another would give the object two.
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
    // Fields marked as state are not copied and keep what the new component was constructed with.
    for (auto& [from, to] : pairs)
        for (const FieldInfo& f : from->type_->fields)
            if (f.copy && !f.state) f.copy(from, to, clones);
    // Parented only after copying, so an object cloned under itself does not meet its own clone
    // among the children being walked.
    if (parent) result.transform_->SetParent(parent, false);
    EndCreation();
    return result;
}

SceneObject& Runtime::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                  Transform* parent) {
    // The pose is set before any creation hook runs.
    BeginCreation();
    // The inner batch closes at depth 1 and runs nothing; the hooks wait for the EndCreation
    // below, when the pose is in place.
    SceneObject& result = Instantiate(original, parent);
    result.transform_->SetPositionAndRotation(position, rotation);
    EndCreation();
    return result;
}

}  // namespace vantrel
