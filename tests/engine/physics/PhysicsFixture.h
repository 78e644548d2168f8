/*
 * Gives the physics tests a common world and short ways to fill it with box, sphere and mesh
 * colliders. Each helper creates a named object, places it, adds the collider and returns a
 * reference, so a test can go on to change it. The two sample meshes are built anew on each call,
 * so a test may edit its own without touching another's. Gravity is read when the fixture is built
 * and written back when it is destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "support/WorldFixture.h"

namespace physics_test {

// A world with helpers that place colliders; gravity is put back after each test.
class PhysicsTest : public testing_support::WorldTest {
protected:
    PhysicsTest() : gravity_(engine::Physics::gravity()) {}
    ~PhysicsTest() override { engine::Physics::SetGravity(gravity_); }

    // The size is local and the default is a unit cube; the collider's centre is left as it was
    // created.
    engine::BoxCollider& AddBox(const std::string& name, engine::Vector3 position,
                                engine::Vector3 size = engine::Vector3::one()) {
        engine::GameObject& object = world.CreateObject(name);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // The default radius gives a sphere 1 across, the same width as the default box.
    engine::SphereCollider& AddSphere(const std::string& name, engine::Vector3 position,
                                      float radius = 0.5f) {
        engine::GameObject& object = world.CreateObject(name);
        object.transform().SetPosition(position);
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }

    // The mesh may be null. It is shared with the caller, so a test that keeps its pointer can
    // edit the mesh after the collider has been made.
    engine::MeshCollider& AddMesh(const std::string& name, engine::Vector3 position,
                                  std::shared_ptr<engine::Mesh> mesh, bool convex = false) {
        engine::GameObject& object = world.CreateObject(name);
        object.transform().SetPosition(position);
        auto& collider = object.AddComponent<engine::MeshCollider>();
        collider.SetSharedMesh(std::move(mesh));
        collider.SetConvex(convex);
        return collider;
    }

    // A unit square in the object's xy plane facing -z, texture coordinates 0..1 over it.
    static std::shared_ptr<engine::Mesh> Quad() {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "quad";
        // Each texture coordinate is the position plus 0.5.
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
        mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Both triangles share the diagonal from corner 0 to corner 2. Their order matters to
        // tests that check the triangle index: 0 is the half with y above x, 1 the other.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        return mesh;
    }

    // An axis-aligned cube of side 1 around the origin, wound to face outwards.
    static std::shared_ptr<engine::Mesh> Cube() {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "cube";
        std::vector<engine::Vector3> corners;
        // The bits of i choose the signs of x, y and z. Corner 5, binary 101, is (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i)
            corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
        mesh->SetVertices(corners);
        // Six indices a face, in the order -z, +z, -y, +y, -x, +x. The corners are shared between
        // faces, and no texture coordinates are set.
        mesh->SetTriangles({0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                            2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
        return mesh;
    }

    // Turns a miss into text as well, so a test can compare either outcome with one string.
    static std::string NameOf(const std::optional<engine::RaycastHit>& hit) {
        return hit ? hit->collider->gameObject().name() : "nothing";
    }

private:
    // Gravity is global to the physics and outlives a single test, so its earlier value is kept
    // here for the destructor.
    engine::Vector3 gravity_;
};

}  // namespace physics_test
