/*
 * Cuts a polygon into triangles by clipping ears, then glues neighbouring triangles back together
 * while the result stays convex and within the corner limit. Decompose first thins out the points
 * and turns them counter-clockwise, which the sign tests in the later stages depend on. From then
 * on a piece is a ring of indices into that one point list, so two pieces share an edge exactly
 * when their indices match, and the list must not change until the pieces are turned back into
 * coordinates.
 */
#include "engine/physics2d/ConvexDecomposer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

struct Point {
    double x;
    double y;
};

using Ring = std::vector<size_t>;

// Twice the signed area of the triangle o, a, b: positive for a left turn at a, negative for a
// right turn. (0,0), (1,0), (0,1) gives 1.
double Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Whether the corner o -> a -> b bends by less than float noise, relative to its edges.
bool Straight(Point o, Point a, Point b) {
    // The cross product equals both edge lengths times the sine of the bend, so the limit is on
    // the sine whatever the polygon's size. With <=, an edge of zero length counts as straight
    // too.
    return std::abs(Cross(o, a, b)) <= 1e-7 * Distance(o, a) * Distance(a, b);
}

bool SamePoint(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}

// Points on the edges count as inside, so a vertex touching an ear blocks it.
bool InTriangle(Point p, Point a, Point b, Point c) {
    // Holds only for a counter-clockwise triangle; CutEar makes sure of that before asking.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

class EarClipper {
public:
    explicit EarClipper(const std::vector<Point>& points) : points_(points) {}

    // Each round removes a corner or ends the loop, so it terminates, with at most n - 2 triangles
    // for n points. Straight corners go first, so that no triangle without area is emitted.
    std::vector<Ring> Run() {
        Ring ring(points_.size());
        for (size_t i = 0; i < ring.size(); ++i)
            ring[i] = i;
        std::vector<Ring> triangles;
        while (ring.size() >= 3) {
            if (DropStraightCorner(ring))
                continue;
            if (ring.size() == 3) {
                triangles.push_back(ring);
                break;
            }
            if (!CutEar(ring, triangles))
                break;  // only a self-intersecting outline gets stuck
        }
        return triangles;
    }

private:
    Point At(const Ring& ring, size_t i) const { return points_[ring[i % ring.size()]]; }

    bool DropStraightCorner(Ring& ring) const {
        const size_t m = ring.size();
        for (size_t i = 0; i < m; ++i) {
            // Adding m - 1 rather than subtracting 1 keeps the unsigned index from wrapping at i =
            // 0.
            if (Straight(At(ring, i + m - 1), At(ring, i), At(ring, i + 1))) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    bool CutEar(Ring& ring, std::vector<Ring>& triangles) const {
        const size_t m = ring.size();
        for (size_t i = 0; i < m; ++i) {
            const Point a = At(ring, i + m - 1), b = At(ring, i), c = At(ring, i + 1);
            // A corner that turns right or not at all cannot be an ear.
            if (Cross(a, b, c) <= 0)
                continue;
            bool blocked = false;
            for (size_t k = 0; k < m && !blocked; ++k) {
                const Point p = points_[ring[k]];
                // Compared by coordinates, not by index, so a second vertex lying exactly on a
                // corner of the ear does not block it.
                if (SamePoint(p, a) || SamePoint(p, b) || SamePoint(p, c))
                    continue;
                blocked = InTriangle(p, a, b, c);
            }
            if (blocked)
                continue;
            // The triangle holds the new diagonal as next -> previous, while the remaining ring
            // runs it previous -> next. Join looks for this opposite direction.
            triangles.push_back({ring[(i + m - 1) % m], ring[i], ring[(i + 1) % m]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    }

    const std::vector<Point>& points_;
};

// Joins two counter-clockwise pieces along a shared edge, or returns an empty ring.
Ring Join(const Ring& p, const Ring& q) {
    // Two counter-clockwise neighbours run their common edge in opposite directions. {0,1,2} and
    // {0,2,3} match at a = 2, b = 0: the first gives 0, 1, 2, the second adds 3, and the result is
    // {0,1,2,3}.
    for (size_t i = 0; i < p.size(); ++i) {
        const size_t a = p[i], b = p[(i + 1) % p.size()];
        for (size_t j = 0; j < q.size(); ++j) {
            if (q[j] != b || q[(j + 1) % q.size()] != a)
                continue;
            // p from b round to a, then q's corners strictly between a and b.
            Ring joined;
            for (size_t k = 1; k <= p.size(); ++k)
                joined.push_back(p[(i + k) % p.size()]);
            for (size_t k = 2; k < q.size(); ++k)
                joined.push_back(q[(j + k) % q.size()]);
            return joined;
        }
    }
    return {};
}

// Without its straight corners when the ring is convex; empty when it is not.
Ring Convex(const Ring& ring, const std::vector<Point>& points) {
    Ring out;
    const size_t m = ring.size();
    for (size_t i = 0; i < m; ++i) {
        const Point a = points[ring[(i + m - 1) % m]], b = points[ring[i]],
                    c = points[ring[(i + 1) % m]];
        // Skipped corners do not count towards the corner limit, which lets more pieces merge.
        if (Straight(a, b, c))
            continue;
        if (Cross(a, b, c) < 0)
            return {};
        out.push_back(ring[i]);
    }
    return out;
}

// Greedily removes diagonals while the joined pieces stay convex and small enough.
void MergePieces(std::vector<Ring>& pieces, const std::vector<Point>& points, size_t maxCorners) {
    bool merged = true;
    while (merged) {
        // A merge shifts the indices behind j, so the search starts over. Every merge leaves one
        // piece fewer, which bounds the outer loop.
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                Ring joined = Join(pieces[i], pieces[j]);
                if (joined.empty())
                    continue;
                joined = Convex(joined, points);
                // The lower bound also catches the empty ring that stands for a joined piece that
                // is not convex.
                if (joined.size() < 3 || joined.size() > maxCorners)
                    continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
}

}  // namespace

double ConvexDecomposer::TwiceSignedArea(const std::vector<Vector2>& points) {
    // Shoelace sum, starting with the edge from the last point to the first. The unit square taken
    // counter-clockwise gives 2.
    double sum = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const Vector2 p = points[(i + n - 1) % n], q = points[i];
        sum += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return sum;
}

std::vector<std::vector<Vector2>> ConvexDecomposer::Decompose(const std::vector<Vector2>& outline,
                                                              int maxCorners, float minEdge) {
    std::vector<Point> points;
    for (const Vector2& v : outline) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            return {};
        const Point p{v.x, v.y};
        // Measured from the last point kept, not the last one read, so a run of tiny steps still
        // yields a point once it has moved minEdge away.
        if (points.empty() || Distance(points.back(), p) >= minEdge)
            points.push_back(p);
    }
    // The outline is closed, so the end is checked against the start as well; the first point is
    // the one that stays.
    while (points.size() > 1 && Distance(points.back(), points.front()) < minEdge)
        points.pop_back();
    if (points.size() < 3 || maxCorners < 3)
        return {};

    // This is twice the signed area, so its sign tells the winding. The threshold below compares
    // it with minEdge squared: at minEdge = 0.1, outlines of area 0.005 or less are given up.
    double area = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i)
        area += Cross({0, 0}, points[(i + n - 1) % n], points[i]);
    if (area < 0)
        std::reverse(points.begin(), points.end());
    if (std::abs(area) <= static_cast<double>(minEdge) * minEdge)
        return {};

    std::vector<Ring> pieces = EarClipper(points).Run();
    MergePieces(pieces, points, static_cast<size_t>(maxCorners));

    std::vector<std::vector<Vector2>> result;
    for (const Ring& piece : pieces) {
        std::vector<Vector2> corners;
        for (size_t index : piece)
            corners.push_back(
                {static_cast<float>(points[index].x), static_cast<float>(points[index].y)});
        result.push_back(std::move(corners));
    }
    return result;
}

}  // namespace engine
