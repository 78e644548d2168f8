#include "engine/math/Quaternion.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Working precision: float inputs, double arithmetic, one rounding at the end.
struct QuatD {
    double x, y, z, w;

    static QuatD From(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
    Quaternion ToFloat() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                static_cast<float>(w)};
    }
    double Norm() const { return std::sqrt(x * x + y * y + z * z + w * w); }
};

QuatD Multiply(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion NormalizedFloat(const QuatD& q) {
    const double n = q.Norm();
    if (n < 1e-12) {
        return Quaternion::Identity();
    }
    return QuatD{q.x / n, q.y / n, q.z / n, q.w / n}.ToFloat();
}

// Sine and cosine of an angle in degrees, reduced exactly first so that quarter turns give
// exact zeros and large angles keep their precision.
void SinCosDegrees(double degrees, double& s, double& c) {
    if (!std::isfinite(degrees)) {
        s = c = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) {
        r += 360.0;
    }
    const double quadrant = std::floor(r / 90.0 + 0.5);
    const double rest = (r - quadrant * 90.0) * kDegToRad;
    const double sr = std::sin(rest);
    const double cr = std::cos(rest);
    switch (static_cast<int>(quadrant) % 4) {
        case 0:
            s = sr;
            c = cr;
            break;
        case 1:
            s = cr;
            c = -sr;
            break;
        case 2:
            s = -sr;
            c = -cr;
            break;
        default:
            s = -cr;
            c = sr;
            break;
    }
}

// Wraps degrees into [0, 360) as a float, with no -0 and no 360 from rounding.
float WrapDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) {
        r += 360.0;
    }
    float f = static_cast<float>(r) + 0.0f;
    if (f >= 360.0f) {
        f = 0.0f;
    }
    return f;
}

struct Basis {
    double m[3][3];  // m[row][column]; the columns are the rotated x, y and z axes.
};

Basis ToBasis(const QuatD& q) {
    const double n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const double s = n > 0.0 ? 2.0 / n : 0.0;
    const double xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    const double xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    const double wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    return {{{1.0 - (yy + zz), xy - wz, xz + wy},
             {xy + wz, 1.0 - (xx + zz), yz - wx},
             {xz - wy, yz + wx, 1.0 - (xx + yy)}}};
}

QuatD FromBasis(const Basis& b) {
    const auto& m = b.m;
    const double trace = m[0][0] + m[1][1] + m[2][2];
    // Divide by the largest of the four candidates to stay clear of cancellation.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        return {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s,
                0.25 * s};
    }
    if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2.0;
        return {0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s,
                (m[2][1] - m[1][2]) / s};
    }
    if (m[1][1] > m[2][2]) {
        const double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2.0;
        return {(m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s,
                (m[0][2] - m[2][0]) / s};
    }
    const double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2.0;
    return {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s};
}

struct Vec3D {
    double x, y, z;

    static Vec3D From(Vector3 v) { return {v.x, v.y, v.z}; }
    double Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3D Scaled(double s) const { return {x * s, y * s, z * s}; }
};

