/*
 * Checks a scroll view by sending mouse input through the event system, stepping the world and
 * reading the content's anchored x. The fixture builds the viewport, content and change log, and
 * each test picks a movement type, and inertia where it matters, before it drags. Scrolling
 * towards the right end makes x negative: the content is 1200 wide in a 400 view, so x runs from 0
 * to -800 and the normalized position is -x / 800. Drags go through Drag(), which steps the world
 * after each input so that the scroll reacts before the next one.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;
using ui_test::DragRecorder;
using ui_test::Journal;
using ui_test::UiTest;

// A 400 x 200 viewport at (100, 100) over a 1200 x 200 strip that scrolls sideways.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        GameObject& view = Element("viewport", {100, 100, 400, 200});
        view.AddComponent<engine::RectMask2D>();
        GameObject& strip = Element("content", {0, 0, 1200, 200}, &view);
        content = strip.GetComponent<RectTransform>();
        scroll = view.AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        // The handler writes to moves through this. The subscription is declared after moves, so
        // it is destroyed before the vector.
        subscription = scroll->onValueChanged.Subscribe([this](Vector2 p) { moves.push_back(p); });
        // Drag() hard-codes a first move of 10 pixels to match this threshold; change both
        // together.
        events->pixelDragThreshold = 10;
    }

    float x() const { return content->anchoredPosition().x; }

    // Presses at `from`, crosses the threshold to the right or left, then moves by `by` in
    // `frames` equal steps and releases where it stopped.
    void Drag(Vector2 from, Vector2 by, int frames = 1, bool release = true) {
        MouseDown(from);
        world.Step();
        // The threshold move is extra to `by`: from (300, 200) by (-100, 30) starts at (290, 200)
        // and ends at (190, 230).
        const Vector2 start = from + Vector2(by.x < 0 ? -10.0f : 10.0f, 0);
        MouseMove(start);
        world.Step();
        for (int i = 1; i <= frames; ++i) {
            // Each position is computed from start, so rounding does not add up and the last frame
            // lands exactly on start + by.
            MouseMove(start + by * (static_cast<float>(i) / frames));
            world.Step();
        }
        if (release) {
            // Releasing at the last position adds no movement of its own.
            MouseUp(start + by);
            world.Step();
        }
    }

    engine::Ref<RectTransform> content;
    engine::Ref<ScrollRect> scroll;
    std::vector<Vector2> moves;
    engine::Subscription subscription;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAlongItsAxisOnly) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    Drag({300, 200}, {-100, 30}, 1, false);
    EXPECT_TRUE(scroll->dragging());
    EXPECT_FLOAT_EQ(x(), -100);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    EXPECT_FALSE(moves.empty());
    // 100 pixels of the 1200 - 400 = 800 that can scroll, so 0.125.
    EXPECT_NEAR(moves.back().x, 100.0f / 800.0f, 1e-5f);
    MouseUp({190, 230});
    world.Step();
    EXPECT_FALSE(scroll->dragging());
    EXPECT_FLOAT_EQ(x(), -100);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    Drag({300, 200}, {150, 0});
    EXPECT_FLOAT_EQ(x(), 0);
    // Four frames of -500 each: the second would already reach -1000, so the limit has to hold
    // while the drag goes on.
    Drag({450, 200}, {-2000, 0}, 4);
    EXPECT_FLOAT_EQ(x(), -800);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, ElasticContentResistsPastTheEdgeAndSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->inertia = false;
    Drag({200, 200}, {100, 0}, 1, false);
    const float stretched = x();
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 100);
    MouseMove({410, 200});  // further out resists more
    world.Step();
    // The pointer went from x 310 to 410, so 100 more pixels of pull must move the content on, but
    // by less than 100.
    EXPECT_GT(x(), stretched);
    EXPECT_LT(x() - stretched, 100);

    MouseUp({410, 200});
    // Lets the release take effect before the first sample of the spring is taken.
    world.Step();
    float previous = x();
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        // Never rising and never below 0 means that the spring returns without overshooting the
        // edge.
        EXPECT_LE(x(), previous);
        EXPECT_GE(x(), 0);
        previous = x();
    }
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndSlowsDown) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    Drag({450, 200}, {-200, 0}, 4);
    EXPECT_LT(scroll->velocity().x, 0);
    const float released = x();
    std::vector<float> steps;
    float previous = released;
    // The frame limit ends the loop even if the velocity never reaches zero; the check after it
    // then fails.
    for (int frame = 0; frame < 600 && scroll->velocity().x != 0; ++frame) {
        world.Step();
        // The content glides left, so previous - x() is the positive distance covered in this
        // frame.
        steps.push_back(previous - x());
        previous = x();
    }
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    // Makes sure that the glide lasted long enough for the comparison below to mean something.
    ASSERT_GT(steps.size(), 10u);
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_LE(steps[i], steps[i - 1] + 1e-4f);
    EXPECT_LT(x(), released);
    const float resting = x();
    world.StepFrames(10);
    // Compared exactly: with zero velocity the content may not creep at all.
    EXPECT_EQ(x(), resting);

    scroll->SetVelocity({300, 0});
    world.Step();
    EXPECT_GT(x(), resting);
    scroll->StopMovement();
    const float stopped = x();
    world.Step();
    EXPECT_EQ(x(), stopped);
}

TEST_F(ScrollRectTest, TheNormalizedPositionReadsAndSetsTheScroll) {
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(x(), -800);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(x(), -400);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.5f);
    scroll->SetHorizontalNormalizedPosition(3);
    EXPECT_FLOAT_EQ(x(), -800);
    // One event for each of the three calls above, the out-of-range one included, since each of
    // them moved the content.
    EXPECT_EQ(moves.size(), 3u);
    // NaN cannot be clamped into 0..1 as the 3 above was, so it is refused.
    EXPECT_THROW(scroll->SetHorizontalNormalizedPosition(std::numeric_limits<float>::quiet_NaN()),
                 std::invalid_argument);
    scroll->SetVerticalNormalizedPosition(1);  // the strip is as tall as the view
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, ASmallContentRestsWhereItsPivotPutsIt) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    content->SetSizeDelta({100, 200});
    content->SetAnchoredPosition({150, 0});
    world.Step();
    EXPECT_FLOAT_EQ(x(), 0);
    content->SetPivot({1, 0});  // keeps its anchored position: its right edge is at 0 now
    world.Step();
    // With the pivot on the right, the content rests against the viewport's right edge, 100 + 400
    // = 500.
    EXPECT_FLOAT_EQ(content->worldRect().xMax(), 500);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, OtherDragHandlersOnTheAreaHearTheSameDrag) {
    auto& pages = scroll->gameObject().AddComponent<DragRecorder>();
    scroll->inertia = false;
    Drag({450, 200}, {-100, 0}, 2);
    EXPECT_FLOAT_EQ(x(), -100);
    // The first Drag comes from the 10 pixel threshold move and the other two from the two frames.
    // The content moved by -100 and not -110, so the threshold distance does not scroll.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"d:BeginDrag", "d:Drag", "d:Drag", "d:Drag", "d:EndDrag"}));
    EXPECT_EQ(pages.deltas.size(), 3u);
}

}  // namespace
