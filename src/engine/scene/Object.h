#pragma once
// Engine objects and the references that outlive them safely.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace vantrel {

/// Thrown when an empty or stale Ref is followed, or a List is indexed out of range.
class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Base of scene objects and components: a name, an instance id, and a slot that Refs point into.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Unique for the whole run; never reused.
    int64_t InstanceId() const { return instanceId_; }
    /// False once destruction has been carried out (Refs to it test false from then on).
    bool Alive() const;

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }

protected:
    Object();

private:
    friend class ObjectTable;
    std::string name_;
    int64_t instanceId_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// The table of live objects by slot; a slot's generation changes when its object dies.
class ObjectTable {
public:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static Object* Find(uint32_t slot, uint32_t generation) {
        const auto& entries = Entries();
        if (slot >= entries.size()) return nullptr;
        const Entry& entry = entries[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }
    /// Makes every Ref to the object stale and frees its slot for reuse.
    static void Kill(Object& object);
    static std::size_t LiveCount();

private:
    friend class Object;
    static std::vector<Entry>& Entries();
    static void Acquire(Object& object);
};

/// A reference that tests false once its target is destroyed and throws when followed empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            slot_ = target->Slot();
            generation_ = target->Generation();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(ObjectTable::Find(slot_, generation_)); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Follow(); }
    T& operator*() const { return Follow(); }
    /// Two Refs are equal when they name the same object, even once it is gone.
    bool operator==(const Ref& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    bool operator==(const T* target) const { return Get() == target; }
    bool Empty() const { return generation_ == 0; }
    void Reset() { slot_ = generation_ = 0; }

private:
    T& Follow() const {
        T* target = Get();
        if (!target)
            throw NullReference(generation_ == 0 ? "empty reference followed" : "destroyed object followed");
        return *target;
    }
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0: empty
};

/// A vector whose index is checked: a wrong index throws instead of reading past the end.
template <class T>
class List {
public:
    List() = default;
    List(std::initializer_list<T> items) : items_(items) {}
    explicit List(std::vector<T> items) : items_(std::move(items)) {}

    T& operator[](std::size_t i) { return items_.at(Check(i)); }
    const T& operator[](std::size_t i) const { return items_.at(Check(i)); }
    int Count() const { return static_cast<int>(items_.size()); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void Add(T item) { items_.push_back(std::move(item)); }
    void Insert(std::size_t i, T item) { items_.insert(items_.begin() + Check(i, 1), std::move(item)); }
    void RemoveAt(std::size_t i) { items_.erase(items_.begin() + Check(i)); }
    bool Remove(const T& item) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (*it == item) {
                items_.erase(it);
                return true;
            }
        return false;
    }
    bool Contains(const T& item) const {
        for (const T& x : items_)
            if (x == item) return true;
        return false;
    }
    int IndexOf(const T& item) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) return static_cast<int>(i);
        return -1;
    }
    void Clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& Items() { return items_; }
    const std::vector<T>& Items() const { return items_; }
    bool operator==(const List&) const = default;

private:
    std::size_t Check(std::size_t i, std::size_t extra = 0) const {
        if (i >= items_.size() + extra)
            throw NullReference("list index " + std::to_string(i) + " out of range " +
                                std::to_string(items_.size()));
        return i;
    }
    std::vector<T> items_;
};

}  // namespace vantrel
