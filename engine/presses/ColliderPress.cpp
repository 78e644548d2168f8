/*
 * Turns a press of mouse button 0 into calls on the handlers of the 3D object under the pointer. A
 * frame system registered at start-up runs the dispatch before each update of its world. The press
 * is dropped if the UI is hit first; otherwise a physics ray finds a collider, and the search
 * climbs from its object to the nearest one with active handlers.
 */
#include "engine/presses/ColliderPress.h"

#include <exception>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presses/IColliderPressHandler.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

namespace {

// Returns references, not plain pointers, so that the caller can tell when a component has been
// destroyed meanwhile.
std::vector<Ref<Component>> Handlers(const GameObject& object) {
    std::vector<Ref<Component>> found;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (c.isActiveAndEnabled() && dynamic_cast<IColliderPressHandler*>(&c))
            found.emplace_back(c);
    }
    return found;
}

class PressDispatch final : public IFrameSystem {
public:
    explicit PressDispatch(World& world) : world_(world) {}
    void BeforeUpdate() override { ColliderPress::Dispatch(world_); }

private:
    World& world_;
};

// The comma expression yields true, giving the registration a variable whose initialisation runs
// it.
[[maybe_unused]] const bool registered =
    (World::AddStandardSystem([](World& world) {
         return std::unique_ptr<IFrameSystem>(std::make_unique<PressDispatch>(world));
     }),
     true);

}  // namespace

IColliderPressHandler::~IColliderPressHandler() = default;

void ColliderPress::Dispatch(World& world) {
    if (!Input::GetMouseButtonDown(0))
        return;
    // Without a physics world there is no collider to press; do not make one.
    PhysicsWorld* physics = world.FindService<PhysicsWorld>();
    const Camera* camera = Camera::main();
    if (!physics || !camera)
        return;
    const Vector3 pointer = Input::mousePosition();
    if (UIRaycaster::Raycast(world, {pointer.x, pointer.y}).IsValid())
        return;
    const auto hit = physics->Raycast(camera->ScreenPointToRay(pointer), camera->farClipPlane(),
                                      Physics::kAllLayers, QueryTriggerInteraction::Collide);
    if (!hit || !hit->collider)
        return;

    // Stops at the first object with a usable handler, so its ancestors hear nothing. An object
    // whose handlers are all disabled is passed over in favour of its parent.
    std::vector<Ref<Component>> receivers;
    for (GameObject* o = &hit->collider->gameObject(); o && receivers.empty(); o = o->parent())
        receivers = Handlers(*o);
    // A handler may destroy or disable the others: each is looked up again before its call.
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        // Caught per handler, so one that throws does not keep the press from the rest.
        try {
            dynamic_cast<IColliderPressHandler*>(c)->OnColliderPress(*hit);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

}  // namespace engine
