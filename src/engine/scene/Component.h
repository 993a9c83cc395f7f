#pragma once
// The base of every game class: hooks the frame calls, timed calls, routines and the own object.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Type.h"

namespace vantrel {

class SceneObject;
class Transform;
class Collider;
struct Collision;

/// A behaviour attached to a scene object. Hooks are private virtuals that derived classes override;
/// the runtime decides when they run (see docs/architecture.md for the frame).
class Component : public Object {
public:
    ~Component() override;
    static void Describe(Type<Component>&) {}

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    /// The class description: fields, remote methods and actions.
    const TypeInfo& GetType() const { return *type_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }

    template <class T>
    T* GetComponent() const;

    /// Runs `method` after `delay` game seconds; delay 0 means later, not now.
    template <class T>
    void CallAfter(float delay, void (T::*method)()) {
        Schedule(delay, -1, MethodKey::Of(method), Bind(method));
    }
    /// Runs `method` after `delay`, then every `rate` seconds.
    template <class T>
    void CallRepeating(float delay, float rate, void (T::*method)()) {
        Schedule(delay, rate, MethodKey::Of(method), Bind(method));
    }
    template <class T>
    void CancelCall(void (T::*method)()) {
        Cancel(MethodKey::Of(method), true);
    }
    template <class T>
    bool IsCallPending(void (T::*method)()) const {
        return Pending(MethodKey::Of(method), true);
    }
    bool IsAnyCallPending() const { return Pending({}, false); }
    void CancelAllCalls() { Cancel({}, false); }

    /// Starts a member routine hosted by this component. Parameters travel by value.
    template <class T, class... P, class... A>
    RoutineHandle StartRoutine(Routine (T::*method)(P...), A&&... args) {
        static_assert((!std::is_reference_v<P> && ...), "routines take their parameters by value");
        return Launch((static_cast<T*>(this)->*method)(std::forward<A>(args)...), MethodKey::Of(method));
    }
    /// Starts a routine of another object under this host: it ends when this host goes.
    RoutineHandle StartRoutine(Routine routine) { return Launch(std::move(routine), {}); }
    /// Stops the running routines of that method, then starts it afresh.
    template <class T, class... P, class... A>
    RoutineHandle RestartRoutine(Routine (T::*method)(P...), A&&... args) {
        StopRoutines(MethodKey::Of(method));
        return StartRoutine(method, std::forward<A>(args)...);
    }
    void StopRoutine(RoutineHandle routine);
    template <class T, class... P>
    void StopRoutine(Routine (T::*method)(P...)) {
        StopRoutines(MethodKey::Of(method));
    }
    void StopAllRoutines();

protected:
    Component();

private:
    friend class Runtime;
    friend class SceneObject;
    friend class ComponentHooks;

    virtual void OnAwake() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnFixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    template <class T>
    std::function<void()> Bind(void (T::*method)()) {
        T* self = static_cast<T*>(this);
        return [self, method] { (self->*method)(); };
    }
    void Schedule(float delay, float rate, MethodKey key, std::function<void()> call);
    void Cancel(MethodKey key, bool byKey);
    bool Pending(MethodKey key, bool byKey) const;
    RoutineHandle Launch(Routine routine, MethodKey key);
    void StopRoutines(MethodKey key);

    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t sequence_ = 0;  // creation order; fixes the frame order with the class priority
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableHooked_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    uint8_t listed_ = 0;    // which per-frame lists hold it
    uint8_t baseHook_ = 0;  // set by a base hook: the class has no hook of that kind
};

/// Lets engine modules (physics, widgets) call components' contact hooks inside a guard.
class ComponentHooks {
public:
    static void CollisionEnter(Component& c, const Collision& collision);
    static void CollisionStay(Component& c, const Collision& collision);
    static void CollisionExit(Component& c, const Collision& collision);
    static void TriggerEnter(Component& c, Collider& other);
    static void TriggerStay(Component& c, Collider& other);
    static void TriggerExit(Component& c, Collider& other);
    static void ApplicationPause(Component& c, bool paused);
};

}  // namespace vantrel

#include "engine/scene/TypeImpl.h"
