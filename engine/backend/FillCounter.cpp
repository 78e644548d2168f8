/*
 * Estimates on the CPU how many pixels a frame's triangles shade. Flat triangles are clipped to
 * the screen and scissor and add their area; 3D ones are projected, passed through the same count,
 * and scaled by the share that passes a coarse depth grid. Begin resets the totals and the grid.
 * Occlude and depth-writing triangles change the grid for what comes after them, so calls must
 * follow the order of drawing.
 */
#include "engine/backend/FillCounter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::backend {

namespace {

// A triangle clipped by at most six planes keeps at most nine corners.
constexpr size_t kMaxCorners = 9;

// Only the first `count` corners mean anything. The same clipping serves screen points and
// four-component clip-space points.
template <class Point>
struct Polygon {
    std::array<Point, kMaxCorners> corners;
    size_t count = 0;
};

// Sutherland-Hodgman: the part of `in` where `distance` is not negative.
template <class Point, class Distance>
Polygon<Point> ClipBy(const Polygon<Point>& in, Distance distance) {
    Polygon<Point> out;
    for (size_t i = 0; i < in.count; ++i) {
        const Point& p = in.corners[i];
        const Point& q = in.corners[(i + 1) % in.count];
        const float dp = distance(p), dq = distance(q);
        if (dp >= 0)
            out.corners[out.count++] = p;
        // The edge crosses the plane, so a new corner goes at the crossing: distances 3 and -1 put
        // it 3 / (3 + 1) = 0.75 of the way from p to q. The signs differ, so the divisor is not
        // zero.
        if ((dp < 0) != (dq < 0))
            out.corners[out.count++] = p + (q - p) * (dp / (dp - dq));
    }
    return out;
}

// The shoelace formula; the absolute value makes the winding irrelevant, and an empty polygon
// gives 0.
double Area(const Polygon<Vector2>& polygon) {
    double twice = 0;
    for (size_t i = 0; i < polygon.count; ++i) {
        const Vector2 p = polygon.corners[i];
        const Vector2 q = polygon.corners[(i + 1) % polygon.count];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::abs(twice) * 0.5;
}

}  // namespace

void FillCounter::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    pixels_ = 0;
    draws_ = 0;
    // Rounded up, so a partial cell at the edge still gets a place. With counting off there are no
    // columns, which Occlude and Passing take as having no grid.
    columns_ = counting_ ? (std::max(width, 0) + kCell - 1) / kCell : 0;
    const int rows = (std::max(height, 0) + kCell - 1) / kCell;
    // Cleared to the far plane, as the frame's depth buffer is.
    depth_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows), 1.0f);
}

// Sets the cells whose centres lie in the box to the nearest depth, so triangles tested later fail
// there unless they lie at the near plane.
void FillCounter::Occlude(const Rect& box) {
    if (columns_ == 0)
        return;
    const int rows = static_cast<int>(depth_.size()) / columns_;
    // Cell centres sit at half cells: a box from 1.2 to 3.7 cells takes ceil(0.7) = 1 to
    // floor(3.2) = 3, whose centres are 1.5, 2.5 and 3.5.
    const int x0 = std::max(0, static_cast<int>(std::ceil(box.xMin() / kCell - 0.5f)));
    const int x1 = std::min(columns_ - 1, static_cast<int>(std::floor(box.xMax() / kCell - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(box.yMin() / kCell - 0.5f)));
    const int y1 = std::min(rows - 1, static_cast<int>(std::floor(box.yMax() / kCell - 0.5f)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            depth_[static_cast<size_t>(y) * static_cast<size_t>(columns_) +
                   static_cast<size_t>(x)] = 0;
}

// The share, 0 to 1, of the triangle's cells that pass the depth test, with x and y in pixels and
// z from 0 near to 1 far. With `write`, passing cells keep the new depth.
double FillCounter::Passing(Vector3 a, Vector3 b, Vector3 c, bool write) {
    // Twice the signed area. Dividing by it makes the weights positive inside for either winding;
    // a triangle with none is left unscaled.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0 || columns_ == 0)
        return 1;
    const int rows = static_cast<int>(depth_.size()) / columns_;
    // The cells whose centres lie from `lo` to `hi`.
    const auto first = [](float lo) { return static_cast<int>(std::ceil(lo / kCell - 0.5f)); };
    const auto last = [](float hi) { return static_cast<int>(std::floor(hi / kCell - 0.5f)); };
    const int x0 = std::max(0, first(std::min({a.x, b.x, c.x})));
    const int x1 = std::min(columns_ - 1, last(std::max({a.x, b.x, c.x})));
    const int y0 = std::max(0, first(std::min({a.y, b.y, c.y})));
    const int y1 = std::min(rows - 1, last(std::max({a.y, b.y, c.y})));
    int covered = 0, passed = 0;
    // A product in place of a quotient a cell: the room's large triangles span thousands.
    const float perArea = 1 / area;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = (static_cast<float>(x) + 0.5f) * kCell;
            const float py = (static_cast<float>(y) + 0.5f) * kCell;
            // The weights of b and c at the cell's centre.
            const float u = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) * perArea;
            const float v = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) * perArea;
            if (u < 0 || v < 0 || u + v > 1)
                continue;
            ++covered;
            // Depth after the perspective divide is linear across the screen, so plain weights are
            // exact here.
            const float z = a.z + (b.z - a.z) * u + (c.z - a.z) * v;
            float& kept = depth_[static_cast<size_t>(y) * static_cast<size_t>(columns_) +
                                 static_cast<size_t>(x)];
            // Equal depth passes, so a surface drawn again at the depth it wrote still counts.
            if (z <= kept) {
                ++passed;
                if (write)
                    kept = z;
            }
        }
    // A small triangle may miss every cell centre; it then counts in full.
    return covered == 0 ? 1.0 : static_cast<double>(passed) / covered;
}

