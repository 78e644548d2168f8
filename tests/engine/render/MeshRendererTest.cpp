/*
 * Checks how a renderer hands out materials, how its filter hands out meshes, and what world
 * bounds it reports. The rule under test is copy on first request: material() and mesh() replace a
 * shared asset with a private copy and keep it, while sharedMaterial() and sharedMesh() return
 * what the slot holds now, the copy included. Setting a shared material, or cloning the object
 * with Instantiate, makes the slot count as shared again, so the next request copies once more.
 * The bounds tests put box meshes under known transforms and compare the result with written-out
 * boxes.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Bounds;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::Renderer;
using engine::Texture2D;
using engine::Vector3;

// The eight corners of an axis-aligned box, enough for its bounds.
std::shared_ptr<Mesh> BoxMesh(Vector3 lo, Vector3 hi) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> corners;
    // Each bit of c picks low or high on one axis: c = 5, binary 101, gives (hi.x, lo.y, hi.z).
    for (int c = 0; c < 8; ++c)
        corners.push_back({(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z});
    mesh->SetVertices(std::move(corners));
    return mesh;
}

// Every call makes a new material with a new texture, so tests can compare pointers to tell a
// shared object from a copied one.
std::shared_ptr<Material> Asset(const char* name, Color color) {
    auto material = std::make_shared<Material>("Pancake");
    material->name = name;
    material->color = color;
    material->mainTexture = std::make_shared<Texture2D>(4, 4);
    return material;
}

class MeshRendererTest : public render_test::RenderTest {
protected:
    // The filter is added even when no mesh is given, so the default leaves an object whose filter
    // holds a null mesh. The returned reference belongs to the new object in the fixture's world.
    MeshRenderer& AddRenderer(const char* name, std::shared_ptr<Mesh> mesh = nullptr) {
        GameObject& object = world.CreateObject(name);
        object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
        return object.AddComponent<MeshRenderer>();
    }
};

TEST_F(MeshRendererTest, MaterialIsACopyOfTheSharedOneMadeOnce) {
    const auto shared = Asset("batter", Color::red());
    MeshRenderer& renderer = AddRenderer("part");
    renderer.SetSharedMaterial(shared);

    // This first request makes the copy. The comparisons below are between pointers for the
    // material and its texture, and between values for name, shader and colour.
    const auto instance = renderer.material();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, shared);
    EXPECT_EQ(instance->name, "batter (Instance)");
    EXPECT_EQ(instance->shader, "Pancake");
    EXPECT_EQ(instance->color, Color::red());
    EXPECT_EQ(instance->mainTexture, shared->mainTexture);  // textures stay shared
    EXPECT_EQ(renderer.material(), instance);
    // The slot itself now holds the copy, so even the shared getter no longer returns the asset
    // that was set.
    EXPECT_EQ(renderer.sharedMaterial(), instance);

    // Edits to the copy must not reach the asset. Clearing the copy's texture pointer drops only
    // its own reference, and the asset keeps the texture.
    instance->color = Color::blue();
    instance->mainTexture = nullptr;
    EXPECT_EQ(shared->color, Color::red());
    EXPECT_NE(shared->mainTexture, nullptr);
}

TEST_F(MeshRendererTest, RenderersOfOneSharedMaterialGetSeparateInstances) {
    const auto shared = Asset("batter", Color::white());
    MeshRenderer& a = AddRenderer("a");
    MeshRenderer& b = AddRenderer("b");
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Only the first renderer is edited. The second makes its copy afterwards, so it would come
    // out green if the edit had reached the shared asset.
    a.material()->color = Color::green();
    EXPECT_EQ(b.material()->color, Color::white());
    EXPECT_NE(a.material(), b.material());
}

TEST_F(MeshRendererTest, SetMaterialIsUsedAsItIsAndCanBeShared) {
    const auto given = Asset("painted", Color::white());
    MeshRenderer& original = AddRenderer("original");
    MeshRenderer& clone = AddRenderer("clone");
    original.SetMaterial(given);
    // A material given through SetMaterial already counts as the renderer's own, so material()
    // returns it without copying and both renderers end up holding one pointer. That is how an
    // edit through one becomes visible through the other.
    clone.SetMaterial(original.material());
    EXPECT_EQ(original.material(), given);
    EXPECT_EQ(clone.material(), given);
    clone.material()->color = Color::yellow();
    EXPECT_EQ(original.material()->color, Color::yellow());
}

TEST_F(MeshRendererTest, ASharedMaterialSetAfterAnInstanceIsCopiedAgain) {
    MeshRenderer& renderer = AddRenderer("part");
    renderer.SetMaterial(Asset("own", Color::white()));
    const auto replacement = Asset("other", Color::black());
    // The renderer already has its own material here. Setting a shared one must also forget that
    // ownership, or material() would hand out the replacement itself and edits would reach the
    // asset.
    renderer.SetSharedMaterial(replacement);
    EXPECT_EQ(renderer.sharedMaterial(), replacement);
    const auto instance = renderer.material();
    EXPECT_NE(instance, replacement);
    EXPECT_EQ(instance->color, Color::black());
}

TEST_F(MeshRendererTest, MaterialWithoutAnyGivesADefaultInstance) {
    MeshRenderer& renderer = AddRenderer("bare");
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    // With an empty slot there is nothing to copy, so a default material is created and stored.
    // The repeated call below must return that same one.
    const auto instance = renderer.material();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->shader, Material::kDefaultShader);
    EXPECT_EQ(instance->color, Color::white());
    EXPECT_EQ(instance->mainTexture, nullptr);
    EXPECT_EQ(renderer.material(), instance);

    // Null empties the slot again, and the next request makes a new default. The test still holds
    // the earlier instance, so its address cannot be reused and the inequality is meaningful.
    renderer.SetMaterial(nullptr);
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    EXPECT_NE(renderer.material(), instance);
}

TEST_F(MeshRendererTest, MaterialsInstantiatesEverySlotOnce) {
    MeshRenderer& renderer = AddRenderer("parts");
    const auto top = Asset("top", Color::red());
    // The second slot is null on purpose: materials() must fill it with an instance instead of
    // returning null or dropping the slot.
    renderer.SetSharedMaterials({top, nullptr});
    const auto first = renderer.materials();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], top);
    EXPECT_EQ(first[0]->color, Color::red());
    ASSERT_NE(first[1], nullptr);
    // Comparing vectors of shared_ptr compares the pointers, so this shows that no slot was copied
    // a second time.
    EXPECT_EQ(renderer.materials(), first);
    EXPECT_EQ(renderer.sharedMaterials(), first);
    EXPECT_EQ(renderer.material(), first[0]);

    const auto own = Asset("own", Color::blue());
    // Materials given this way are used uncopied, and the list replaces the old one entirely,
    // going from two slots to one.
    renderer.SetMaterials({own});
    EXPECT_EQ(renderer.materials(), (std::vector<std::shared_ptr<Material>>{own}));
}

TEST_F(MeshRendererTest, ACopiedRendererMakesItsOwnInstanceFromTheOriginals) {
    MeshRenderer& renderer = AddRenderer("pancake", BoxMesh({-1, -1, -1}, {1, 1, 1}));
    renderer.SetSharedMaterial(Asset("batter", Color::white()));
    const auto originalInstance = renderer.material();
    originalInstance->color = Color::red();

    // The clone starts out pointing at the original's instance, but only as a shared material. Its
    // first material() call therefore copies that instance, red colour included, and not the asset
    // both came from.
    GameObject& copy = engine::Instantiate(renderer.gameObject());
    auto* copied = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sharedMaterial(), originalInstance);
    const auto copyInstance = copied->material();
    EXPECT_NE(copyInstance, originalInstance);
    EXPECT_EQ(copyInstance->color, Color::red());
    EXPECT_EQ(copyInstance->mainTexture, originalInstance->mainTexture);

    copyInstance->color = Color::green();
    // Replacing the texture on the clone's copy changes only which texture it points to, so the
    // original keeps the one they had in common.
    copyInstance->mainTexture = std::make_shared<Texture2D>(2, 2);
    EXPECT_EQ(renderer.material(), originalInstance);
    EXPECT_EQ(originalInstance->color, Color::red());
    EXPECT_NE(originalInstance->mainTexture, copyInstance->mainTexture);
}

TEST_F(MeshRendererTest, MeshFilterMeshIsACopyMadeOnceAndCopiesShareIt) {
    const auto shared = BoxMesh({0, 0, 0}, {1, 1, 1});
    GameObject& object = world.CreateObject("filtered");
    MeshFilter& filter = object.AddComponent<MeshFilter>();
    filter.SetSharedMesh(shared);
    // The mesh follows the same rule as a material: the first call copies the shared mesh and
    // stores the copy in the filter, so both getters return it from then on.
    const auto own = filter.mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->vertices(), shared->vertices());
    EXPECT_EQ(filter.mesh(), own);
    EXPECT_EQ(filter.sharedMesh(), own);
    // Emptying the copy leaves the asset with its eight corners, which shows that the vertex data
    // was copied and not just the outer object.
    own->Clear();
    EXPECT_EQ(shared->vertices().size(), 8u);

    GameObject& copy = engine::Instantiate(object);
    MeshFilter& copiedFilter = *copy.GetComponent<MeshFilter>();
    // The cloned filter treats the original's private mesh as shared, so it returns that mesh
    // until its own mesh() call makes another copy.
    EXPECT_EQ(copiedFilter.sharedMesh(), own);
    EXPECT_NE(copiedFilter.mesh(), own);

    const auto given = BoxMesh({0, 0, 0}, {2, 2, 2});
    filter.SetMesh(given);
    EXPECT_EQ(filter.mesh(), given);
}

// One transform setup with the box it must produce. The expected corners are in world space, while
// the mesh corners are in the object's own space.
struct BoundsCase {
    const char* name;
    Vector3 parentPosition;
    Vector3 parentScale;
    Vector3 position;  // local, under the parent
    Vector3 euler;
    Vector3 scale;
    Vector3 meshMin;
    Vector3 meshMax;
    Vector3 expectedMin;
    Vector3 expectedMax;
};

// GoogleTest finds this overload by argument type and prints the case name in failures; without it
// the raw bytes of the struct would be shown.
void PrintTo(const BoundsCase& c, std::ostream* out) {
    *out << c.name;
}

class MeshRendererBounds : public MeshRendererTest,
                           public testing::WithParamInterface<BoundsCase> {};

TEST_P(MeshRendererBounds, AreTheWorldBoxAroundTheTransformedMeshBox) {
    const BoundsCase& c = GetParam();
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetLocalPosition(c.parentPosition);
    parent.transform().SetLocalScale(c.parentScale);
    GameObject& object = parent.CreateChild("object");
    object.transform().SetLocalPosition(c.position);
    object.transform().SetLocalEulerAngles(c.euler);
    object.transform().SetLocalScale(c.scale);
    object.AddComponent<MeshFilter>().SetSharedMesh(BoxMesh(c.meshMin, c.meshMax));
    // The renderer is added last, when the transforms and the mesh are already in place. The
    // expected box stays aligned with the world axes, so for a turned object it is larger than the
    // mesh box itself.
    const Bounds bounds = object.AddComponent<MeshRenderer>().bounds();
    EXPECT_VEC3_NEAR(bounds.min(), c.expectedMin, 1e-5f);
    EXPECT_VEC3_NEAR(bounds.max(), c.expectedMax, 1e-5f);
}

// Turning a square of half side 1 by 45 degrees puts its corners on the axes at a distance of
// sqrt(2).
const float kRoot2 = std::sqrt(2.0f);

// UnderAScaledParent works out as parent position + parent scale * (position + corner): x runs
// from 1 + 2 * (1 - 1) = 1 to 1 + 2 * (1 + 1) = 5, and y from 1 - 2 = -1 to 1 + 2 = 3. Mirrored
// sends x from 0..1 to 0..-1, so the ends must be sorted again to keep min below max. TurnedAboutY
// gives x the mesh's z range 0..3, and z the negated x range -1..0.
INSTANTIATE_TEST_SUITE_P(
    Values, MeshRendererBounds,
    testing::Values(BoundsCase{"Identity",
                               {},
                               {1, 1, 1},
                               {},
                               {},
                               {1, 1, 1},
                               {-1, -2, -3},
                               {1, 2, 3},
                               {-1, -2, -3},
                               {1, 2, 3}},
                    BoundsCase{"Moved",
                               {},
                               {1, 1, 1},
                               {5, 0, -1},
                               {},
                               {1, 1, 1},
                               {-1, -2, -3},
                               {1, 2, 3},
                               {4, -2, -4},
                               {6, 2, 2}},
                    BoundsCase{"Scaled",
                               {},
                               {1, 1, 1},
                               {},
                               {},
                               {2, 1, 0.5f},
                               {0, 0, 0},
                               {1, 2, 3},
                               {0, 0, 0},
                               {2, 2, 1.5f}},
                    BoundsCase{"Mirrored",
                               {},
                               {1, 1, 1},
                               {},
                               {},
                               {-1, 1, 1},
                               {0, 0, 0},
                               {1, 2, 3},
                               {-1, 0, 0},
                               {0, 2, 3}},
                    // Euler(0, 90, 0) turns forward into right and right into back.
                    BoundsCase{"TurnedAboutY",
                               {},
                               {1, 1, 1},
                               {},
                               {0, 90, 0},
                               {1, 1, 1},
                               {0, 0, 0},
                               {1, 2, 3},
                               {0, 0, -1},
                               {3, 2, 0}},
                    BoundsCase{"TiltedAboutZ",
                               {},
                               {1, 1, 1},
                               {},
                               {0, 0, 45},
                               {1, 1, 1},
                               {-1, -1, -1},
                               {1, 1, 1},
                               {-kRoot2, -kRoot2, -1},
                               {kRoot2, kRoot2, 1}},
                    BoundsCase{"UnderAScaledParent",
                               {1, 1, 1},
                               {2, 2, 2},
                               {1, 0, 0},
                               {},
                               {1, 1, 1},
                               {-1, -1, -1},
                               {1, 1, 1},
                               {1, -1, -1},
                               {5, 3, 3}}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

// Both ways of having no mesh are covered, a filter holding null and no filter at all. Each must
// give a box of zero size at the object's world position, without failing.
TEST_F(MeshRendererTest, BoundsWithoutAMeshAreAPointAtTheObject) {
    MeshRenderer& withoutMesh = AddRenderer("empty filter");
    withoutMesh.transform().SetPosition({1, 2, 3});
    EXPECT_EQ(withoutMesh.bounds(), Bounds({1, 2, 3}, Vector3::zero()));

    GameObject& bare = world.CreateObject("no filter");
    bare.transform().SetPosition({-4, 0, 2});
    EXPECT_EQ(bare.AddComponent<MeshRenderer>().bounds(), Bounds({-4, 0, 2}, Vector3::zero()));
}

TEST_F(MeshRendererTest, BoundsFollowTheMeshAndTheTransformAsTheyChange) {
    const auto mesh = BoxMesh({0, 0, 0}, {1, 1, 1});
    MeshRenderer& renderer = AddRenderer("moving", mesh);
    renderer.transform().SetPosition({10, 0, 0});
    EXPECT_VEC3_NEAR(renderer.bounds().max(), (Vector3{11, 1, 1}), 1e-6f);
    // The mesh is edited through the test's own pointer and never set on the filter again, so a
    // box remembered from the first call would be stale: the far x edge moves from 10 + 1 = 11 to
    // 10 + 4 = 14.
    mesh->SetVertices({{0, 0, 0}, {4, 1, 1}});
    EXPECT_VEC3_NEAR(renderer.bounds().max(), (Vector3{14, 1, 1}), 1e-6f);
}

TEST_F(MeshRendererTest, RenderersAreFoundThroughTheirBaseOnActiveObjectsOnly) {
    MeshRenderer& root = AddRenderer("root", BoxMesh({0, 0, 0}, {1, 1, 1}));
    GameObject& shown = root.gameObject().CreateChild("shown");
    shown.AddComponent<MeshFilter>().SetSharedMesh(BoxMesh({0, 0, 0}, {1, 1, 1}));
    shown.AddComponent<MeshRenderer>();
    shown.transform().SetLocalPosition({0, 5, 0});
    GameObject& hidden = root.gameObject().CreateChild("hidden");
    hidden.AddComponent<MeshRenderer>();
    hidden.SetActive(false);

    // The search includes the root's own renderer and matches by base class. The count of two is
    // what shows that the inactive child was left out.
    const std::vector<Renderer*> renderers = root.GetComponentsInChildren<Renderer>();
    ASSERT_EQ(renderers.size(), 2u);
    Bounds all = renderers[0]->bounds();
    // The root spans y from 0 to 1 and the shown child from 5 to 6, so the joined box is 6 high
    // and stays 1 wide and deep.
    all.Encapsulate(renderers[1]->bounds());
    EXPECT_VEC3_NEAR(all.size(), (Vector3{1, 6, 1}), 1e-6f);
}

}  // namespace
