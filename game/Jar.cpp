/*
 * Turns a held mouse button or finger into the jar's tilt, its path over the kitchen and the drops
 * it pours. The three steps of a frame run in a fixed order: the tilt step settles _canAddDrops,
 * the move step adds batter from the new position, and the stream step draws the column from that
 * same position. The jar's look is rebuilt when the stored jar type changes, and _fillColor is
 * kept so that a new look can be tinted again.
 */
#include "game/Jar.h"

#include "base/extensions/Extensions.h"
#include "base/tools/InputUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/ObjectFactory.h"
#include "game/PancakePart.h"
#include "game/Sounds.h"

using engine::Input;
using engine::Mathf;
using engine::TouchPhase;
using engine::Vector3;

namespace {

// A lifted finger is still listed in the frame it ends, so the phase has to be checked and not
// just the number of touches.
bool TouchHeld() {
    for (const engine::Touch& touch : Input::touches())
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            return true;
    return false;
}

bool PointerHeld() {
    return Input::GetMouseButton(0) || TouchHeld();
}

bool PointerWentDown() {
    if (Input::GetMouseButtonDown(0))
        return true;
    for (const engine::Touch& touch : Input::touches())
        if (touch.phase == TouchPhase::Began)
            return true;
    return false;
}

// Only the last pointer to lift ends the pour: a second finger lifting leaves it running.
bool PointerReleased() {
    if (PointerHeld())
        return false;
    if (Input::GetMouseButtonUp(0))
        return true;
    for (const engine::Touch& touch : Input::touches())
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            return true;
    return false;
}

// The mouse, unless only fingers are down without driving it.
engine::Vector2 PointerPosition() {
    if (!Input::GetMouseButton(0) && !Input::touches().empty())
        return Input::touches().front().position;
    return Input::mousePosition();
}

}  // namespace

void Jar::Awake() {
    _camera = engine::Camera::main();
    if (engine::Transform* surface = fill.Get())
        _fillPosition = surface->localPosition();
    // The whole way from rest to movePosition is covered in the time of one full tilt, so the
    // filling and the jar arrive together.
    _fillMoveSpeed = Vector3::Distance(_fillPosition, movePosition);
    Build(_userData.Jar());
    _subscription =
        _userData.onChanged.Subscribe([this](UserData::Type type) { OnUserDataChanged(type); });
}