Vec3D Cross(const Vec3D& a, const Vec3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const Vec3D& a, const Vec3D& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Shortest turn between two unit directions.
QuatD FromToUnit(const Vec3D& a, const Vec3D& b) {
    const double d = Dot(a, b);
    if (d < -1.0 + 1e-12) {
        // Opposite directions: half a turn about any axis perpendicular to a.
        Vec3D axis = Cross({1.0, 0.0, 0.0}, a);
        if (axis.Length() < 1e-6) {
            axis = Cross({0.0, 1.0, 0.0}, a);
        }
        axis = axis.Scaled(1.0 / axis.Length());
        return {axis.x, axis.y, axis.z, 0.0};
    }
    // Half-way quaternion: (a x b, 1 + a.b) has twice the wanted angle's half.
    const Vec3D c = Cross(a, b);
    QuatD q{c.x, c.y, c.z, 1.0 + d};
    const double n = q.Norm();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    double sx, cx, sy, cy, sz, cz;
    SinCosDegrees(0.5 * x, sx, cx);
    SinCosDegrees(0.5 * y, sy, cy);
    SinCosDegrees(0.5 * z, sz, cz);
    // Y(y) * X(x) * Z(z), multiplied out.
    return QuatD{cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                 cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz}
        .ToFloat();
}

Vector3 Quaternion::EulerAngles() const {
    const Basis basis = ToBasis(QuatD::From(*this));
    const auto& m = basis.m;
    // With R = Y * X * Z: m12 = -sin x, and (m10, m11) = cos x * (sin z, cos z).
    const double cosX = std::hypot(m[1][0], m[1][1]);
    const double ex = std::atan2(-m[1][2], cosX);
    // Near x = +-90 degrees z and y turn about the same axis; float noise would split the
    // turn between them at random, so give it all to y.
    const double ez = cosX > 1e-6 ? std::atan2(m[1][0], m[1][1]) : 0.0;
    // Undo Z, leaving Y * X, whose first column is (cos y, 0, -sin y). Taking y from what
    // remains absorbs any error in z, so the angles always rebuild this rotation.
    const double sz = std::sin(ez), cz = std::cos(ez);
    const double ey = std::atan2(-(m[2][0] * cz - m[2][1] * sz), m[0][0] * cz - m[0][1] * sz);
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vec3D a = Vec3D::From(axis);
    const double length = a.Length();
    if (length < Vector3::kEpsilon) {
        return Identity();
    }
    double s, c;
    SinCosDegrees(0.5 * degrees, s, c);
    const double k = s / length;
    return QuatD{a.x * k, a.y * k, a.z * k, c}.ToFloat();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vec3D f = Vec3D::From(forward);
    const double forwardLength = f.Length();
    if (forwardLength < Vector3::kEpsilon) {
        return Identity();
    }
    f = f.Scaled(1.0 / forwardLength);
    Vec3D r = Cross(Vec3D::From(upwards), f);
    const double rightLength = r.Length();
    if (rightLength < 1e-6) {
        return NormalizedFloat(FromToUnit({0.0, 0.0, 1.0}, f));
    }
    r = r.Scaled(1.0 / rightLength);
    const Vec3D u = Cross(f, r);
    const Basis basis{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
    return NormalizedFloat(FromBasis(basis));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vec3D a = Vec3D::From(from);
    const Vec3D b = Vec3D::From(to);
    const double la = a.Length();
    const double lb = b.Length();
    if (la < Vector3::kEpsilon || lb < Vector3::kEpsilon) {
        return Identity();
    }
    return NormalizedFloat(FromToUnit(a.Scaled(1.0 / la), b.Scaled(1.0 / lb)));
}

Quaternion Quaternion::Normalized() const {
    return NormalizedFloat(QuatD::From(*this));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const QuatD d = QuatD::From(q);
    const double n = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
    if (n == 0.0) {
        return Identity();
    }
    return QuatD{-d.x / n, -d.y / n, -d.z / n, d.w / n}.ToFloat();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The turn from a to b is conj(a) * b; atan2 keeps small angles accurate.
    const QuatD ad = QuatD::From(a);
    const QuatD d = Multiply({-ad.x, -ad.y, -ad.z, ad.w}, QuatD::From(b));
    const double vector = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return static_cast<float>(2.0 * std::atan2(vector, std::abs(d.w)) * kRadToDeg);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    QuatD qa = QuatD::From(a.Normalized());
    QuatD qb = QuatD::From(b.Normalized());
    if (qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    }
    const QuatD diff{qb.x - qa.x, qb.y - qa.y, qb.z - qa.z, qb.w - qa.w};
    const QuatD sum{qb.x + qa.x, qb.y + qa.y, qb.z + qa.z, qb.w + qa.w};
    // The angle between the two on the 4D sphere, accurate also when they are close.
    const double theta = 2.0 * std::atan2(diff.Norm(), sum.Norm());
    const double sinTheta = std::sin(theta);
    double wa = 1.0 - t;
    double wb = t;
    if (sinTheta > 1e-9) {
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return NormalizedFloat({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
                            qa.w * wa + qb.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const QuatD qa = QuatD::From(a);
    QuatD qb = QuatD::From(b);
    if (Dot(a, b) < 0.0f) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    }
    const double u = 1.0 - t;
    return NormalizedFloat(
        {qa.x * u + qb.x * t, qa.y * u + qb.y * t, qa.z * u + qb.z * t, qa.w * u + qb.w * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace engine
