/*
 * Builds the small scenes the 2D physics tests share: fixed outlines and falling boxes placed in a
 * world. Both builders create an object, place it and give it a polygon collider, but only the
 * crate gets a rigid body on top, which is what makes it move. The references they return point
 * into the world passed in.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace physics2d_test {

// Corners of an axis-aligned box centred on the origin, counter-clockwise.
inline std::vector<engine::Vector2> BoxPath(float halfWidth, float halfHeight) {
    return {{-halfWidth, -halfHeight},
            {halfWidth, -halfHeight},
            {halfWidth, halfHeight},
            {-halfWidth, halfHeight}};
}

// The path is local to the object, so the outline ends up shifted by at.
inline engine::GameObject& Obstacle(engine::World& world, std::vector<engine::Vector2> path,
                                    engine::Vector2 at = {}) {
    engine::GameObject& object = world.CreateObject("obstacle");
    object.transform().SetPosition({at.x, at.y, 0.0f});
    object.AddComponent<engine::PolygonCollider2D>().SetPoints(std::move(path));
    return object;
}

// A falling box: a dynamic body with a box collider.
inline engine::Rigidbody2D& Crate(engine::World& world, engine::Vector2 at, float half = 0.5f) {
    // half is half a side: the default 0.5 gives a 1 by 1 box, which rests with its centre 0.5
    // above a surface.
    engine::GameObject& object = world.CreateObject("crate");
    object.transform().SetPosition({at.x, at.y, 0.0f});
    object.AddComponent<engine::PolygonCollider2D>().SetPoints(BoxPath(half, half));
    return object.AddComponent<engine::Rigidbody2D>();
}

}  // namespace physics2d_test
