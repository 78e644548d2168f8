/*
 * Checks how painted pancake parts count pixels, upload textures and freeze when copied, by
 * running a small simulated world frame by frame. The fixture builds an inactive-world template
 * with two parts and instantiates it, so tests act on the live copy through Part(i) while the
 * template stays available for further copies. Drops are added at texture coordinates from 0 to 1,
 * then the world is stepped, because painting happens as frames pass and not when a drop is added.
 * The expected numbers lean on one fact: the first disc a drop paints has radius 9 and adds 250 to
 * the count.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Pancake.h"
#include "support/WorldFixture.h"

using Assets::Scripts::PancakePart;
using engine::Color32;

namespace {

// A flat 2 by 2 square in the xz plane whose UVs cover the whole texture. The triangle order makes
// it face up: edges (0, 0, 2) and (2, 0, 2) have the cross product (0, 4, 0).
std::shared_ptr<engine::Mesh> Quad() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kGrey{90, 90, 90, 255};

// A pancake template of two parts, and a live copy of it.
class PancakeTest : public testing_support::WorldTest {
protected:
    // Both parts must be on the template before Instantiate runs, since the live copy takes the
    // parts that exist at that moment. Their budgets of 1000 and 3000 give the 4000 that the fill
    // checks divide by.
    PancakeTest() {
        prefab = engine::CreateTemplate("pancake");
        prefab->AddComponent<Pancake>().type = Pancake::Type::Donut;
        AddPart("left", kRed, 1000);
        AddPart("right", kGreen, 3000);
        pancake = &engine::Instantiate(*prefab->GetComponent<Pancake>());
    }

    // Adds to the template only, so the fixture's live pancake is unaffected by later calls; a
    // test that wants the new part must instantiate again. Each part gets a material of its own,
    // and its side starts inactive.
    void AddPart(const char* name, Color32 correct, int maxPixels) {
        engine::GameObject& part = prefab->CreateChild(name);
        part.AddComponent<engine::MeshFilter>().SetSharedMesh(Quad());
        auto material = std::make_shared<engine::Material>();
        part.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
        part.AddComponent<engine::MeshCollider>().SetSharedMesh(Quad());
        auto& paint = part.AddComponent<PancakePart>();
        paint.correctColor = correct;
        paint.initialColor = kGrey;
        paint.maxCorrectPixels = maxPixels;
        engine::GameObject& wall = part.CreateChild("side");
        wall.AddComponent<engine::MeshFilter>().SetSharedMesh(Quad());
        wall.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            std::make_shared<engine::Material>());
        wall.SetActive(false);
        paint.side = wall;
    }

    PancakePart& Part(size_t i) { return *pancake->Parts().at(i).Get(); }
    std::shared_ptr<engine::Texture2D> TextureOf(PancakePart& part) {
        return part.Material()->mainTexture;
    }

    // The fixture owns the template but not the live copy, which pancake merely points at.
    std::unique_ptr<engine::GameObject> prefab;
    Pancake* pancake;
};

TEST_F(PancakeTest, PartsStartBlankOnTheirOwnPointFilteredTexture) {
    ASSERT_EQ(pancake->Parts().size(), 2u);
    EXPECT_EQ(pancake->Colors(), (std::vector<Color32>{kRed, kGreen}));
    for (size_t i = 0; i < 2; ++i) {
        auto texture = TextureOf(Part(i));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 256);
        EXPECT_EQ(texture->filterMode(), engine::FilterMode::Point);
        // An arbitrary pixel away from the centre; blank means all four channels are zero, while
        // the grey comes from the material's colour.
        EXPECT_EQ(texture->GetPixel(17, 200), (Color32{0, 0, 0, 0}));
        EXPECT_EQ(Part(i).Material()->color, engine::ToColor(kGrey));
    }
    // Separate textures keep paint on one part from showing on the other.
    EXPECT_NE(TextureOf(Part(0)), TextureOf(Part(1)));
    EXPECT_EQ(pancake->FillPercent(), 0.0f);
    EXPECT_EQ(pancake->CorrectPercent(), 0.0f);
}

TEST_F(PancakeTest, InactivePartsAreNotPartOfThePancake) {
    AddPart("hidden", kGrey, 50000);
    // Child 2 is the part just added, after left at 0 and right at 1. It is switched off before
    // the copy is made.
    prefab->child(2).SetActive(false);
    Pancake& other = engine::Instantiate(*prefab->GetComponent<Pancake>());
    ASSERT_EQ(other.Parts().size(), 2u);
    EXPECT_EQ(other.Colors(), (std::vector<Color32>{kRed, kGreen}));
    other.Parts()[0]->AddDrop({0.5f, 0.5f}, engine::ToColor(kRed));
    world.StepFrames(3);
    EXPECT_EQ(other.Parts()[0]->TotalPixels(), 250);
    // 250 / 4000 is 0.0625; with the hidden 50000 included it would be about 0.0046.
    EXPECT_FLOAT_EQ(other.FillPercent(), 250.0f / 4000.0f);  // the hidden budget is not counted
}

TEST_F(PancakeTest, DropColourIsClampedAndRoundedToEightBits) {
    // 1.5 clamps to 255 and -0.2 to 0. The last two show rounding: 0.12 * 255 = 30.6 gives 31 and
    // 0.999 * 255 = 254.7 gives 255, where truncation would give 30 and 254.
    Part(0).AddDrop({0.5f, 0.5f}, engine::Color{1.5f, -0.2f, 0.12f, 0.999f});
    ASSERT_EQ(Part(0).Drops().size(), 1u);
    EXPECT_EQ(Part(0).Drops()[0].color, (Color32{255, 0, 31, 255}));
}

// A part made live and only then given its colour, as code that builds one at run time does.
TEST_F(PancakeTest, CorrectColourIsTheOneSetWhenPaintingHappens) {
    engine::GameObject& object = world.CreateObject("loose part");
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>());
    auto& part = object.AddComponent<PancakePart>();
    // Set after AddComponent has returned, so a part that kept the colour it had when added would
    // count no red here.
    part.correctColor = kRed;
    part.AddDrop({0.5f, 0.5f}, engine::ToColor(kRed));
    world.StepFrames(3);
    EXPECT_EQ(part.TotalPixels(), 250);
    EXPECT_EQ(part.CorrectPixels(), 250);

    // Without this the red drop would keep growing through the next three frames and change both
    // counts.
    part.Bake();  // stops the red drop
    part.correctColor = kGreen;
    part.AddDrop({0.5f, 0.5f}, engine::ToColor(kGreen));
    world.StepFrames(3);  // the same 251 pixels, now green
    EXPECT_EQ(part.TotalPixels(), 250);
    // A running count: the 250 counted as red stay, the 250 turned green are added.
    EXPECT_EQ(part.CorrectPixels(), 250 + 250);
}

TEST_F(PancakeTest, ADropPaintsAsItGrowsAndTheTextureFollowsInFramesWithDrops) {
    PancakePart& part = Part(0);
    auto texture = TextureOf(part);
    // Uploads are compared with this baseline, so any made during set-up do not matter.
    const int uploadsAtStart = texture->uploadCount();
    world.StepFrames(2);
    EXPECT_EQ(texture->uploadCount(), uploadsAtStart);  // no drops, no uploads

    part.AddDrop({0.5f, 0.5f}, engine::ToColor(kRed));
    world.StepFrames(2);  // scale still below 1.125: nothing painted yet
    EXPECT_EQ(part.TotalPixels(), 0);
    world.Step();  // radius 9: 251 pixels, the centre written uncounted
    EXPECT_EQ(part.TotalPixels(), 250);
    EXPECT_EQ(part.CorrectPixels(), 250);
    // One upload per frame with a live drop, including the two frames in which nothing was painted
    // yet.
    EXPECT_EQ(texture->uploadCount(), uploadsAtStart + 3);
    // The centre is 0.5 * 256 = 128, and the row reaches 9 pixels left but 8 right: 119 to 136,
    // with 137 still blank.
    EXPECT_EQ(texture->GetPixel(119, 128), kRed);
    EXPECT_EQ(texture->GetPixel(136, 128), kRed);
    EXPECT_EQ(texture->GetPixel(137, 128), (Color32{0, 0, 0, 0}));

    // Long enough for the drop to finish and leave the list, after which uploads must stop.
    world.StepSeconds(1.5);
    EXPECT_TRUE(part.Drops().empty());
    const int uploads = texture->uploadCount();
    world.StepFrames(3);
    EXPECT_EQ(texture->uploadCount(), uploads);
    // Every painted pixel reached the texture.
    auto pixels = part.Pixels();
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), texture->pixels().begin()));
    // The divisor is the whole pancake's budget, not this part's own 1000.
    EXPECT_NEAR(pancake->FillPercent(), part.TotalPixels() / 4000.0f, 1e-6);
}

TEST_F(PancakeTest, FillCanPassFullAndCorrectnessFollowsTheColours) {
    // Nine wrong-coloured drops spread over a part that wants red, so the total climbs while the
    // correct count stays at zero.
    for (float v : {0.2f, 0.5f, 0.8f})
        for (float u : {0.2f, 0.5f, 0.8f})
            Part(0).AddDrop({u, v}, engine::ToColor(kGreen));
    world.StepSeconds(1.2);
    EXPECT_GT(pancake->FillPercent(), 1.0f);  // far more than the 4000 pixel budget
    EXPECT_EQ(Part(0).CorrectPixels(), 0);
}

TEST_F(PancakeTest, BakeStopsGrowthAndShowsTheCorrectColour) {
    Part(1).AddDrop({0.3f, 0.3f}, engine::ToColor(kRed));
    // The first paint comes in the third frame, so ten frames leave a drop that has painted and is
    // still growing.
    world.StepFrames(10);
    int painted = Part(1).TotalPixels();
    ASSERT_GT(painted, 0);
    pancake->Bake();
    world.StepFrames(30);
    EXPECT_EQ(Part(1).TotalPixels(), painted);
    // The correct colour is shown whatever was painted: this part received red but turns green,
    // and part 0 turns red without having had a drop.
    EXPECT_EQ(Part(1).Material()->color, engine::ToColor(kGreen));
    EXPECT_EQ(Part(0).Material()->color, engine::ToColor(kRed));
}

// A copy shows the original's paint on its parts and on its side, which only copies show.
TEST_F(PancakeTest, CloneSitsAtTheParentOriginSharesThePaintingAndFreezesAfterASecond) {
    engine::GameObject& plate = world.CreateObject("plate");
    plate.transform().SetPosition({3, 1, 0});
    Part(0).AddDrop({0.5f, 0.5f}, engine::ToColor(kRed));
    world.StepFrames(10);

    Pancake& copy = pancake->Clone({50, 50, 50}, {0, 30, 0}, plate.transform());
    EXPECT_EQ(copy.transform().position(), (engine::Vector3{3, 1, 0}));
    EXPECT_NEAR(copy.transform().eulerAngles().y, 30.0f, 1e-3);
    ASSERT_EQ(copy.Parts().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The very same material object, not an equal one, so the copy draws from the original's
        // texture.
        EXPECT_EQ(copy.Parts()[i]->Material(), Part(i).Material());
        const engine::GameObject* wall = copy.Parts()[i]->side.Get();
        ASSERT_NE(wall, nullptr);
        // The side is the copy's own object, which lets it be shown while the original's stays
        // hidden.
        EXPECT_NE(wall, Part(i).side.Get());
        EXPECT_TRUE(wall->activeInHierarchy());
        EXPECT_FALSE(Part(i).side->activeInHierarchy());
        EXPECT_EQ(wall->GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture,
                  TextureOf(Part(i)));
        EXPECT_TRUE(copy.Parts()[i]->MeshCollider()->convex());
    }
    auto* body = copy.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    // At 60 frames a second the freeze is due around frame 60; checking at 59 and 61 leaves one
    // frame of slack.
    world.StepFrames(59);
    EXPECT_FALSE(body->isKinematic());
    world.StepFrames(2);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(pancake->GetComponent<engine::Rigidbody>(), nullptr);
}

}  // namespace
