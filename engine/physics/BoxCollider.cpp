/*
 * Gives a box two forms: a double-precision one for bounds and ray casts, and a Bullet shape.
 * MakeWorldBox places the box afresh from the transform for each query, so those follow the
 * current pose. The setters check a value before storing it and then mark the shape changed;
 * BuildShape reads the stored size and centre, with the scale its caller passes.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/physics/AffineTransform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderCore.h"

namespace engine {

namespace {

// Bullet keeps its margin inside a box; a thin box gets a thin margin, and a flat one a
// sliver of thickness, so that it still collides.
constexpr float kDefaultMargin = 0.04f;
constexpr float kMinimumHalfExtent = 0.0005f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The box in the world: its centre, unit axes (the columns of `axes`) and half sizes.
struct WorldBox {
    Vec3d center;
    double axes[3][3];
    Vec3d half;
};

// The centre goes through the full parent chain, skew included, but the axes come from a pure
// rotation, so the result keeps right angles even under skewing parents.
WorldBox MakeWorldBox(const Transform& transform, Vector3 center, Vector3 size) {
    WorldBox box;
    box.center = AffineTransform::FromTransform(transform).ApplyPoint(Vec3d(center));
    const AffineTransform rotation =
        AffineTransform::FromTRS(Vec3d{}, transform.rotation(), Vec3d{1, 1, 1});
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            box.axes[row][column] = rotation.linear[row][column];
    const Vector3 scale = transform.lossyScale();
    // Half sizes must not be negative for the slab tests in CastRay, so a mirroring scale loses
    // its sign: size 2 with scale -3 gives 3.
    box.half = {std::fabs(static_cast<double>(size.x) * scale.x) * 0.5,
                std::fabs(static_cast<double>(size.y) * scale.y) * 0.5,
                std::fabs(static_cast<double>(size.z) * scale.z) * 0.5};
    return box;
}

}  // namespace

void BoxCollider::SetCenter(Vector3 center) {
    if (!Finite(center))
        throw std::invalid_argument("BoxCollider center must be finite");
    center_ = center;
    MarkShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    // NaN passes the "< 0" tests, so the finite check is needed as well. Zero is allowed and makes
    // a flat box.
    if (!Finite(size) || size.x < 0 || size.y < 0 || size.z < 0)
        throw std::invalid_argument("BoxCollider size must be finite and not negative");
    size_ = size;
    MarkShapeChanged();
}

Bounds BoxCollider::bounds() const {
    const WorldBox box = MakeWorldBox(transform(), center_, size_);
    Vec3d extent;
    double* out[3] = {&extent.x, &extent.y, &extent.z};
    // The reach along a world axis is the sum of each half size's absolute share in it. A box with
    // half sizes of 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
    for (int row = 0; row < 3; ++row)
        *out[row] = std::fabs(box.axes[row][0]) * box.half.x +
                    std::fabs(box.axes[row][1]) * box.half.y +
                    std::fabs(box.axes[row][2]) * box.half.z;
    return Bounds(box.center.ToFloat(), (extent * 2.0).ToFloat());
}

// Cuts the ray against the three pairs of faces and keeps the latest entry and the earliest exit.
// The results count multiples of ray.direction, so they are distances only when it has unit
// length. `hit` is written only on success.
bool BoxCollider::CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const WorldBox box = MakeWorldBox(transform(), center_, size_);
    // Into the box's frame: the transpose undoes the rotation.
    const Vec3d relative = Vec3d(ray.origin) - box.center;
    const Vec3d direction(ray.direction);
    double origin[3], step[3];
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3d column{box.axes[0][axis], box.axes[1][axis], box.axes[2][axis]};
        origin[axis] = Vec3d::Dot(column, relative);
        step[axis] = Vec3d::Dot(column, direction);
    }
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    int enterAxis = -1;
    double enterSign = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double half = box.half[axis];
        // A ray parallel to these faces would divide by zero. It misses when it runs outside them;
        // on a face it counts as inside.
        if (step[axis] == 0.0) {
            if (std::fabs(origin[axis]) > half)
                return false;
            continue;
        }
        // With half 1, origin -5 and step 1 the ray enters at 4 and leaves at 6. A negative step
        // yields the two in reverse, hence the swap.
        double near = (-half - origin[axis]) / step[axis];
        double far = (half - origin[axis]) / step[axis];
        if (near > far)
            std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            // The normal faces against the ray: moving up the axis, it enters through the lower
            // face.
            enterSign = step[axis] > 0.0 ? -1.0 : 1.0;
        }
        leave = std::min(leave, far);
        // Equal values pass, so a box of zero thickness can still be hit.
        if (enter > leave)
            return false;
    }
    // A ray that starts inside the box does not hit it.
    if (enterAxis < 0 || enter < 0.0 || enter > maxDistance)
        return false;
    // enterAxis is a valid index from here on; a zero direction leaves it at -1 and has returned
    // above.
    hit.distance = static_cast<float>(enter);
    hit.point = (Vec3d(ray.origin) + direction * enter).ToFloat();
    hit.normal =
        (Vec3d{box.axes[0][enterAxis], box.axes[1][enterAxis], box.axes[2][enterAxis]} * enterSign)
            .ToFloat();
    return true;
}

void BoxCollider::BuildShape(ColliderCore& core, Vector3 scale) const {
    const Vector3 scaled = Vector3::Scale(size_, scale);
    // A size of 0 becomes 0.001 thick here, while bounds and CastRay keep it at 0.
    const btVector3 half(std::max(std::fabs(scaled.x) * 0.5f, kMinimumHalfExtent),
                         std::max(std::fabs(scaled.y) * 0.5f, kMinimumHalfExtent),
                         std::max(std::fabs(scaled.z) * 0.5f, kMinimumHalfExtent));
    auto shape = std::make_unique<btBoxShape>(half);
    // A smallest half extent of 0.05 gives a margin of 0.025; from 0.08 upwards the default
    // applies.
    shape->setMargin(std::min(kDefaultMargin, 0.5f * half[half.minAxis()]));
    core.shape = std::move(shape);
    core.offset =
        btTransform(btQuaternion::getIdentity(), bullet::ToBt(Vector3::Scale(center_, scale)));
}

}  // namespace engine
