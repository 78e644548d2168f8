#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: an empty Ref points there
    std::vector<uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}
}  // namespace

namespace detail {

void ObjectSlots::Acquire(Object* object, uint32_t& slot, uint32_t& generation) {
    SlotTable& table = Table();
    if (table.free.empty()) {
        slot = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back(Slot{object, 1});
    } else {
        slot = table.free.back();
        table.free.pop_back();
        table.slots[slot].object = object;
    }
    generation = table.slots[slot].generation;
}

void ObjectSlots::Release(uint32_t slot) {
    Slot& entry = Table().slots[slot];
    entry.object = nullptr;
    // The bumped generation is what makes every old Ref to this slot read as empty, so the slot
    // can be reused at once.
    ++entry.generation;
    Table().free.push_back(slot);
}

Object* ObjectSlots::Lookup(uint32_t slot, uint32_t generation) {
    const Slot& entry = Table().slots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

}  // namespace detail

Object::Object() {
    detail::ObjectSlots::Acquire(this, slot_, generation_);
}

Object::Object(const Object&) {
    detail::ObjectSlots::Acquire(this, slot_, generation_);
}

Object::~Object() {
    ForgetIdentity();
}

void Object::ForgetIdentity() {
    // Slot 0 is never handed out, so it marks an object already forgotten.
    if (slot_ != 0)
        detail::ObjectSlots::Release(slot_);
    slot_ = 0;
}

}  // namespace engine
