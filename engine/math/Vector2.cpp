/*
 * Moves, clamps, compares and prints 2D vectors. Products and squares are formed in double, and
 * components are narrowed to float for the result.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <ostream>

namespace engine {

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    // In double so that far-apart points neither overflow nor step past the target.
    const double dx = static_cast<double>(target.x) - current.x;
    const double dy = static_cast<double>(target.y) - current.y;
    const double sqrDistance = dx * dx + dy * dy;
    const double maxDelta = maxDistanceDelta;
    // Equal points must leave here, or the division below would be by zero. The sign test is
    // needed because squaring hides it: a negative delta goes on and steps away from the target.
    if (sqrDistance == 0.0 || (maxDelta >= 0.0 && sqrDistance <= maxDelta * maxDelta)) {
        return target;
    }
    // From (0, 0) towards (3, 4) with a delta of 2, step is 2 / 5 = 0.4 and the result (1.2, 1.6).
    const double step = maxDelta / std::sqrt(sqrDistance);
    return {static_cast<float>(current.x + dx * step), static_cast<float>(current.y + dy * step)};
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    const double sqrLength =
        static_cast<double>(vector.x) * vector.x + static_cast<double>(vector.y) * vector.y;
    // Comparing squares saves a root and returns short vectors unrounded.
    if (sqrLength <= static_cast<double>(maxLength) * maxLength) {
        return vector;
    }
    return vector.Normalized() * maxLength;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    // atan2 of cross and dot stays accurate for nearly parallel vectors, where acos does not.
    const double cross = static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x;
    const double dot = static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y;
    if (cross == 0.0 && dot == 0.0) {
        return 0.0f;
    }
    // Dropping the sign of cross loses the turning direction: (1, 0) to (0, 2) and back both give
    // 90.
    return static_cast<float>(std::atan2(std::abs(cross), dot) * (180.0 / 3.14159265358979323846));
}

std::ostream& operator<<(std::ostream& out, Vector2 v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace engine
