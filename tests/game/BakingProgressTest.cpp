/*
 * Checks a baking slider by building it in a test world, moving its marker directly or through a
 * scripted press, and reading back the marker's position and the percent derived from it. A test
 * makes the slider first, since the marker helpers read through the reference stored then.
 * Scripted tests next queue their input, then step the world and compare positions frame by frame.
 * Script times count from the start, so consecutive steps share one timeline.
 */
#include "game/BakingProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "support/WorldFixture.h"
#include "tests/game/BakeSlider.h"

namespace {

using engine::Color;

class BakingProgressTest : public testing_support::WorldTest {
protected:
    // The derived members go before the base's world does, so the input system is taken out of the
    // world while it still exists. Tests without a script leave the pointer null.
    ~BakingProgressTest() override {
        if (input)
            world.RemoveSystem(*input);
    }

    BakingProgress& MakeSlider(float width, std::vector<BakingProgress::ColorPart> parts = {},
                               float increase = 60, float decrease = 30) {
        engine::GameObject& screen = world.CreateObject("screen");
        progress = kitchen_test::AddSlider(screen, width, std::move(parts), increase, decrease);
        return *progress;
    }

    void Play(const std::string& text) {
        const engine::InputScript script = engine::InputScript::Parse(text);
        // A failed assertion returns from this helper only; the calling test carries on without
        // any input.
        ASSERT_TRUE(script.ok()) << script.error()->ToString();
        input = std::make_unique<engine::ScriptedInput>(world,
                                                        engine::InputScriptPlayer(script.events()));
        world.AddSystem(*input);
    }

    engine::RectTransform& Marker() const { return progress->slider->rectTransform(); }
    float MarkerX() const { return Marker().anchoredPosition().x; }

    std::unique_ptr<engine::ScriptedInput> input;
    engine::Ref<BakingProgress> progress;
};

TEST_F(BakingProgressTest, ZonesLieSideBySideFromTheLeftEdgeBehindTheMarker) {
    MakeSlider(400, {{25, Color::red()}, {75, Color::green()}});
    const engine::Transform& track = progress->transform();
    ASSERT_EQ(track.childCount(), 3);
    // Each zone goes first, so the last one made is drawn furthest back.
    EXPECT_EQ(track.GetChild(0).gameObject().name(), "Color part 75");
    EXPECT_EQ(track.GetChild(1).gameObject().name(), "Color part 25");
    EXPECT_EQ(track.GetChild(2).gameObject().name(), "marker");
    struct Expected {
        int child;
        float width, centre;
        Color color;
    };
    // Child 1 is the first part: 25% of 400 is 100 wide, centred at 50. The second takes 75%, 300
    // wide from x = 100, so its centre is 100 + 150 = 250.
    for (const Expected& e : {Expected{1, 100, 50, Color::red()}, {0, 300, 250, Color::green()}}) {
        const engine::GameObject& zone = track.GetChild(e.child).gameObject();
        const auto* rect = zone.GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->rect().size(), engine::Vector2(e.width, 20));
        EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(e.centre, 0));
        EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0.5f));
        EXPECT_EQ(rect->anchorMax(), engine::Vector2(0, 0.5f));
        EXPECT_EQ(zone.GetComponent<engine::Image>()->color, e.color);
    }
    EXPECT_TRUE(progress->Active());
    EXPECT_TRUE(progress->CanMoveBack());
}

TEST_F(BakingProgressTest, ProgressIsTheMarkersWholePercentTruncated) {
    MakeSlider(400);
    const struct {
        float x;
        int progress;
    } cases[] = {{0, 0},    {83.9f, 20},  {84, 21},  {267.9f, 66},
                 {268, 67}, {327.9f, 81}, {328, 82}, {400, 100}};
    // No frame is stepped here, so the percent has to come from the marker's current position:
    // 83.9 / 400 is 20.975%, which gives 20.
    for (const auto& c : cases) {
        Marker().SetAnchoredPosition({c.x, 0});
        EXPECT_EQ(progress->Progress(), c.progress) << c.x;
    }
}

TEST_F(BakingProgressTest, TheMarkerClimbsWhileHeldAndSinksAtItsOwnSpeedUntilTheNextPress) {
    MakeSlider(100, {}, 60, 30);
    Play("0s press 5 5\n1s release 5 5\n1.5s press 5 5\n4s release 5 5\n");
    world.StepSeconds(0.5);  // held 30 frames at one unit a frame
    EXPECT_NEAR(MarkerX(), 30, 1e-3);
    world.StepSeconds(0.5);  // released in frame 60, which already sinks
    EXPECT_NEAR(MarkerX(), 58.5f, 1e-3);
    world.StepSeconds(0.5);  // 29 frames down at half a unit, then a press climbs again
    EXPECT_NEAR(MarkerX(), 45, 1e-3);
    world.StepSeconds(2);  // to the right end and no further
    EXPECT_EQ(MarkerX(), 100);
    // The release at 4 s falls 0.5 s into this stretch. The remaining 3.5 s at 30 units a second
    // would cover 105, enough to reach the edge from 100.
    world.StepSeconds(4);  // back down to the left edge and no further
    EXPECT_EQ(MarkerX(), 0);
    EXPECT_EQ(Marker().anchoredPosition().y, 0);
}

TEST_F(BakingProgressTest, WithoutMoveBackAReleaseLeavesTheMarkerAndInactiveItIgnoresInput) {
    MakeSlider(100);
    progress->SetCanMoveBack(false);
    Play("0s press 5 5\n0.5s release 5 5\n1s press 5 5\n1.5s release 5 5\n");
    world.StepSeconds(0.9);  // held in frames 1 to 29
    const float left = MarkerX();
    EXPECT_NEAR(left, 29, 1e-3);
    progress->SetActive(false);
    // This second spans the whole press from 1 s to 1.5 s, which would move an active marker.
    world.StepSeconds(1);
    EXPECT_EQ(MarkerX(), left);
}

}  // namespace
