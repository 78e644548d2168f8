#include <gtest/gtest.h>

#include <memory>

#include "content/PancakeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/backend/OffscreenFixture.h"

namespace {

using backend_test::Describe;
using backend_test::Near;
using engine::Color32;

// Doubles as the expected colour wherever nothing is drawn.
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// A square in the xy plane from min to max, texture coordinates 0..1 over it.
std::shared_ptr<engine::Mesh> Square(engine::Vector2 min, engine::Vector2 max) {
    auto mesh = std::make_shared<engine::Mesh>();
    // The corners run clockwise as the camera sees them, starting at the lower left. The texture
    // coordinates below must keep the same order, and the two triangles share the diagonal from
    // corner 0 to corner 2.
    mesh->SetVertices({{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

// An orthographic camera that sees x and y from -1 to 1 over the 200 x 200 window.
class MeshRenderingTest : public backend_test::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the scene is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        engine::GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.tag = engine::Camera::kMainCameraTag;
        // Looking along z from -10 makes smaller z nearer: a square at z = -1 hides one at z = 1.
        cameraObject.transform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetOrthographic(true);
        // The size is half the visible height, so 2 units span 200 pixels. A coordinate v lands on
        // pixel (v + 1) * 100, for example 0.5 on 150.
        camera.SetOrthographicSize(1);
    }

    engine::MeshRenderer& AddSquare(engine::Vector2 min, engine::Vector2 max,
                                    std::shared_ptr<engine::Material> material, float z = 0) {
        engine::GameObject& object = world.CreateObject("square");
        object.transform().SetPosition({0, 0, z});
        // The square's extent is in its vertices and the object is moved only in z, so min and max
        // are world coordinates.
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(Square(min, max));
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    static std::shared_ptr<engine::Material> Colored(engine::Color color) {
        auto material = std::make_shared<engine::Material>();
        material->color = color;
        return material;
    }
};

// A pixel, with x from the left and y from the bottom, and the colour it should have.
struct Probe {
    int x, y;
    Color32 expected;
};

// Reports each wrong pixel without stopping, then keeps the picture once, so a single run shows
// the whole extent of a failure.
void ExpectProbes(const engine::backend::Screenshot& shot, std::initializer_list<Probe> probes,
                  const std::string& name) {
    bool failed = false;
    for (const Probe& p : probes) {
        const Color32 actual = shot.Pixel(p.x, p.y);
        if (!Near(actual, p.expected)) {
            ADD_FAILURE() << "pixel (" << p.x << ", " << p.y << ") is " << Describe(actual)
                          << ", wanted " << Describe(p.expected);
            failed = true;
        }
    }
    if (failed)
        ADD_FAILURE() << backend_test::KeepPicture(shot, name);
}

TEST_F(MeshRenderingTest, MaterialColourFillsTheMeshAndNothingElse) {
    AddSquare({-1, -1}, {0, 1}, Colored(engine::Color(1, 0, 0)));
    // The square ends at x = 0, which is pixel 100. The probes at 98 and 102 sit close to either
    // side of that edge.
    ExpectProbes(Frame(), {{50, 100, kRed}, {150, 100, kBlack}, {98, 5, kRed}, {102, 195, kBlack}},
                 "coloured-mesh");
}

TEST_F(MeshRenderingTest, NearerMeshCoversFartherOneWhateverTheSceneOrder) {
    // The nearer square is added first, so drawing in creation order without a depth test would
    // show red at (50, 50).
    AddSquare({-1, -1}, {1, 1}, Colored(engine::Color(0, 0, 1)), -1);  // nearer
    AddSquare({-1, -1}, {0, 0}, Colored(engine::Color(1, 0, 0)), 1);
    ExpectProbes(Frame(), {{50, 50, kBlue}, {150, 150, kBlue}}, "depth-order");
}

TEST_F(MeshRenderingTest, TextureRowsRunBottomUpAndTintMultiplies) {
    // Point sampling keeps the four texels' quadrants exact.
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::FilterMode::Point,
                                                       engine::TextureWrapMode::Clamp);
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kGreen);
    texture->SetPixel(0, 1, kBlue);
    texture->SetPixel(1, 1, kWhite);
    texture->Apply();
    // The tint halves only the blue channel: 255 becomes 128 in the blue and white quadrants,
    // while red and green have no blue to lose.
    auto material = Colored(engine::Color(1, 1, 0.5f));
    material->mainTexture = texture;
    AddSquare({-1, -1}, {1, 1}, material);
    ExpectProbes(Frame(),
                 {{50, 50, kRed},
                  {150, 50, kGreen},
                  {50, 150, {0, 0, 128, 255}},
                  {150, 150, {255, 255, 128, 255}}},
                 "textured-mesh");
}

TEST_F(MeshRenderingTest, TransparentTexelsShowWhatIsBehind) {
    auto texture = std::make_shared<engine::Texture2D>(2, 1, engine::FilterMode::Point);
    texture->SetPixel(0, 0, kGreen);
    // White with zero alpha: if the renderer ignored alpha, this half would come out white and
    // hide the red square behind it.
    texture->SetPixel(1, 0, Color32{255, 255, 255, 0});
    auto material = std::make_shared<engine::Material>();
    material->mainTexture = texture;  // never applied: the renderer uploads it on first use
    AddSquare({-1, -1}, {1, 1}, Colored(engine::Color(1, 0, 0)), 1);
    AddSquare({-1, -1}, {1, 1}, material, 0);
    ExpectProbes(Frame(), {{50, 100, kGreen}, {150, 100, kRed}}, "transparent-texels");
}

// A pancake part: raw, poured texels show their batter opaque over the faint tint of the
// rest, or over nothing under a clear tint; baked (an opaque colour), poured texels take that
// colour, toasted towards the picture's rim, and the rest is clear; so does a served copy's
// side, in its plain colour.
TEST_F(MeshRenderingTest, APancakePartShowsItsBatterRawAndItsColourBaked) {
    auto paint = std::make_shared<engine::Texture2D>(2, 1, engine::FilterMode::Point);
    paint->SetPixel(0, 0, kGreen);                     // poured
    paint->SetPixel(1, 0, Color32{255, 255, 255, 0});  // not yet
    auto part = std::make_shared<engine::Material>(content::PancakeTemplates::kShader);
    part->mainTexture = paint;
    part->color = engine::Color(1, 0, 0, 0.5f);                       // the raw tint
    AddSquare({-1, -1}, {1, 1}, Colored(engine::Color(0, 0, 1)), 1);  // the pan behind
    AddSquare({-1, -1}, {1, 1}, part, 0);
    // The poured half is lightened a shade towards white.
    ExpectProbes(Frame(), {{50, 100, {15, 255, 15, 255}}, {150, 100, {128, 0, 128, 255}}},
                 "pancake-raw");

    part->color = engine::Color(1, 0, 0, 0);
    ExpectProbes(Frame(), {{50, 100, {15, 255, 15, 255}}, {150, 100, kBlue}}, "pancake-raw-clear");

    // Baked: 9 % of the way to the toast halfway to the picture's rim, 16 % near it.
    part->color = engine::Color(1, 1, 0);
    ExpectProbes(Frame(),
                 {{50, 100, {245, 239, 3, 255}}, {10, 100, {236, 226, 5, 255}}, {150, 100, kBlue}},
                 "pancake-baked");

    // A served copy's side: its plain colour under the poured texels, untoasted.
    // The shader names are the ones the templates give their parts and sides.
    part->shader = content::PancakeTemplates::kSideShader;
    ExpectProbes(Frame(),
                 {{50, 100, {255, 255, 0, 255}}, {10, 100, {255, 255, 0, 255}}, {150, 100, kBlue}},
                 "pancake-side");
}

TEST_F(MeshRenderingTest, PaintingUploadsOnlyTheChangedRows) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, engine::FilterMode::Point);
    texture->Fill(kBlue);
    texture->Apply();
    auto material = std::make_shared<engine::Material>();
    material->mainTexture = texture;
    AddSquare({-1, -1}, {1, 1}, material);
    // Draws once so that the initial upload of the whole texture is already in the counters before
    // the baselines are read.
    Frame();
    const uint64_t fullBefore = renderer->textures().fullImageBytes();
    const uint64_t rowsBefore = renderer->textures().subImageBytes();

