/*
 * Moves, clamps, compares and prints 3D vectors, forming squares and products in double before
 * narrowing to float.
 */
#include "engine/math/Vector3.h"

#include <cmath>
#include <ostream>

namespace engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    // In double so that far-apart points neither overflow nor step past the target.
    const double dx = static_cast<double>(target.x) - current.x;
    const double dy = static_cast<double>(target.y) - current.y;
    const double dz = static_cast<double>(target.z) - current.z;
    const double sqrDistance = dx * dx + dy * dy + dz * dz;
    const double maxDelta = maxDistanceDelta;
    // Handles coinciding points before the division by distance. Without the sign test, a negative
    // delta would pass for a reach of the same size.
    if (sqrDistance == 0.0 || (maxDelta >= 0.0 && sqrDistance <= maxDelta * maxDelta)) {
        return target;
    }
    // The fraction of the way to go: towards (2, 3, 6) from the origin, the distance is 7, so a
    // delta of 3.5 gives 0.5 and (1, 1.5, 3).
    const double step = maxDelta / std::sqrt(sqrDistance);
    return {static_cast<float>(current.x + dx * step), static_cast<float>(current.y + dy * step),
            static_cast<float>(current.z + dz * step)};
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    if (vector.SqrMagnitudeDouble() <= static_cast<double>(maxLength) * maxLength) {
        return vector;
    }
    // Normalized returns zero at lengths up to kEpsilon, so a vector that short but still over
    // maxLength becomes zero.
    return vector.Normalized() * maxLength;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // atan2 of |cross| and dot stays accurate for nearly parallel vectors, where acos does not.
    const double ax = from.x, ay = from.y, az = from.z;
    const double bx = to.x, by = to.y, bz = to.z;
    const double cx = ay * bz - az * by;
    const double cy = az * bx - ax * bz;
    const double cz = ax * by - ay * bx;
    // A length is never negative, so atan2 stays within 0 to 180 degrees and the order of the
    // arguments does not matter.
    const double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
    const double dot = ax * bx + ay * by + az * bz;
    if (cross == 0.0 && dot == 0.0) {
        return 0.0f;
    }
    return static_cast<float>(std::atan2(cross, dot) * (180.0 / 3.14159265358979323846));
}

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine
