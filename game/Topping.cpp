/*
 * Runs a dispenser as a small state machine driven by _selected and _canMove: at or flying home,
 * flying out, or following the pointer. SetSelected picks the target and speeds, Update flies
 * there and then hands over to Move, and a press in Move starts the coroutine that drops pieces. A
 * tap goes through the controller, after a rewarded video if the dispenser is locked. OnDisable
 * puts everything back for the next level.
 */
#include "game/Topping.h"

#include <limits>

#include "ads/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "game/Sounds.h"
#include "game/ToppingsController.h"
#include "statistics/StatHandler.h"

using engine::Input;
using engine::Vector3;

Topping::Topping(const Topping& other)
    : Behaviour(other),
      toppingsController(other.toppingsController),
      toppings(other.toppings),
      maxCount(other.maxCount),
      spawnPoint(other.spawnPoint),
      deselectButton(other.deselectButton),
      isRewarded(other.isRewarded),
      adIcon(other.adIcon),
      placementId(other.placementId),
      statGroup(other.statGroup),
      transactionTime(other.transactionTime),
      enabledPosition(other.enabledPosition),
      enabledRotation(other.enabledRotation) {}

void Topping::Awake() {
    _startPosition = transform().position();
    _startRotation = transform().eulerAngles();
    // Angles are tracked here rather than read back from the transform, where the same turn may
    // come back as different Euler numbers.
    _rotation = _startRotation;
    _camera = engine::Camera::main();
}

// A distance of 3 over 0.5 seconds gives 6 units a second.
float Topping::Speed(float distance) const {
    // Without a flight time the dispenser jumps.
    return transactionTime > 0.0f ? distance / transactionTime
                                  : std::numeric_limits<float>::infinity();
}

void Topping::SetSelected(bool value) {
    const Vector3 position = value ? enabledPosition : _startPosition;
    const Vector3 angles = value ? enabledRotation : _startRotation;
    _moveSpeed = Speed(Vector3::Distance(transform().position(), position));
    // Angles count as a plain vector with no wrap at 360: from 350 to 10 the turn is 340 degrees.
    // Move and turn share one duration, so they end together.
    _rotateSpeed = Speed(Vector3::Distance(_rotation, angles));
    _selected = value;
    if (engine::GameObject* button = deselectButton.Get())
        button->SetActive(value);
    // A dispenser sent home drops nothing more, even while the pointer stays down.
    if (!value)
        StopAllCoroutines();
}

