/*
 * Pours batter over the pancake by steering the finger, as a state machine that Step advances. A
 * plan sorts points on the parts by the picker whose colour fits; then, colour by colour, the
 * finger taps the picker, presses the jar, waits for it to tilt and traces the points. When the
 * colours run out a new pass is planned, until the passes are used up or the pancake is filled
 * enough.
 */
#include "pancake/autoplay/Pourer.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "game/GameController.h"
#include "game/Jar.h"
#include "game/Pancake.h"
#include "game/PancakePart.h"
#include "pancake/autoplay/SceneProbe.h"
#include "screens/ColorPicker.h"
#include "screens/GameWindow.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Cells across a part: the drops grow to about an eighth of a part, so this leaves no gaps.
constexpr int kCells = 10;
// Odd passes shift their points, so a repeat does not retrace the pass before it.
constexpr int kPasses = 3;
// Frames the tilt may take before the bot gives up on this press and presses again.
constexpr int kTiltFrames = 120;

// Squared distance over red, green and blue, with alpha left out. Only the order of distances
// matters, so no root is taken.
float ColorDistance(engine::Color a, engine::Color32 b) {
    const engine::Color32 c = engine::ToColor32(a);
    const auto d = [](uint8_t x, uint8_t y) { return static_cast<float>(x) - y; };
    return d(c.r, b.r) * d(c.r, b.r) + d(c.g, b.g) * d(c.g, b.g) + d(c.b, b.b) * d(c.b, b.b);
}

// The screen point that puts the jar right above `target`: the jar follows the pointer in the
// plane through it that faces the camera, keeping its height, and pours straight down.
std::optional<Vector2> AimAt(const Jar& jar, Vector3 target) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return std::nullopt;
    const Vector3 j = jar.transform().position();
    const Vector3 f = camera->forward();
    // With a level camera the plane is upright, and no height in it can be solved for.
    if (std::abs(f.y) < 1e-4f)
        return std::nullopt;
    const float dx = target.x - j.x;
    const float dz = target.z - j.z;
    // Solves forward · (p - jar) = 0 for the height. With forward (0, -0.8, 0.6) and a target 2
    // further along z, the height rises by 1.2 / 0.8 = 1.5.
    const Vector3 inPlane{target.x, j.y - (f.x * dx + f.z * dz) / f.y, target.z};
    const Vector3 screen = camera->WorldToScreenPoint(inPlane);
    return Vector2{screen.x, screen.y};
}

}  // namespace

// Fills one list of points per picker, in the pickers' order, so color_ can index both. Without a
// pancake the lists stay empty and the pass runs through with nothing poured.
void Pourer::PlanPoints(GameWindow& window, GameController& game, int pass) {
    const auto& pickers = window.Colors();
    points_.assign(pickers.size(), {});
    const ::Pancake* pancake = game.Pancake();
    if (!pancake || pickers.empty())
        return;
    // A quarter of a cell: the first column moves from 0.05 to 0.075 of the width, and the last,
    // at 0.975, still lies inside the part.
    const float shift = pass % 2 == 1 ? 0.25f : 0.0f;
    for (const auto& partRef : pancake->Parts()) {
        const Assets::Scripts::PancakePart* part = partRef.Get();
        const auto* filter = part ? part->gameObject().GetComponent<engine::MeshFilter>() : nullptr;
        if (!filter || !filter->sharedMesh())
            continue;
        // The nearest picker colour is this part's batter.
        size_t pick = 0;
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < pickers.size(); ++i)
            if (const ColorPicker* picker = pickers[i].Get())
                if (float d = ColorDistance(picker->Color(), part->correctColor); d < best) {
                    best = d;
                    pick = i;
                }
        const engine::Bounds bounds = filter->sharedMesh()->bounds();
        const engine::Transform& t = part->transform();
        const Vector3 a = t.TransformPoint(bounds.min());
        const Vector3 b = t.TransformPoint(bounds.max());
        // A turned or mirrored part can swap its corners, so they are sorted again in world space.
        const Vector3 lo{std::min(a.x, b.x), 0, std::min(a.z, b.z)};
        const Vector3 hi{std::max(a.x, b.x), 0, std::max(a.z, b.z)};
        // Starts the rays above the part's upper corner.
        const float top = std::max(a.y, b.y) + 1.0f;
        for (int row = 0; row < kCells; ++row) {
            const float z = lo.z + (hi.z - lo.z) * (row + 0.5f + shift) / kCells;
            for (int k = 0; k < kCells; ++k) {
                // Every other row runs backwards, so the path snakes on to the next row instead of
                // jumping back across the part.
                const int col = row % 2 == 0 ? k : kCells - 1 - k;
                const float x = lo.x + (hi.x - lo.x) * (col + 0.5f + shift) / kCells;
                // Only points whose ray down meets this part: the jar pours along that ray.
                const auto hit = engine::Physics::Raycast(Vector3{x, top, z}, Vector3::down());
                if (hit && hit->collider && &hit->collider->gameObject() == &part->gameObject())
                    points_[pick].push_back({x, hit->point.y, z});
            }
        }
    }
}

