#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;
class GameObject;

// The named operations animation events may call: each class registers the few it offers, and
// an event calls the operation on every component of the animated object that has it.
class AnimationEvents {
public:
    // Registering the same name for the same class again replaces the earlier operation.
    template <class T>
    static void Register(std::string name, void (T::*operation)()) {
        Add(std::move(name), typeid(T), [operation](Component& c) {
            auto* target = dynamic_cast<T*>(&c);
            if (target)
                (target->*operation)();
            return target != nullptr;
        });
    }

    // Calls `name` on the object's components; logs a warning when none offers it.
    static void Send(GameObject& object, std::string_view name);

private:
    static void Add(std::string name, std::type_index type, std::function<bool(Component&)> call);
};

}  // namespace engine