void Jar::OnDisable() {
    // A pour cut off by deactivation ends as a release would; the release itself may come
    // while the jar is inactive and would never be seen.
    _canAddDrops = false;
    _moveBack = true;
    Sounds::StopLoop(Sound::Pour);
    if (engine::ParticleSystem* stream = particles.Get())
        stream->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

void Jar::OnDestroy() {
    _subscription.Reset();
}

void Jar::OnUserDataChanged(UserData::Type type) {
    if (type == UserData::Type::Jar)
        Build(_userData.Jar());
}

// The old look goes first, and the new one is tinted last because it knows nothing of _fillColor.
// Without a factory the container stays empty.
void Jar::Build(JarType type) {
    engine::Transform* parent = container.Get();
    if (!parent)
        return;
    BaseModule::Extensions::Extensions::Clear(*parent);
    if (ObjectFactory* factory = ObjectFactory::Instance())
        factory->CreateJar(type, *parent);
    TintBatter();
}

void Jar::TintBatter() {
    engine::Transform* parent = container.Get();
    if (!parent)
        return;
    for (engine::MeshRenderer* renderer :
         parent->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (renderer->gameObject().name() == "Batter")
            if (auto material = renderer->sharedMaterial())
                material->color = _fillColor;
}

void Jar::ChangeColor(engine::Color color) {
    if (engine::ParticleSystem* stream = particles.Get())
        stream->startColor = color;
    if (fillMaterial)
        fillMaterial->color = color;
    // Must be stored before TintBatter, which reads it; drops already added keep the colour they
    // were given.
    _fillColor = color;
    TintBatter();
}

void Jar::Update() {
    TiltStep();
    MoveAndPourStep();
    StreamStep();
}

// With a surface 0.7 below the jar's position, the one-unit column is scaled to 0.7 and the puddle
// sits 0.7 down. While not pouring, no ray is cast and both are hidden.
void Jar::StreamStep() {
    engine::Transform* column = stream.Get();
    engine::Transform* puddle = splash.Get();
    if (!column && !puddle)
        return;
    float length = fallLength;
    if (_canAddDrops)
        if (const auto hit = engine::Physics::Raycast(transform().position(), Vector3::down()))
            length = hit->distance;
    if (column) {
        column->gameObject().SetActive(_canAddDrops);
        column->SetLocalScale({1.0f, length, 1.0f});
    }
    if (puddle) {
        puddle->gameObject().SetActive(_canAddDrops);
        puddle->SetPosition(transform().position() + Vector3::down() * length);
    }
}

void Jar::TiltStep() {
    const float dt = engine::Time::deltaTime();
    if (PointerHeld() && !IsPointerUnderUI()) {
        _moveBack = false;
        // The exact comparison relies on MoveTowards ending on the target itself. It is tested
        // before the step, so pouring begins a frame after the angle is reached, and the branch
        // repeats for as long as the hold stays off the UI.
        if (_angle == rotateAngle) {
            _canAddDrops = true;
            Sounds::StartLoop(Sound::Pour);
            if (engine::ParticleSystem* stream = particles.Get())
                stream->Play();
        } else {
            _angle = Mathf::MoveTowards(_angle, rotateAngle, Mathf::Abs(rotateAngle) * speed * dt);
            ApplyTilt(movePosition, _fillMoveSpeed * speed * dt);
        }
    }
    if (PointerReleased()) {
        _canAddDrops = false;
        Sounds::StopLoop(Sound::Pour);
        _moveBack = true;
        if (engine::ParticleSystem* stream = particles.Get())
            stream->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    }
    if (_moveBack) {
        // With rotateAngle 90, speed 1 and a frame of 0.02 s, tilting turns 1.8 degrees a frame
        // and this turns 4.5.
        const float back = speed * MoveBackSpeedFactor * dt;
        _angle = Mathf::MoveTowards(_angle, 0.0f, Mathf::Abs(rotateAngle) * back);
        ApplyTilt(_fillPosition, _fillMoveSpeed * back);
    }
}

void Jar::ApplyTilt(Vector3 fillTarget, float fillStep) {
    if (engine::Transform* tilting = jar.Get())
        tilting->SetLocalEulerAngles({_angle, 90.0f, 0.0f});
    // Moves on from wherever the surface is now, so a press or release halfway reverses without a
    // jump.
    if (engine::Transform* surface = fill.Get())
        surface->SetLocalPosition(
            Vector3::MoveTowards(surface->localPosition(), fillTarget, fillStep));
}

void Jar::MoveAndPourStep() {
    if (!_camera)
        _camera = engine::Camera::main();
    const engine::Camera* camera = _camera.Get();
    if (!camera)
        return;
    engine::Transform& self = transform();
    if (PointerWentDown()) {
        // The offset keeps the jar from jumping to the pointer: grabbed at x 5 with the jar at x 2
        // it is -3, and a pointer at x 6 then puts the jar at 3. Its height must be zero, or the
        // sum below would raise or lower the jar every frame.
        Vector3 offset = self.position() - GetJarWorldPosition(*camera);
        offset.y = 0.0f;
        _moveOffset = offset;
    }
    if (!PointerHeld())
        return;

    const Vector3 pointer = GetJarWorldPosition(*camera);
    self.SetPosition(Vector3{pointer.x, self.position().y, pointer.z} + _moveOffset);
    const Vector3 position = self.position();
    // A jar held still adds no drops. The position is remembered only while pouring, so movement
    // during the tilt leaves it unchanged.
    if (Vector3::Approximately(position, _prevMovePosition) || !_canAddDrops)
        return;
    _prevMovePosition = position;

    const auto hit = engine::Physics::Raycast(position, Vector3::down());
    if (!hit)
        return;
    const engine::Collider* collider = hit->collider.Get();
    if (!collider)
        return;
    if (auto* part = collider->gameObject().GetComponent<Assets::Scripts::PancakePart>())
        part->AddDrop(hit->textureCoord, _fillColor);
}

Vector3 Jar::GetJarWorldPosition(const engine::Camera& camera) const {
    const Vector3 cameraPosition = camera.transform().position();
    // Depth is measured along the view direction, not as straight distance: for a camera at the
    // origin looking along z, a jar at (3, 0, 4) has depth 4, not 5.
    const float depth = Vector3::Dot(transform().position() - cameraPosition, camera.forward());
    const engine::Vector2 pointer = PointerPosition();
    return camera.ScreenToWorldPoint({pointer.x, pointer.y, depth});
}

bool Jar::IsPointerUnderUI() {
    return BaseModule::Tools::InputUtils::IsPointerUnderUI();
}
