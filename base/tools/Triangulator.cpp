#include "base/tools/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/math/Mathf.h"

namespace BaseModule::Tools {

using engine::Vector2;

namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

bool Finite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

// The uncut points by cell of a square grid over their bounds, about one point per cell. A
// point whose coordinates are not finite sits in no cell and is looked at by every query.
class Triangulator::PointGrid {
public:
    explicit PointGrid(const std::vector<Vector2>& points) : points_(points) {
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (Vector2 p : points)
            if (Finite(p)) {
                minX = std::min<double>(minX, p.x), maxX = std::max<double>(maxX, p.x);
                minY = std::min<double>(minY, p.y), maxY = std::max<double>(maxY, p.y);
            }
        side_ = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(points.size()))));
        // Doubles: the span of two floats always fits, and the mapping stays monotonic, so
        // a point within a box lands in a cell within the box's cells.
        originX_ = minX, originY_ = minY;
        scaleX_ = maxX > minX ? side_ / (maxX - minX) : 0.0;
        scaleY_ = maxY > minY ? side_ / (maxY - minY) : 0.0;
        cells_.resize(static_cast<size_t>(side_) * static_cast<size_t>(side_));
        slot_.resize(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            std::vector<int>& list = Finite(points[i]) ? Cell(points[i]) : loose_;
            slot_[i] = list.size();
            list.push_back(static_cast<int>(i));
        }
    }

    void Remove(int index) {
        const Vector2 p = points_[static_cast<size_t>(index)];
        std::vector<int>& list = Finite(p) ? Cell(p) : loose_;
        const size_t at = slot_[static_cast<size_t>(index)];
        list[at] = list.back();
        slot_[static_cast<size_t>(list[at])] = at;
        list.pop_back();
    }

    // Whether `test` holds for any uncut point whose cell meets the box lo..hi.
    template <class Test>
    bool AnyWithin(Vector2 lo, Vector2 hi, Test test) const {
        for (int index : loose_)
            if (test(index))
                return true;
        const int x0 = Column(lo.x), x1 = Column(hi.x), y0 = Row(lo.y), y1 = Row(hi.y);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int index : cells_[static_cast<size_t>(y * side_ + x)])
                    if (test(index))
                        return true;
        return false;
    }

private:
    static int Clamp(double cell, int side) {
        return cell > 0 ? static_cast<int>(std::min<double>(cell, side - 1)) : 0;
    }
    int Column(float x) const { return Clamp((x - originX_) * scaleX_, side_); }
    int Row(float y) const { return Clamp((y - originY_) * scaleY_, side_); }
    std::vector<int>& Cell(Vector2 p) {
        return cells_[static_cast<size_t>(Row(p.y) * side_ + Column(p.x))];
    }

    const std::vector<Vector2>& points_;
    int side_ = 1;
    double originX_ = 0, originY_ = 0, scaleX_ = 0, scaleY_ = 0;
    std::vector<std::vector<int>> cells_;
    std::vector<int> loose_;
    // Where each point stands in its list.
    std::vector<size_t> slot_;
};

Triangulator::Triangulator(std::vector<Vector2> points) : m_points(std::move(points)) {}

std::vector<int32_t> Triangulator::Triangulate() const {
    std::vector<int32_t> result;
    const int n = static_cast<int>(m_points.size());
    if (n < 3)
        return result;

    // The working order always runs counter-clockwise; it is kept as a ring of points, each
    // linked to the next and the previous, so cutting an ear costs the same anywhere.
    const bool counterClockwise = Area() > 0;
    std::vector<int> next(static_cast<size_t>(n)), previous(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int after = counterClockwise ? (i + 1) % n : (i + n - 1) % n;
        next[static_cast<size_t>(i)] = after;
        previous[static_cast<size_t>(after)] = i;
    }
    PointGrid uncut(m_points);

    int left = n;
    int budget = 2 * left;
    // The first corner tried is at the first point of the working order, after its last.
    int a = counterClockwise ? n - 1 : 0;
    while (left > 2) {
        if (budget <= 0)
            return result;  // cut short, left in cutting order
        --budget;
        const int b = next[static_cast<size_t>(a)];
        const int c = next[static_cast<size_t>(b)];
        if (!Snip(a, b, c, uncut)) {
            a = b;
            continue;
        }
        for (int point : {a, b, c})
            result.push_back(point);
        next[static_cast<size_t>(a)] = c;
        previous[static_cast<size_t>(c)] = a;
        uncut.Remove(b);
        --left;
        budget = 2 * left;
        a = c;
    }
    std::reverse(result.begin(), result.end());
    return result;
}

float Triangulator::Area() const {
    float twice = 0.0f;
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        // Starts with the pair (last point, first point).
        const Vector2 p = m_points[(i + n - 1) % n];
        const Vector2 q = m_points[i];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice * 0.5f;
}

bool Triangulator::Snip(int a, int b, int c, const PointGrid& uncut) const {
    const Vector2 A = m_points[static_cast<size_t>(a)], B = m_points[static_cast<size_t>(b)],
                  C = m_points[static_cast<size_t>(c)];
    // At least the smallest positive float: collinear and reflex corners are rejected.
    if (!(Cross(B - A, C - A) >= engine::Mathf::Epsilon))
        return false;
    const auto inside = [&](int p) {
        return p != a && p != b && p != c &&
               InsideTriangle(A, B, C, m_points[static_cast<size_t>(p)]);
    };
    // An ear with a corner at infinity spans everything.
    const bool finite = Finite(A) && Finite(B) && Finite(C);
    const Vector2 lo = finite ? Vector2(std::min({A.x, B.x, C.x}), std::min({A.y, B.y, C.y}))
                              : Vector2(-INFINITY, -INFINITY);
    const Vector2 hi = finite ? Vector2(std::max({A.x, B.x, C.x}), std::max({A.y, B.y, C.y}))
                              : Vector2(INFINITY, INFINITY);
    return !uncut.AnyWithin(lo, hi, inside);
}

bool Triangulator::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    return Cross(C - B, P - B) >= 0.0f && Cross(A - C, P - C) >= 0.0f &&
           Cross(B - A, P - A) >= 0.0f;
}

}  // namespace BaseModule::Tools
