#pragma once

#include <cstdint>

namespace engine {

// Base of everything that lives in a scene or a template: game objects and components. Each
// object owns a slot in a generational table, which is what lets Ref<T> read as empty once the
// object is gone.
class Object {
public:
    virtual ~Object();

    // Unique for the lifetime of the process.
    uint64_t InstanceId() const { return (uint64_t{generation_} << 32) | slot_; }

    Object& operator=(const Object&) = delete;

protected:
    Object();
    // A copy is a new object.
    Object(const Object& other);

private:
    friend class RefBase;
    friend class CloneScope;
    friend class World;

    // Makes every Ref to this object read as empty, ahead of its destructor.
    void ForgetIdentity();

    uint32_t slot_;
    uint32_t generation_;
};

namespace detail {
// The generational slot table behind Ref<T>.
struct ObjectSlots {
    static void Acquire(Object* object, uint32_t& slot, uint32_t& generation);
    static void Release(uint32_t slot);
    static Object* Lookup(uint32_t slot, uint32_t generation);
};
}  // namespace detail

}  // namespace engine
