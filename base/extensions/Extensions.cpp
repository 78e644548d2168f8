/*
 * Stateless helpers over engine objects, in three groups: box and volume arithmetic, forces on 2D
 * bodies, and edits to a node's label or children. GetSize gathers renderer boxes and hands them
 * to Encapsulation, so its failure on an empty list comes from there. GetVolumeOfMesh sums one
 * signed term per triangle, and the longer AddExplosionForce builds on the shorter one.
 */
#include "base/extensions/Extensions.h"

#include "engine/core/Objects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace BaseModule::Extensions {

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;

engine::Rect Extensions::ToRect(const Bounds& bounds) {
    const Vector3 min = bounds.min();
    const Vector3 size = bounds.size();
    return {min.x, min.y, size.x, size.y};
}

Bounds Extensions::Encapsulation(std::span<const Bounds> bounds) {
    if (bounds.empty())
        throw std::invalid_argument("Encapsulation needs at least one box");
    // Seeding with the first box, not a default one, keeps the result from covering space that
    // none of the inputs needs.
    Bounds result = bounds.front();
    for (const Bounds& next : bounds.subspan(1))
        result.Encapsulate(next);
    return result;
}

Vector3 Extensions::GetSize(const engine::GameObject& gameObject) {
    std::vector<Bounds> boxes;
    for (const engine::Renderer* renderer : gameObject.GetComponentsInChildren<engine::Renderer>())
        boxes.push_back(renderer->bounds());
    return Encapsulation(boxes).size();
}

// One sixth of the determinant of the three corners: the signed volume of the tetrahedron they
// form with the origin. Corners (1,0,0), (0,1,0), (0,0,1) leave only v123 = 1, giving about 0.167;
// swapping two corners flips the sign.
float Extensions::SignedVolumeOfTriangle(Vector3 p1, Vector3 p2, Vector3 p3) {
    const float v321 = p3.x * p2.y * p1.z;
    const float v231 = p2.x * p3.y * p1.z;
    const float v312 = p3.x * p1.y * p2.z;
    const float v132 = p1.x * p3.y * p2.z;
    const float v213 = p2.x * p1.y * p3.z;
    const float v123 = p1.x * p2.y * p3.z;
    return (-v321 + v231 + v312 - v132 - v213 + v123) * 0.16666667f;
}

float Extensions::GetVolumeOfMesh(const engine::Mesh& mesh) {
    const std::vector<Vector3>& vertices = mesh.vertices();
    float volume = 0.0f;
    mesh.ForEachTriangle([&](size_t a, size_t b, size_t c) {
        volume += SignedVolumeOfTriangle(vertices[a], vertices[b], vertices[c]);
    });
    // In a closed mesh the signed terms cancel outside the surface, wherever the origin lies.
    // Reversed winding negates the whole sum, hence the absolute value.
    return std::abs(volume);
}

void Extensions::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                   Vector3 explosionPosition, float explosionRadius) {
    const Vector3 direction = body.transform().position() - explosionPosition;
    // Not clamped: beyond the radius the push turns into a pull.
    const float wearoff = 1.0f - direction.Magnitude() / explosionRadius;
    // With force 10 and radius 4, a distance of 1 gives 7.5 and a distance of 6 gives -5. A z
    // offset counts towards the distance, though only x and y are applied.
    const Vector3 force = direction.Normalized() * explosionForce * wearoff;
    body.AddForce(Vector2(force.x, force.y));
}

void Extensions::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                   Vector3 explosionPosition, float explosionRadius,
                                   float upliftModifier) {
    AddExplosionForce(body, explosionForce, explosionPosition, explosionRadius);
    // This part ignores the body's distance: with force 10, radius 4 and modifier 1 it adds 7.5
    // upwards anywhere.
    body.AddForce(Vector2::up() * explosionForce * (1.0f - upliftModifier / explosionRadius));
}

void Extensions::SetText(const engine::Button& button, const std::string& text) {
    if (auto* label = button.GetComponentInChildren<engine::Text>(true))
        label->text = text;
}

void Extensions::SetTextColor(const engine::Button& button, engine::Color color) {
    if (auto* label = button.GetComponentInChildren<engine::Text>(true))
        label->color = color;
}

void Extensions::Clear(engine::Transform& transform) {
    // Counting upwards works because destruction waits for the end of the frame, so indices do not
    // shift during the loop.
    for (int i = 0; i < transform.childCount(); ++i)
        engine::Destroy(transform.GetChild(i).gameObject());
}

void Extensions::ClearImmediate(engine::Transform& transform) {
    engine::GameObject& node = transform.gameObject();
    while (node.childCount() > 0) {
        // Remembered to detect progress: if the count has not dropped after the call, the loop
        // stops instead of spinning forever on the same child.
        const size_t before = node.childCount();
        engine::GameObject& child = node.child(before - 1);
        if (engine::World* world = child.world())
            world->DestroyImmediate(child);
        else
            throw std::logic_error("ClearImmediate works on scene objects, not templates");
        // A child already being destroyed further up the stack cannot go any sooner.
        if (node.childCount() >= before)
            break;
    }
}

}  // namespace BaseModule::Extensions
