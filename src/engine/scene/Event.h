#pragma once
// Multicast events. Listeners keep subscription order, may repeat, and die with the object that owns
// them. A raise runs over a snapshot inside one guard: a listener that throws ends that raise.
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Guard.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace vantrel {

template <class... A>
class Event {
public:
    /// A member of an engine object: dropped once the object is destroyed.
    template <class T, class... P>
    void Add(T* owner, void (T::*method)(P...)) {
        listeners_.push_back({owner->Slot(), owner->Generation(), MethodKey::Of(method),
                              [owner, method](A... args) { (owner->*method)(args...); }});
    }
    /// A free function or lambda with no owner; lives as long as the event.
    void Add(std::function<void(A...)> listener) { listeners_.push_back({0, 0, {}, std::move(listener)}); }
    /// Removes the last subscription of that member, as a repeated subscription is removed one at a time.
    template <class T, class... P>
    void Remove(T* owner, void (T::*method)(P...)) {
        const MethodKey key = MethodKey::Of(method);
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
            if (it->slot == owner->Slot() && it->generation == owner->Generation() && it->key == key) {
                listeners_.erase(std::next(it).base());
                return;
            }
    }
    /// Removes every listener that belongs to the object.
    void RemoveAll(const Object* owner) {
        std::erase_if(listeners_, [&](const Listener& l) {
            return l.generation && l.slot == owner->Slot() && l.generation == owner->Generation();
        });
    }
    void Clear() { listeners_.clear(); }
    int Count() const {
        int n = 0;
        for (const Listener& l : listeners_) n += l.Live();
        return n;
    }
    bool HasListeners() const { return Count() > 0; }

    void Raise(A... args) {
        std::erase_if(listeners_, [](const Listener& l) { return !l.Live(); });
        if (listeners_.empty()) return;
        std::vector<Listener> snapshot = listeners_;
        Guard::Run(nullptr, "event listener", [&] {
            for (const Listener& l : snapshot)
                if (l.Live()) l.call(args...);
        });
    }
    void operator()(A... args) { Raise(args...); }

private:
    struct Listener {
        uint32_t slot;
        uint32_t generation;  // 0: no owner
        MethodKey key;
        std::function<void(A...)> call;
        bool Live() const { return generation == 0 || ObjectTable::Find(slot, generation) != nullptr; }
    };
    std::vector<Listener> listeners_;
};

}  // namespace vantrel
