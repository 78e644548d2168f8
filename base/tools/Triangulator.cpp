/*
 * Cuts corners off a ring of point indices until two are left. Triangulate orients the ring by the
 * sign of Area, then walks it and asks Snip, which relies on InsideTriangle, whether the current
 * corner can go. Both tests hold only for the counter-clockwise order set up at the start.
 */
#include "base/tools/Triangulator.h"

#include <algorithm>
#include <cstddef>

#include "engine/math/Mathf.h"

namespace BaseModule::Tools {

using engine::Vector2;

namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

Triangulator::Triangulator(std::vector<Vector2> points) : m_points(std::move(points)) {}

std::vector<int32_t> Triangulator::Triangulate() const {
    std::vector<int32_t> result;
    const int n = static_cast<int>(m_points.size());
    if (n < 3)
        return result;

    // The working order always runs counter-clockwise.
    std::vector<int> V(static_cast<size_t>(n));
    const bool counterClockwise = Area() > 0;
    for (int i = 0; i < n; ++i)
        V[static_cast<size_t>(i)] = counterClockwise ? i : n - 1 - i;

    int nv = n;
    // Two rounds of the ring without a cut end the loop; each cut renews the budget for the
    // smaller ring.
    int budget = 2 * nv;
    int v = nv - 1;
    while (nv > 2) {
        if (budget <= 0)
            return result;  // cut short, left in cutting order
        --budget;
        // Positions wrap at nv: with four points v starts at 3, so the first corner tried is u =
        // 3, v = 0, w = 1.
        const int u = v >= nv ? 0 : v;
        v = u + 1 >= nv ? 0 : u + 1;
        const int w = v + 1 >= nv ? 0 : v + 1;
        if (!Snip(u, v, w, nv, V))
            continue;
        for (int position : {u, v, w})
            result.push_back(V[static_cast<size_t>(position)]);
        V.erase(V.begin() + v);
        --nv;
        budget = 2 * nv;
    }
    // Reversing the flat list flips the winding too: 3, 0, 1, 1, 2, 3 becomes 3, 2, 1, 1, 0, 3.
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

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    auto at = [&](int position) {
        return m_points[static_cast<size_t>(V[static_cast<size_t>(position)])];
    };
    const Vector2 A = at(u), B = at(v), C = at(w);
    // At least the smallest positive float: collinear and reflex corners are rejected.
    if (!(Cross(B - A, C - A) >= engine::Mathf::Epsilon))
        return false;
    for (int p = 0; p < n; ++p) {
        // Corners are skipped by position, so a repeated point elsewhere in the ring still blocks
        // the ear.
        if (p != u && p != v && p != w && InsideTriangle(A, B, C, at(p)))
            return false;
    }
    return true;
}

bool Triangulator::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    return Cross(C - B, P - B) >= 0.0f && Cross(A - C, P - C) >= 0.0f &&
           Cross(B - A, P - A) >= 0.0f;
}

}  // namespace BaseModule::Tools
