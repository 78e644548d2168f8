#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdStatus.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/presses/IColliderPressHandler.h"
#include "engine/render/Camera.h"

class ToppingsController;

// One topping dispenser in the kitchen. A tap selects it (or, while it is video-locked, asks
// for a rewarded video first); it then flies to its working pose, and from there each press
// drags it over the plate while it drops pieces: one at once, then one every 0.2 s, up to
// maxCount a level. Deselected, it flies home and stops dropping. When its object is switched
// off at the end of a level it removes its pieces, goes home at once and locks again.
class Topping : public engine::Behaviour, public engine::IColliderPressHandler {
public:
    static constexpr double SpawnInterval = 0.2;

    Topping() = default;
    // The editor-set values only: a copy starts at home with no pieces of its own.
    Topping(const Topping& other);

    // Editor-set.
    engine::Ref<ToppingsController> toppingsController;
    engine::Ref<engine::GameObject> toppings;  // the piece template, physics included
    int32_t maxCount = 0;                      // pieces a level
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::GameObject> deselectButton;  // shown while selected
    bool isRewarded = false;
    engine::Ref<engine::GameObject> adIcon;  // may be empty
    int32_t placementId = 0;
    std::string statGroup;
    float transactionTime = 0.0f;     // seconds of a flight between home and work
    engine::Vector3 enabledPosition;  // the working pose, world space
    engine::Vector3 enabledRotation;  // Euler angles in degrees

    bool Selected() const { return _selected; }
    // Starts a flight to the working pose (true) or home (false) that takes transactionTime
    // from wherever the dispenser is. Deselecting also stops the pieces.
    void SetSelected(bool value);

    // The tap on the dispenser.
    void OnColliderPress(const engine::RaycastHit& hit) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Move();
    engine::Routine GenerateTopping();
    // The pointer's point on the plane through the dispenser that faces the camera.
    engine::Vector3 GetWorldPosition() const;
    void OnRewardResult(AdsModule::AdStatus status);
    float Speed(float distance) const;

    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _startPosition;
    engine::Vector3 _startRotation;
    engine::Vector3 _rotation;
    float _moveSpeed = 0.0f;    // units a second
    float _rotateSpeed = 0.0f;  // degrees a second
    bool _selected = false;
    bool _canMove = false;
    engine::Vector3 _moveOffset;
    int32_t _generatedCount = 0;
    std::vector<engine::Ref<engine::GameObject>> _toppings;
    bool _isLocked = true;
};
