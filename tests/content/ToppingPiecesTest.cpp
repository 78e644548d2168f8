#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/Topping.h"
#include "tests/content/ToppingPhaseFixture.h"

namespace {

using engine::Vector3;

// Chocolate drops on a 9:16 phone, the dispenser held where its spout is over a chosen point.
class ToppingPiecesTest : public content_test::ToppingPhaseTest {
protected:
    void SetUp() override {
        // The served copies' turns, as a headless run draws them.
        engine::Random::InitState(1);
        StartToppings(1080, 1920);
        chocolate = toppings->toppings.front();
        toppings->OnToppingClick(*chocolate);
        world.StepFrames(60);  // out at the working pose
    }

    // Holds the dispenser with its spout over (x, z) for `frames` (two pieces in 15), then
    // lets the pieces fall for two seconds. Returns them.
    std::vector<engine::Ref<engine::GameObject>> DropOver(float x, float z, int frames = 15) {
        const size_t before = Pieces().size();
        engine::Transform& self = chocolate->transform();
        const Vector3 spout = chocolate->spawnPoint->position();
        self.SetPosition(self.position() + Vector3{x - spout.x, 0, z - spout.z});
        Hold(OnScreen(self.position()), frames);
        world.StepFrames(120);
        std::vector<engine::Ref<engine::GameObject>> all = Pieces();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    // Every piece in the scene: dropped pieces are named after their template.
    std::vector<engine::Ref<engine::GameObject>> Pieces() const {
        std::vector<engine::Ref<engine::GameObject>> found;
        for (size_t i = 0; i < world.rootCount(); ++i)
            for (auto* t : world.root(i).GetComponentsInChildren<engine::Transform>(true))
                if (t->gameObject().name().starts_with("topping "))
                    found.emplace_back(t->gameObject());
        return found;
    }

    engine::Ref<Topping> chocolate;
};

// Over the plate's face, out to near its rim, a piece comes to rest on it; past the rim, also where
// a square around the plate would reach, it falls away below the counter; and when the order is
// given no piece is left anywhere.
TEST_F(ToppingPiecesTest, PiecesRestOnlyOnThePlateAndAllGoWhenTheOrderIsGiven) {
    const struct {
        float x, z;
        bool rests;
    } drops[] = {{1.1f, 0.9f, true},  {-1.0f, -0.8f, true},  {1.13f, -1.13f, true},
                 {1.5f, 1.5f, false}, {-1.55f, 1.4f, false}, {1.45f, -1.5f, false}};
    for (const auto& drop : drops)
        for (const auto& piece : DropOver(drop.x, drop.z)) {
            ASSERT_TRUE(piece);
            const float y = piece->transform().position().y;
            EXPECT_EQ(y > 0.0f, drop.rests) << drop.x << ", " << drop.z << ": at height " << y;
        }
    controller->GiveOrder();
    world.StepFrames(2);
    EXPECT_TRUE(Pieces().empty());
}

// A level's worth of pieces dropped over the plate's face, five at each of five places, all
// stay on the plate however long they lie there, on the pancakes or on one another.
TEST_F(ToppingPiecesTest, ALevelsPiecesLieOnThePlateForGood) {
    const float plate = controller->plate->transform().position().y;
    const struct {
        float x, z;
    } spots[] = {{0, 0}, {0.7f, 0.4f}, {-0.6f, 0.7f}, {-0.8f, -0.5f}, {0.5f, -0.8f}};
    std::vector<engine::Ref<engine::GameObject>> pieces;
    for (const auto& spot : spots)
        for (const auto& piece : DropOver(spot.x, spot.z, 50))
            pieces.push_back(piece);
    ASSERT_EQ(pieces.size(), static_cast<size_t>(chocolate->maxCount));
    for (int frame = 0; frame < 600; ++frame) {
        world.Step();
        for (const auto& piece : pieces) {
            ASSERT_TRUE(piece);
            const Vector3 at = piece->transform().position();
            ASSERT_GT(at.y, plate) << "a piece fell off or through at (" << at.x << ", " << at.z
                                   << "), " << frame << " frames into the wait";
        }
    }
}

}  // namespace
