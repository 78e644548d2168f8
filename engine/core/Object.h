#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Base of everything that lives in a scene or a template: game objects and components. Each
// object owns a slot in a generational table, which is what lets Ref<T> read as empty once the
// object is gone.
class Object {
public:
    virtual ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Unique for the lifetime of the process.
    uint64_t InstanceId() const { return (uint64_t{generation_} << 32) | slot_; }

    Object& operator=(const Object&) = delete;

protected:
    explicit Object(std::string name = {});
    // A copy is a new object with the same name.
    Object(const Object& other);

private:
    friend class RefBase;
    friend class CloneScope;

    std::string name_;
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
