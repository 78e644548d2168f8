/*
 * Builds the triangles of an image from its sprite, type and fill settings. PopulateMesh takes the
 * rectangle from drawingRect and then chooses between a nine-cell grid, a plain quad, a cut quad
 * and a radial fan. Partial fills are worked out in the unit square and mapped by Lerp onto both
 * the rectangle and the sprite's texture area, so picture and shape stay aligned. The setters
 * reject bad values early, while the origin's fit with the fill method is checked when the mesh is
 * built.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// Where a ray from `from` (inside or on the unit square) at `degrees` leaves the square.
Vector2 SquareExit(Vector2 from, double degrees) {
    // The ray leaves through whichever side it reaches first, so t is the smaller of the distances
    // to the sides it heads for. From (0.5, 0.5) at 0 degrees, t is 0.5 and the exit is (1, 0.5).
    const double dx = std::cos(degrees * kDegrees);
    const double dy = std::sin(degrees * kDegrees);
    // The cosine of 90 degrees comes out as a tiny number rather than 0; without this tolerance it
    // would be used as a divisor. Both components cannot be this small at once, so t always
    // becomes finite.
    constexpr double kParallel = 1e-9;
    double t = std::numeric_limits<double>::infinity();
    if (dx > kParallel)
        t = std::min(t, (1.0 - from.x) / dx);
    else if (dx < -kParallel)
        t = std::min(t, -static_cast<double>(from.x) / dx);
    if (dy > kParallel)
        t = std::min(t, (1.0 - from.y) / dy);
    else if (dy < -kParallel)
        t = std::min(t, -static_cast<double>(from.y) / dy);
    // Clamping removes rounding errors that would land just outside the square.
    return {Mathf::Clamp01(static_cast<float>(from.x + dx * t)),
            Mathf::Clamp01(static_cast<float>(from.y + dy * t))};
}

// The part of the unit square swept from `start` by `sweep` degrees (negative: clockwise)
// around `centre`, as a fan: the centre first, then the outline in sweep order.
std::vector<Vector2> RadialFan(Vector2 centre, double start, double sweep) {
    std::vector<Vector2> fan{centre, SquareExit(centre, start)};
    const double direction = sweep < 0 ? -1.0 : 1.0;
    const double extent = std::abs(sweep);
    constexpr double kSame = 1e-4;
    // Corners inside the sweep, keyed by how many degrees along it they lie.
    std::vector<std::pair<double, Vector2>> corners;
    for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        const Vector2 to = corner - centre;
        // A centre that sits on a corner has no direction to it.
        if (to.SqrMagnitude() < 1e-12f)
            continue;
        const double angle = std::atan2(to.y, to.x) / kDegrees;
        // Measures from the start in the direction of the sweep, wrapped to 0..360. From the
        // middle, with start 90 and sweep -180, corner (1, 1) at 45 degrees lies 45 along and (1,
        // 0) lies 135 along, while (0, 1) lies 315 along and is left out.
        double along = std::fmod(direction * (angle - start), 360.0);
        if (along < 0)
            along += 360.0;
        // Corners at either end are skipped because SquareExit already supplies those points;
        // adding them again would give triangles without area.
        if (along > kSame && along < extent - kSame)
            corners.emplace_back(along, corner);
    }
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& corner : corners)
        fan.push_back(corner.second);
    fan.push_back(SquareExit(centre, start + sweep));
    return fan;
}

// Angles are in degrees and grow counter-clockwise from the positive x axis.
struct RadialSetup {
    Vector2 centre;
    double low;  // the counter-clockwise end of the sweep's range
    double range;
};

// `origin` indexes the tables unchecked, so it must be 0 to 3. Quarter fills turn around a corner
// and half fills around the middle of a side, so their ranges just cover the square. Full turns
// start at the bottom, right, top or left.
RadialSetup Radial(Image::FillMethod method, int origin) {
    static const RadialSetup quarter[] = {
        {{0, 0}, 0, 90}, {{0, 1}, -90, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
    static const RadialSetup half[] = {
        {{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 180}, {{0.5f, 1}, 180, 180}, {{1, 0.5f}, 90, 180}};
    static const double fullStart[] = {-90, 0, 90, 180};
    switch (method) {
        case Image::FillMethod::Radial90:
            return quarter[origin];
        case Image::FillMethod::Radial180:
            return half[origin];
        default:
            return {{0.5f, 0.5f}, fullStart[origin], 360};
    }
}

Vector2 Lerp(const Rect& r, Vector2 t) {
    return {r.x + r.width * t.x, r.y + r.height * t.y};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // Not a number would fail both the full and the empty test in PopulateMesh and reach the fill
    // geometry.
    if (std::isnan(amount))
        throw std::invalid_argument("Image fill amount must be a number");
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::SetFillOrigin(int origin) {
    // This is the range of the radial fills; the narrower one of linear fills is checked in
    // PopulateMesh, where the method is known.
    if (origin < 0 || origin > 3)
        throw std::invalid_argument(Format("Image fill origin must be 0 to 3, got {0}", origin));
    fillOrigin_ = origin;
}

void Image::SetNativeSize() {
    const auto& active = activeSprite();
    if (!active)
        return;
    RectTransform& rect = rectTransform();
    // Bringing the anchors together stops the parent's size from contributing, so the size delta
    // alone is the size. A sprite 200 pixels wide with twice the reference pixels per unit becomes
    // 100 wide.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(active->rect().size() *
                      (Canvas::kReferencePixelsPerUnit / active->pixelsPerUnit()));
}

Rect Image::drawingRect() const {
    const RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    const auto& active = activeSprite();
    // An empty rectangle is returned as it is, which also keeps the ratio below from dividing by
    // zero.
    if (!preserveAspect || !active || r.width <= 0.0f || r.height <= 0.0f)
        return r;
    const float spriteRatio = active->rect().width / active->rect().height;
    const float rectRatio = r.width / r.height;
    // The sprite is relatively wider, so the width stays and the height shrinks, with the spare
    // room split by the pivot. A 2:1 sprite in a 100 by 100 rectangle becomes 50 high, and a pivot
    // of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        const float height = r.width / spriteRatio;
        r.y += (r.height - height) * rt.pivot().y;
        r.height = height;
    } else {
        const float width = r.height * spriteRatio;
        r.x += (r.width - width) * rt.pivot().x;
        r.width = width;
    }
    return r;
}

void Image::PopulateMesh(std::vector<UIVertex>& triangles) const {
    const Rect area = drawingRect();
    const auto& active = activeSprite();
    const Rect uv = active ? active->uvRect() : Rect(0, 0, 1, 1);
    const Color c = drawColor();
    // A sliced image whose sprite has no border falls through to the plain quad.
    if (type == Type::Sliced && active && active->hasBorder()) {
        PopulateSliced(triangles, area);
        return;
    }
    if (type != Type::Filled || fillAmount_ >= 1.0f) {
        AddQuad(triangles, area.min(), area.max(), uv.min(), uv.max(), c);
        return;
    }
    if (fillAmount_ <= 0.0f)
        return;

    // Only partial fills get this far, so full and empty ones never reach the origin check.
    const bool linear = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical;
    if (fillOrigin_ > (linear ? 1 : 3))
        throw std::logic_error(Format("Image fill origin {0} does not suit a {1} fill", fillOrigin_,
                                      linear ? "linear" : "radial"));
    if (linear) {
        // The filled part of the unit square, then mapped onto the area and the sprite.
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Origin 0 keeps the low end and origin 1 the high end: an amount of 0.25 covers 0..0.25
        // or 0.75..1 of the axis.
        Vector2 lo = Vector2::zero();
        Vector2 hi = Vector2::one();
        if (fillOrigin_ == 0)
            hi[axis] = fillAmount_;
        else
            lo[axis] = 1.0f - fillAmount_;
        AddQuad(triangles, Lerp(area, lo), Lerp(area, hi), Lerp(uv, lo), Lerp(uv, hi), c);
        return;
    }

    const RadialSetup setup = Radial(fillMethod, fillOrigin_);
    const double sweep = setup.range * fillAmount_;
    // Clockwise quarter and half fills start at the top of the range and sweep back. Radial90 with
    // origin 0 and amount 0.5 runs from 90 to 45 degrees, a single triangle (0, 0), (0, 1), (1,
    // 1). A full turn starts at the same angle either way.
    const double start = fillMethod == FillMethod::Radial360
                             ? setup.low
                             : (fillClockwise ? setup.low + setup.range : setup.low);
    const std::vector<Vector2> fan = RadialFan(setup.centre, start, fillClockwise ? -sweep : sweep);
    const UIVertex centre{Lerp(area, fan[0]), Lerp(uv, fan[0]), c};
    // Each neighbouring pair of outline points forms a triangle with the centre, so n fan points
    // give n - 2 triangles.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        triangles.push_back(centre);
        triangles.push_back({Lerp(area, fan[i]), Lerp(uv, fan[i]), c});
        triangles.push_back({Lerp(area, fan[i + 1]), Lerp(uv, fan[i + 1]), c});
    }
}

void Image::PopulateSliced(std::vector<UIVertex>& triangles, const Rect& area) const {
    // Needs an active sprite; PopulateMesh checks for one before calling.
    const Sprite& active = *activeSprite();
    const Vector4 border = active.border();
    const float toUnits = Canvas::kReferencePixelsPerUnit / active.pixelsPerUnit();
    // Edges that together outgrow the rectangle shrink alike, so the corners still meet.
    const auto edges = [&](float low, float high, float room) {
        const float sum = (low + high) * toUnits;
        // Borders of 30 and 30 in a room of 40 are scaled by 40/60 to 20 each. A negative room
        // counts as 0, and the test for a positive sum avoids dividing by zero.
        const float shrink = sum > room && sum > 0.0f ? std::max(room, 0.0f) / sum : 1.0f;
        return std::pair{low * toUnits * shrink, high * toUnits * shrink};
    };
    // The border holds left, bottom, right and top in x, y, z and w.
    const auto [left, right] = edges(border.x, border.z, area.width);
    const auto [bottom, top] = edges(border.y, border.w, area.height);
    // Four grid lines bound three columns. Where the edges use up all the room, the inner two meet
    // and the loop below skips cells without size.
    const float xs[] = {area.xMin(), area.xMin() + left, area.xMax() - right, area.xMax()};
    const float ys[] = {area.yMin(), area.yMin() + bottom, area.yMax() - top, area.yMax()};
    const Rect uv = active.uvRect();
    // Converts sprite pixels to texture coordinates. The borders are not shrunk here, so a
    // squeezed corner still shows its whole part of the sprite.
    const Vector2 texel{uv.width / active.rect().width, uv.height / active.rect().height};
    const float us[] = {uv.xMin(), uv.xMin() + border.x * texel.x, uv.xMax() - border.z * texel.x,
                        uv.xMax()};
    const float vs[] = {uv.yMin(), uv.yMin() + border.y * texel.y, uv.yMax() - border.w * texel.y,
                        uv.yMax()};
    const Color c = drawColor();
    // Nine cells that tile the rectangle exactly: no more area than a plain quad draws.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (xs[column + 1] > xs[column] && ys[row + 1] > ys[row])
                AddQuad(triangles, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]},
                        {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, c);
}

}  // namespace engine
