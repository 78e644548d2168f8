/*
 * Each Update feeds the current touches, or the mouse when there are none, through Press, Move and
 * Release, which send events to handlers found by walking up from the object hit. pointers_ holds
 * one entry per pressed pointer: Press adds it, Move updates it and Release removes it. Handlers
 * may disable or destroy this component, so state is stored before events go out, events read a
 * local copy, and the processing loops check a Ref to this component before going on. A registry
 * shared by all instances decides which one runs in a world.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

namespace {

constexpr int kMouse = PointerEventData::kMousePointerId;

// Systems in the order they were enabled. The list spans all worlds, so readers must compare the
// world.
std::vector<Ref<EventSystem>>& Registry() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// True when at least one active, enabled component implements at least one of the listed handlers.
template <class... Handlers>
bool Handles(const GameObject& object) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (c.isActiveAndEnabled() && ((dynamic_cast<Handlers*>(&c) != nullptr) || ...))
            return true;
    }
    return false;
}

// The nearest object at or above `from` that handles one of the events.
template <class... Handlers>
Ref<GameObject> FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (Handles<Handlers...>(*o))
            return Ref<GameObject>(o);
    return {};
}

// Calls `method` on every active, enabled handler of the target; a handler may destroy or
// disable anything, the others included, so each is looked up again before its call.
template <class Handler>
void Send(const Ref<GameObject>& target, const PointerEventData& data,
          void (Handler::*method)(const PointerEventData&)) {
    GameObject* object = target.Get();
    if (!object)
        return;
    // Collecting first keeps the calls independent of components that a handler adds or removes;
    // one added meanwhile does not get this event.
    std::vector<Ref<Component>> receivers;
    for (size_t i = 0; i < object->componentCount(); ++i) {
        Component& c = object->component(i);
        if (c.isActiveAndEnabled() && dynamic_cast<Handler*>(&c))
            receivers.emplace_back(c);
    }
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        // An exception is logged here so that the remaining receivers still get the event.
        try {
            (dynamic_cast<Handler*>(c)->*method)(data);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

}  // namespace

EventSystem* EventSystem::current() {
    World* world = World::TryCurrent();
    if (!world)
        return nullptr;
    // The earliest enabled system of the world wins; once it is disabled or destroyed, the next
    // one in the list takes over.
    for (const Ref<EventSystem>& ref : Registry())
        if (EventSystem* s = ref.Get();
            s && s->isActiveAndEnabled() && s->gameObject().world() == world)
            return s;
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& registry = Registry();
    // Dead references must go first, because the loop below dereferences each entry.
    std::erase_if(registry, [](const Ref<EventSystem>& s) { return !s; });
    for (const Ref<EventSystem>& other : registry)
        if (other->isActiveAndEnabled() && other->gameObject().world() == gameObject().world())
            Log::Warning(Format("Only one event system runs in a world; the one on {0} stays idle",
                                gameObject().name()));
    registry.emplace_back(*this);
}

void EventSystem::OnDisable() {
    // Leaving the registry before the releases means that current() no longer returns this system
    // while handlers run.
    std::erase_if(Registry(), [this](const Ref<EventSystem>& s) { return !s || s.Get() == this; });
    // Release erases from pointers_, so the ids are copied before the loop.
    std::vector<int> ids;
    for (const auto& [id, data] : pointers_)
        ids.push_back(id);
    Ref<EventSystem> self(*this);
    for (int id : ids) {
        if (!self)
            return;
        Release(id, false);
    }
}

bool EventSystem::Running() const {
    return isActiveAndEnabled() && current() == this;
}

void EventSystem::Update() {
    if (!Running())
        return;
    if (Input::touchCount() > 0)
        ProcessTouches();
    else
        ProcessMouse();
}

void EventSystem::ProcessTouches() {
    Ref<EventSystem> self(*this);
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        if (!self || !isActiveAndEnabled())
            return;
        // A finger first seen in the middle of its touch stays ignored, for example one already
        // down when this system was enabled.
        const bool tracked = pointers_.contains(touch.fingerId);
        if (!tracked) {
            // Ended here means the finger went down and up within this frame.
            if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Ended)
                continue;
            Press(touch.fingerId, touch.position);
        } else {
            // An ended touch is moved to its last position first, so that Release tests the right
            // point.
            Move(touch.fingerId, touch.position);
        }
        if (!self || !isActiveAndEnabled())
            return;
        if (touch.phase == TouchPhase::Ended)
            Release(touch.fingerId, true);
        else if (touch.phase == TouchPhase::Canceled)
            Release(touch.fingerId, false);
    }
    if (!self || !isActiveAndEnabled())
        return;
    // Catches tracked fingers missing from this frame's list. Touches that ended or were cancelled
    // above have already left pointers_, and a mouse press in progress is left for ProcessMouse.
    std::vector<int> vanished;
    for (const auto& [id, data] : pointers_) {
        if (id == kMouse)
            continue;
        // A copy of the binding: clang 14 cannot capture a structured binding.
        const int finger = id;
        const bool listed = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == finger && t.phase != TouchPhase::Ended &&
                   t.phase != TouchPhase::Canceled;
        });
        if (!listed)
            vanished.push_back(id);
    }
    for (int id : vanished) {
        if (!self)
            return;
        Release(id, false);
    }
}

void EventSystem::ProcessMouse() {
    Ref<EventSystem> self(*this);
    // Fingers that left without a last report end here.
    std::vector<int> fingers;
    for (const auto& [id, data] : pointers_)
        if (id != kMouse)
            fingers.push_back(id);
    for (int id : fingers) {
        if (!self)
            return;
        Release(id, false);
    }
    if (!self || !isActiveAndEnabled())
        return;

    const Vector3 mouse = Input::mousePosition();
    const Vector2 position(mouse.x, mouse.y);
    if (!pointers_.contains(kMouse)) {
        if (!Input::GetMouseButtonDown(0))
            return;
        Press(kMouse, position);
    } else {
        Move(kMouse, position);
    }
    if (!self || !isActiveAndEnabled())
        return;
    // Testing the held state also ends a press whose button went up during a frame with touches,
    // and a press and release within one frame.
    if (!Input::GetMouseButton(0))
        Release(kMouse, true);
}

void EventSystem::Press(int pointerId, Vector2 position) {
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    data.pointerCurrentRaycast = PointerHit(position);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    data.rawPointerPress = hit;
    // The receivers of click, drag and press are looked up separately and may be different
    // ancestors of the hit. For a label inside a button inside a scroll area, the button can take
    // the click and the scroll area the drag.
    data.pointerClick = FindHandler<IPointerClickHandler>(hit);
    data.pointerDrag = FindHandler<IBeginDragHandler, IDragHandler, IEndDragHandler>(hit);
    const Ref<GameObject> down = FindHandler<IPointerDownHandler>(hit);
    // Without a press handler the click target stands in as the pressed element, so it can still
    // get the pointer-up.
    data.pointerPress = down ? down : data.pointerClick;
    data.eligibleForClick = true;
    // Stored before sending, so that OnDisable finds this pointer and releases it if a handler
    // disables the component.
    pointers_[pointerId] = data;
    Send<IPointerDownHandler>(down, data, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Move(int pointerId, Vector2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return;
    PointerEventData data = it->second;
    data.delta = position - data.position;
    data.position = position;
    if (data.delta == Vector2::zero())
        return;
    // Squared lengths avoid a root: at a threshold of 10, a move by (6, 8) gives 100 and starts a
    // drag, while (6, 7) gives 85 and does not. A negative threshold counts as 0.
    const float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
    const bool begins = data.pointerDrag && !data.dragging &&
                        (position - data.pressPosition).SqrMagnitude() >= threshold * threshold;
    Ref<GameObject> released;
    if (begins) {
        data.dragging = true;
        // Clearing pointerPress keeps Release from sending a second pointer-up to the element that
        // gets it here.
        if (data.pointerPress != data.pointerDrag) {
            released = data.pointerPress;
            data.pointerPress = {};
        }
        // An element that takes both drag and click keeps its click, which follows if the pointer
        // is released over it.
        if (data.pointerClick != data.pointerDrag) {
            data.pointerClick = {};
            data.eligibleForClick = false;
        }
    }
    it->second = data;
    // From here on only the copy is read: a handler may end this component.
    if (begins) {
        Send<IBeginDragHandler>(data.pointerDrag, data, &IBeginDragHandler::OnBeginDrag);
        Send<IPointerUpHandler>(released, data, &IPointerUpHandler::OnPointerUp);
    }
    // The move that starts a drag also sends the first OnDrag, after OnBeginDrag.
    if (data.dragging)
        Send<IDragHandler>(data.pointerDrag, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(int pointerId, bool click) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return;
    PointerEventData data = it->second;
    // Erased before any event, so a handler that disables this component cannot cause a second
    // release of the same pointer.
    pointers_.erase(it);
    data.delta = Vector2::zero();
    data.pointerCurrentRaycast = PointerHit(data.position);
    // Found before the pointer-up is sent, since its handlers may move or hide what lies under the
    // pointer.
    const Ref<GameObject> over =
        FindHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
    // From here on only the copy is read: a handler may end this component.
    Send<IPointerUpHandler>(data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
    // Checked after the pointer-up handlers have run, so a target they destroyed gets no click.
    // The end of a drag comes last.
    if (click && data.eligibleForClick && data.pointerClick && data.pointerClick == over)
        Send<IPointerClickHandler>(data.pointerClick, data, &IPointerClickHandler::OnPointerClick);
    if (data.dragging)
        Send<IEndDragHandler>(data.pointerDrag, data, &IEndDragHandler::OnEndDrag);
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(kMouse);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == kMouse) {
        const Vector3 mouse = Input::mousePosition();
        return Raycast({mouse.x, mouse.y}).IsValid();
    }
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == pointerId)
            return Raycast(touch.position).IsValid();
    return false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    World* world = gameObject().world();
    return world ? UIRaycaster::RaycastAll(*world, screenPoint) : std::vector<RaycastResult>{};
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) const {
    World* world = gameObject().world();
    return world ? UIRaycaster::Raycast(*world, screenPoint) : RaycastResult{};
}

RaycastResult EventSystem::PointerHit(Vector2 screenPoint) const {
    RaycastResult hit = Raycast(screenPoint);
    if (hit.IsValid() || !raycastPhysics)
        return hit;
    const Camera* camera = Camera::main();
    if (!camera)
        return hit;
    const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    // The ray reaches only as far as the camera's far plane.
    const auto physical = Physics::Raycast(ray, camera->farClipPlane(), physicsEventMask);
    if (!physical || !physical->collider)
        return hit;
    hit.gameObject = physical->collider->gameObject();
    hit.screenPosition = screenPoint;
    hit.worldPosition = physical->point;
    hit.distance = physical->distance;
    return hit;
}

std::optional<PointerEventData> EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return std::nullopt;
    // A copy, which stays readable after the release but does not follow later moves.
    return it->second;
}

}  // namespace engine