    // Two drops: discs of radius 4 around texels (16, 20) and (40, 28).
    for (auto [cx, cy] : {std::pair{16, 20}, std::pair{40, 28}})
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 4; x <= cx + 4; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 16)
                    texture->SetPixel(x, y, kRed);
    texture->Apply();
    const engine::backend::Screenshot shot = Frame();

    // An unchanged total shows that the second Apply did not lead to another upload of the whole
    // image.
    EXPECT_EQ(renderer->textures().fullImageBytes(), fullBefore);
    // Rows 16 .. 32: 17 rows of 64 pixels.
    EXPECT_EQ(renderer->textures().subImageBytes() - rowsBefore, 17u * kSize * 4);
    // Texel (16, 20) of 64 over 200 pixels is pixel (53, 64).
    ExpectProbes(shot, {{53, 64, kRed}, {128, 89, kRed}, {150, 180, kBlue}, {20, 20, kBlue}},
                 "painted-rows");
}

TEST_F(MeshRenderingTest, ParticleBurstDrawsRoundSpotsFacingTheCamera) {
    engine::GameObject& emitter = world.CreateObject("burst");
    emitter.transform().SetPosition({0.5f, 0.5f, 0});
    auto& particles = emitter.AddComponent<engine::ParticleSystem>();
    // Without speed the particles stay stacked on the emitter, so the burst looks like a single
    // spot at a known place.
    particles.startSpeed = 0;
    particles.startSize = 0.4f;
    particles.emissionRate = 600;  // ten in the first frame, all at the emitter
    particles.startColor = engine::Color(0, 1, 0);
    particles.Play();
    const engine::backend::Screenshot shot = Frame();
    // Stops here if nothing was emitted, so that a failing probe below points to the drawing and
    // not to the emission.
    ASSERT_GT(particles.particleCount(), 0);
    // The spot is 40 pixels across around (150, 150); its square's corners stay clear.
    ExpectProbes(shot,
                 {{150, 150, kGreen}, {150, 165, kGreen}, {131, 131, kBlack}, {50, 50, kBlack}},
                 "particle-burst");
}

}  // namespace
