#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object relative to its parent. The hierarchy itself
// (parent, children, their order) belongs to the game objects; these calls read it from there.
class Transform final : public Component {
public:
    Transform() = default;
    // A copy takes the local values; what it caches belongs to the original's place.
    Transform(const Transform& other)
        : Component(other),
          localPosition_(other.localPosition_),
          localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Moved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Moved();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Moved();
    }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, ignoring any skew from rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDegrees) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
    }

    Transform* parent() const;
    // Moves this object under `parent` (or to the scene's top level for nullptr); by default it
    // keeps its world position and rotation.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const;
    Transform& GetChild(int index) const;
    // The first direct child with this name, or nullptr.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;

    // For caches of world values kept elsewhere: the scene's count of moves so far (0 outside
    // a scene), and whether neither this transform nor an ancestor has moved or changed parent
    // since the count was `stamp` (never for a stamp of 0).
    uint64_t moveStamp() const;
    bool UnmovedSince(uint64_t stamp) const;

private:
    // World values are read many times between two moves (physics reads every collider's pose
    // and scale each step, each walking up the hierarchy), so a scene's transforms keep them
    // until anything in that scene moves or changes parent.
    template <class T>
    struct Cached {
        uint64_t at = 0;  // the scene's move count when `value` was computed; 0: never
        T value{};
    };
    template <class T, class Compute>
    T Remember(Cached<T>& cache, Compute compute) const;
    void Moved();

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::one();
    uint64_t movedAt_ = 0;  // the scene's move count at this transform's last move
    mutable Cached<Vector3> position_;
    mutable Cached<Quaternion> rotation_;
    mutable Cached<Vector3> lossyScale_;
};

}  // namespace engine