void Topping::Update() {
    if (_selected && _canMove) {
        Move();
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform& self = transform();
    const Vector3 position = _selected ? enabledPosition : _startPosition;
    const Vector3 angles = _selected ? enabledRotation : _startRotation;
    // Cleared here and not in SetSelected, so a working dispenser deselected and selected again
    // before the next Update keeps dragging without a new flight.
    if (!_selected)
        _canMove = false;
    self.SetPosition(Vector3::MoveTowards(self.position(), position, _moveSpeed * dt));
    _rotation = Vector3::MoveTowards(_rotation, angles, _rotateSpeed * dt);
    self.SetEulerAngles(_rotation);
    // Only the position is checked, as the turn is timed to finish with it.
    if (_selected && Vector3::Approximately(self.position(), enabledPosition))
        _canMove = true;
}

void Topping::Move() {
    engine::Transform& self = transform();
    if (Input::GetMouseButtonDown(0)) {
        // Keeps the grip point, so the dispenser doesn't jump to the pointer. With the dispenser
        // at x 2 and the pointer at 1.5 the offset is 0.5, and a pointer moved to 3 puts it at
        // 3.5. Height is left out because dragging never changes it.
        Vector3 offset = self.position() - GetWorldPosition();
        offset.y = 0.0f;
        _moveOffset = offset;
        StartCoroutine(GenerateTopping());
    }
    if (Input::GetMouseButton(0)) {
        const Vector3 pointer = GetWorldPosition();
        self.SetPosition(Vector3{pointer.x, self.position().y, pointer.z} + _moveOffset);
    }
    if (Input::GetMouseButtonUp(0))
        StopAllCoroutines();
}

Vector3 Topping::GetWorldPosition() const {
    // The camera may come into the scene after the dispenser.
    const engine::Camera* found = _camera ? _camera.Get() : engine::Camera::main();
    // Returning its own position makes the offset of a press zero, so the dispenser stays where it
    // is.
    if (!found)
        return transform().position();
    const engine::Camera& camera = *found;
    // Distance along the view direction, not straight to the camera: a camera at z -10 looking
    // along +z sees a dispenser at z 0 at depth 10, however far aside it is.
    const float depth =
        Vector3::Dot(transform().position() - camera.transform().position(), camera.forward());
    const Vector3 pointer = Input::mousePosition();
    return camera.ScreenToWorldPoint({pointer.x, pointer.y, pointer.z + depth});
}

engine::Routine Topping::GenerateTopping() {
    // The count outlives the coroutine, so maxCount spans all presses. With maxCount 3, a press
    // held for 0.3 seconds drops two pieces, and the next press drops the last one.
    while (_generatedCount < maxCount) {
        ++_generatedCount;
        ToppingsController* controller = toppingsController.Get();
        if (const engine::GameObject* piece = toppings.Get()) {
            engine::GameObject& copy =
                engine::Instantiate(*piece, controller ? &controller->transform() : nullptr);
            const engine::Transform* spawn = spawnPoint.Get();
            copy.transform().SetPosition(spawn ? spawn->position() : transform().position());
            copy.transform().SetRotation(engine::Quaternion::Identity());
            _toppings.emplace_back(copy);
        }
        Sounds::Play(Sound::ToppingDrop);
        if (controller)
            controller->OnToppingSpawn();
        co_await engine::WaitForSeconds{SpawnInterval};
    }
}

void Topping::OnColliderPress(const engine::RaycastHit&) {
    ToppingsController* controller = toppingsController.Get();
    if (!controller)
        return;
    // Dispensers that aren't rewarded skip the lock, though _isLocked is true for them too.
    if (!isRewarded || !_isLocked) {
        controller->OnToppingClick(*this);
        return;
    }
    // Nothing stays selected while the video is asked for, so no dispenser goes on dropping pieces
    // behind it.
    controller->DeselectAll();
    StatHandler::AdRequested(statGroup);
    AdsModule::AdsManager* ads = AdsModule::AdsManager::Instance().Get();
    if (!ads) {
        engine::Log::Error("No instance for AdsManager");
        return;
    }
    // The answer may come after this dispenser is gone.
    engine::Ref<Topping> self(*this);
    ads->ShowReward(placementId, [self](AdsModule::AdStatus status) {
        if (Topping* topping = self.Get())
            topping->OnRewardResult(status);
    });
}

void Topping::OnRewardResult(AdsModule::AdStatus status) {
    // Any other answer leaves the lock and the badge, and another tap asks again.
    if (status != AdsModule::AdStatus::Ok)
        return;
    StatHandler::AdShown(statGroup);
    _isLocked = false;
    if (engine::GameObject* badge = adIcon.Get())
        badge->SetActive(false);
    // The tap that asked for the video is completed here, without a second one.
    if (ToppingsController* controller = toppingsController.Get())
        controller->OnToppingClick(*this);
}

void Topping::OnDisable() {
    _generatedCount = 0;
    for (const engine::Ref<engine::GameObject>& piece : _toppings)
        if (engine::GameObject* dropped = piece.Get())
            engine::Destroy(*dropped);
    _toppings.clear();
    engine::Transform& self = transform();
    self.SetPosition(_startPosition);
    self.SetEulerAngles(_startRotation);
    _rotation = _startRotation;
    // Home again, so the next selection flies out before it drags.
    _canMove = false;
    // Runs after the pose is restored, so there is no distance left to fly; it also hides the
    // button and stops the dropping coroutine.
    SetSelected(false);
    _isLocked = true;
    if (engine::GameObject* badge = adIcon.Get())
        badge->SetActive(true);
    // An answer arriving now would unlock and select a dispenser that has already been reset.
    if (AdsModule::AdsManager* ads = AdsModule::AdsManager::Instance().Get())
        ads->CancelReward(placementId);
}