void Pourer::NextColor() {
    ++color_;
    point_ = 0;
    stage_ = Stage::PickColor;
}

// Each call asks the finger for at most one action and otherwise waits in its stage for the scene
// to catch up.
void Pourer::Step(GameWindow& window, GameController& game, PointerQueue& finger) {
    const Jar* jar = game.jar.Get();
    const ::Pancake* pancake = game.Pancake();
    if (!jar || !pancake || !jar->gameObject().activeInHierarchy())
        return;  // the pour clip is still bringing the jar in
    // Checked ahead of the stages, so enough batter ends the pour even in the middle of a trace.
    const bool filled = pancake->FillPercent() >= coverage_;
    if (filled && stage_ != Stage::Done) {
        if (finger.Held())
            finger.Release();
        stage_ = Stage::Done;
        return;
    }
    switch (stage_) {
        case Stage::Plan:
            PlanPoints(window, game, pass_);
            color_ = 0;
            point_ = 0;
            stage_ = Stage::PickColor;
            [[fallthrough]];
        case Stage::PickColor: {
            if (color_ >= points_.size()) {
                // The pass counts up before the test, so the pour is done once it reaches kPasses.
                stage_ = ++pass_ < kPasses ? Stage::Plan : Stage::Done;
                return;
            }
            // No part takes this colour, so its picker is not tapped.
            if (points_[color_].empty()) {
                NextColor();
                return;
            }
            const ColorPicker* picker = window.Colors()[color_].Get();
            const auto at = SceneProbe::TapPoint(picker);
            // The picker cannot be tapped yet; the stage stays and the next call tries again.
            if (!at)
                return;
            finger.Tap(*at);
            stage_ = Stage::Press;
            return;
        }
        case Stage::Press: {
            // Pressed on the jar itself, the jar stays where it is until the pointer moves.
            const auto at = SceneProbe::KitchenPoint(jar->transform().position());
            if (!at)
                return;
            finger.Press(*at);
            waited_ = 0;
            stage_ = Stage::Tilt;
            return;
        }
        case Stage::Tilt:
            // Tracing waits until the jar can drop batter, or the first points would be passed
            // without any.
            if (jar->CanAddDrops()) {
                stage_ = Stage::Trace;
            } else if (++waited_ > kTiltFrames) {
                finger.Release();
                stage_ = Stage::Press;
            }
            return;
        case Stage::Trace: {
            const auto& points = points_[color_];
            if (point_ >= points.size()) {
                // The finger must be up before the next colour's picker can be tapped.
                finger.Release();
                NextColor();
                return;
            }
            // The index advances even when no aim is found, so such a point is skipped and cannot
            // stall the trace.
            if (const auto at = AimAt(*jar, points[point_++]))
                finger.Move(*at);
            return;
        }
        case Stage::Done:
            return;
    }
}
