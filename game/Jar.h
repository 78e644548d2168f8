#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "profile/JarType.h"
#include "profile/UserData.h"

// The batter jar of the pour phase. While the pointer is held it follows the pointer across
// the kitchen, tilts to its pour angle and then pours: each frame in which it moved, a ray
// straight down adds one batter drop to the pancake part beneath it. On release it stops at
// once and swings back upright 2.5 times faster than it tilted. While it pours, the batter's
// column runs from the spout straight down to what it lands on.
class Jar : public engine::Behaviour {
public:
    // How much faster the jar swings back than it tilts.
    static constexpr float MoveBackSpeedFactor = 2.5f;

    Jar() = default;
    Jar(const Jar&) = default;

    // Editor-set.
    std::shared_ptr<engine::Material> fillMaterial;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::Transform> fill;
    engine::Ref<engine::Transform> container;
    // Turned to (angle, 90, 0) in its parent, which decides the axis the jar tips about.
    engine::Ref<engine::Transform> jar;
    float speed = 1.0f;        // full tilts a second
    float rotateAngle = 0.0f;  // the pour angle in degrees
    engine::Vector3 movePosition;
    // A column one unit long hanging from the spout, stretched to the surface below, and the
    // puddle where it lands; both shown only while pouring.
    engine::Ref<engine::Transform> stream;
    engine::Ref<engine::Transform> splash;
    // How far the column falls when nothing is below the spout.
    float fallLength = 1.0f;

    // The batter colour of the stream, the jar's filling and the drops added from now on.
    void ChangeColor(engine::Color color);

    float Angle() const { return _angle; }
    bool CanAddDrops() const { return _canAddDrops; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void TiltStep();
    void MoveAndPourStep();
    void ApplyTilt(engine::Vector3 fillTarget, float fillStep);
    void StreamStep();
    // Tints the jar look's "Batter" window, which shows the filling through the glass.
    void TintBatter();
    // The point under the pointer in the plane through the jar parallel to the image plane.
    engine::Vector3 GetJarWorldPosition(const engine::Camera& camera) const;
    void Build(JarType type);
    void OnUserDataChanged(UserData::Type type);
    static bool IsPointerUnderUI();

    UserData& _userData = UserData::Instance();
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _moveOffset;
    engine::Vector3 _prevMovePosition;
    float _angle = 0.0f;
    bool _moveBack = false;
    engine::Vector3 _fillPosition;
    float _fillMoveSpeed = 0.0f;
    bool _canAddDrops = false;
    engine::Color _fillColor;
    engine::Subscription _subscription;
};
