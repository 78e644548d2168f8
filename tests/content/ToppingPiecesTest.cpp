#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/Topping.h"
#include "tests/content/ToppingPhaseFixture.h"

namespace {

using engine::Vector3;

// Chocolate drops on a 9:16 phone, the dispenser held where its spout is over a chosen point.
class ToppingPiecesTest : public content_test::ToppingPhaseTest {
protected:
    void SetUp() override {
        StartToppings(1080, 1920);
        chocolate = toppings->toppings.front();
        toppings->OnToppingClick(*chocolate);
        world.StepFrames(60);  // out at the working pose
    }

    // Holds the dispenser with its spout over (x, z) while it drops two pieces, then lets the
    // pieces fall for two seconds. Returns them.
    std::vector<engine::Ref<engine::GameObject>> DropOver(float x, float z) {
        const size_t before = Pieces().size();
        engine::Transform& self = chocolate->transform();
        const Vector3 spout = chocolate->spawnPoint->position();
        self.SetPosition(self.position() + Vector3{x - spout.x, 0, z - spout.z});
        Hold(OnScreen(self.position()), 15);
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

// Over the plate's face a piece comes to rest on it; past the rim, also where a square around
// the plate would reach, it falls away below the counter; and when the order is given no piece
// is left anywhere.
TEST_F(ToppingPiecesTest, PiecesRestOnlyOnThePlateAndAllGoWhenTheOrderIsGiven) {
    const struct {
        float x, z;
        bool rests;
    } drops[] = {{1.1f, 0.9f, true},
                 {-1.0f, -0.8f, true},
                 {1.5f, 1.5f, false},
                 {-1.55f, 1.4f, false},
                 {1.45f, -1.5f, false}};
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

}  // namespace
