/*
 * Keeps a process-wide table from operation name to one callback per registered class. Send tries
 * the name's callbacks on each enabled component, and a callback reports through its cast whether
 * the component was of its class.
 */
#include "engine/animation/AnimationEvents.h"

#include <map>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {
using Calls = std::map<std::type_index, std::function<bool(Component&)>>;

// Built on first use, so registering during static initialization works in any order.
std::map<std::string, Calls, std::less<>>& Table() {
    static std::map<std::string, Calls, std::less<>> table;
    return table;
}
}  // namespace

void AnimationEvents::Add(std::string name, std::type_index type,
                          std::function<bool(Component&)> call) {
    Table()[std::move(name)][type] = std::move(call);
}

void AnimationEvents::Send(GameObject& object, std::string_view name) {
    bool handled = false;
    auto found = Table().find(name);
    if (found != Table().end()) {
        // Noted before the first call, because an operation may add or destroy components; each is
        // checked again when its turn comes.
        std::vector<Ref<Component>> components;
        for (size_t i = 0; i < object.componentCount(); ++i)
            components.emplace_back(object.component(i));
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled())
                continue;
            // The call stands left of ||, so it runs even after another component has handled the
            // event.
            for (const auto& [type, call] : found->second)
                handled = call(*c) || handled;
        }
    }
    if (!handled)
        Log::Warning(Format("Animation event '{0}' has no receiver on '{1}'", name, object.name()));
}

}  // namespace engine
