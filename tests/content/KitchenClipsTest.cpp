#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/Objects.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameController.h"
#include "game/Pancake.h"
#include "tests/content/ContentSceneFixture.h"

namespace {

using engine::Vector3;

// Every level's pancake lies in the pan at once while the pan rocks and flips.
class PancakeInPanTest : public content_test::ContentSceneTest {
protected:
    void SetUp() override {
        Build();
        controller->LoadLevel();
        for (const auto& pancake : controller->pancakes)
            if (pancake)
                engine::Instantiate(*pancake, controller->pancakeContainer.Get());
        for (auto* renderer :
             controller->panAnimator->GetComponentsInChildren<engine::MeshRenderer>())
            if (renderer->gameObject().name() == "inside")
                inside = renderer->transform();
        ASSERT_TRUE(inside);
    }

    // How far the lowest drawn point of any pancake lies above the pan's inside: where it is
    // below, the pan hides that part of the pancake.
    float Clearance() const {
        const Vector3 origin = inside->position();
        const Vector3 up = inside->up();
        float lowest = std::numeric_limits<float>::infinity();
        for (auto* filter : controller->pancakeContainer->gameObject()
                                .GetComponentsInChildren<engine::MeshFilter>())
            if (auto mesh = filter->sharedMesh())
                for (const Vector3& vertex : mesh->vertices())
                    lowest = std::min(
                        lowest,
                        Vector3::Dot(filter->transform().TransformPoint(vertex) - origin, up));
        return lowest;
    }

    engine::Ref<engine::Transform> inside;
};

TEST_F(PancakeInPanTest, StaysAboveThePanWhileItBakesAndFlips) {
    controller->Baking();
    // Two turns of the rocking loop.
    for (int frame = 1; frame <= 60; ++frame) {
        world.Step();
        ASSERT_GT(Clearance(), 0.0f) << "baking, frame " << frame;
    }
    controller->StopBaking();
    world.StepFrames(6);
    controller->BakeFinished(GameController::BakeState::Excelent);
    for (int frame = 1; frame < 48; ++frame) {
        world.Step();
        ASSERT_GT(Clearance(), 0.0f) << "flipping, frame " << frame;
    }
}

}  // namespace
