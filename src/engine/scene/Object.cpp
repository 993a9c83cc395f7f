#include "engine/scene/Object.h"

namespace vantrel {
namespace {
int64_t nextInstanceId = 1;
std::vector<uint32_t> freeSlots;
std::size_t liveCount = 0;
}  // namespace

std::vector<ObjectTable::Entry>& ObjectTable::Entries() {
    static std::vector<Entry> entries(1);  // slot 0 is never used, so a zeroed Ref is empty
    return entries;
}

void ObjectTable::Acquire(Object& object) {
    auto& entries = Entries();
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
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
    freeSlots.push_back(object.slot_);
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