void FillCounter::Add(Vector2 a, Vector2 b, Vector2 c, const std::optional<Rect>& scissor) {
    if (!counting_)
        return;
    Rect box(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    if (scissor) {
        const float x0 = std::max(box.xMin(), scissor->xMin());
        const float y0 = std::max(box.yMin(), scissor->yMin());
        const float x1 = std::min(box.xMax(), scissor->xMax());
        const float y1 = std::min(box.yMax(), scissor->yMax());
        // A scissor that is empty or off the screen lets nothing through.
        if (x1 <= x0 || y1 <= y0)
            return;
        box = Rect::MinMaxRect(x0, y0, x1, y1);
    }
    Polygon<Vector2> polygon;
    polygon.corners[0] = a;
    polygon.corners[1] = b;
    polygon.corners[2] = c;
    polygon.count = 3;
    // Most triangles lie on the screen whole, and clipping would keep them as they are.
    const auto within = [&](Vector2 p) {
        return p.x >= box.xMin() && p.x <= box.xMax() && p.y >= box.yMin() && p.y <= box.yMax();
    };
    if (within(a) && within(b) && within(c)) {
        pixels_ += Area(polygon);
        return;
    }
    // Each distance is positive inside its edge. On a 100 x 100 screen, the triangle (0,0),
    // (200,0), (0,100) loses the 2,500 pixels past x = 100 and counts 7,500 of its 10,000.
    polygon = ClipBy(polygon, [&](Vector2 p) { return p.x - box.xMin(); });
    polygon = ClipBy(polygon, [&](Vector2 p) { return box.xMax() - p.x; });
    polygon = ClipBy(polygon, [&](Vector2 p) { return p.y - box.yMin(); });
    polygon = ClipBy(polygon, [&](Vector2 p) { return box.yMax() - p.y; });
    pixels_ += Area(polygon);
}

// Projects the triangle, clips it in depth, and hands the result to the flat Add, which cuts it to
// the screen's sides.
void FillCounter::Add(const Matrix4x4& modelViewProjection, Vector3 a, Vector3 b, Vector3 c,
                      Depth depth) {
    if (!counting_)
        return;
    Polygon<Vector4> clip;
    for (Vector3 corner : {a, b, c})
        clip.corners[clip.count++] = modelViewProjection * Vector4(corner.x, corner.y, corner.z, 1);
    // Between the near and far planes: behind the near one there is nothing to divide by.
    const auto nearPlane = [](const Vector4& p) { return p.z + p.w; };
    const auto farPlane = [](const Vector4& p) { return p.w - p.z; };
    if (!std::all_of(clip.corners.begin(), clip.corners.begin() + 3,
                     [&](const Vector4& p) { return nearPlane(p) >= 0 && farPlane(p) >= 0; })) {
        clip = ClipBy(clip, nearPlane);
        clip = ClipBy(clip, farPlane);
    }
    // Nothing is left between the planes.
    if (clip.count < 3)
        return;
    const auto toScreen = [&](const Vector4& p) {
        // Takes -1..1 to pixels and to depth 0..1: x / w = 0.5 on a screen 720 wide lands at 540.
        return Vector3((p.x / p.w * 0.5f + 0.5f) * static_cast<float>(width_),
                       (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(height_),
                       p.z / p.w * 0.5f + 0.5f);
    };
    const bool tested = depth == Depth::kEarlyTest || depth == Depth::kEarlyWrite;
    // A fan: the clipped polygon is convex.
    const Vector3 first = toScreen(clip.corners[0]);
    for (size_t i = 1; i + 1 < clip.count; ++i) {
        const Vector3 second = toScreen(clip.corners[i]);
        const Vector3 third = toScreen(clip.corners[i + 1]);
        // The flat Add only grows the total, so the difference is this triangle's area on the
        // screen: 400 pixels with a quarter of the cells passing count as 100.
        const double before = pixels_;
        Add({first.x, first.y}, {second.x, second.y}, {third.x, third.y}, std::nullopt);
        if (tested)
            pixels_ = before + (pixels_ - before) *
                                   Passing(first, second, third, depth == Depth::kEarlyWrite);
    }
}

}  // namespace engine::backend
