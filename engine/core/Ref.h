#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// The untyped part of Ref<T>. Copies made while a template is being instantiated register with
// the active clone scope, so references inside the template can be pointed at the copy.
class RefBase {
public:
    bool IsEmpty() const { return Resolve() == nullptr; }

protected:
    RefBase() = default;
    explicit RefBase(const Object* object) { Assign(object); }
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other) = default;
    ~RefBase();

    void Assign(const Object* object) {
        if (object) {
            slot_ = object->slot_;
            generation_ = object->generation_;
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }
    Object* Resolve() const { return detail::ObjectSlots::Lookup(slot_, generation_); }
    bool SameTarget(const RefBase& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }

private:
    friend class CloneScope;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A weak handle to a scene object or component: reads as empty once the object is destroyed.
// Code that keeps an object it does not own holds one of these, never a raw pointer.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    Ref(T& object) : RefBase(&object) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : RefBase(other.Get()) {}

    T* Get() const { return static_cast<T*>(Resolve()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // The target when it is of type U, else empty.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

}  // namespace engine
