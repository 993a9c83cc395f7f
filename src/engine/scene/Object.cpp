#include "engine/scene/Object.h"

namespace vantrel {
namespace {
int64_t nextInstanceId = 1;
std::size_t liveCount = 0;
// Never destroyed: objects held by other statics die after the end of main and still give back
// their slots.
std::vector<uint32_t>& FreeSlots() {
    static auto* slots = new std::vector<uint32_t>();
    return *slots;
}
}  // namespace

std::vector<ObjectTable::Entry>& ObjectTable::Entries() {
    // Slot 0 is never used, so a zeroed Ref is empty.
    static auto* entries = new std::vector<Entry>(1);
    return *entries;
}

void ObjectTable::Acquire(Object& object) {
    auto& entries = Entries();
    uint32_t slot;
    if (!FreeSlots().empty()) {
        slot = FreeSlots().back();
        FreeSlots().pop_back();
    } else {
        slot = static_cast<uint32_t>(entries.size());
        entries.emplace_back();
    }
    entries[slot].object = &object;
    object.slot_ = slot;
    object.generation_ = entries[slot].generation;
    ++liveCount;
}

void ObjectTable::Kill(Object& object) {
    auto& entries = Entries();
    if (object.slot_ == 0 || entries[object.slot_].object != &object) return;
    Entry& entry = entries[object.slot_];
    entry.object = nullptr;
    if (++entry.generation == 0) entry.generation = 1;
    FreeSlots().push_back(object.slot_);
    --liveCount;
}

std::size_t ObjectTable::LiveCount() {
    return liveCount;
}

Object::Object() : instanceId_(nextInstanceId++) {
    ObjectTable::Acquire(*this);
}

Object::~Object() {
    ObjectTable::Kill(*this);
}

bool Object::Alive() const {
    return ObjectTable::Find(slot_, generation_) == this;
}

}  // namespace vantrel
