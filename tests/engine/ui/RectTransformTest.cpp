/*
 * Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a
 * rectangle, and how that rectangle follows changes of its parent. The tests hang children under
 * one panel with round numbers, so each expected value can be worked out by hand. In each axis the
 * size is the parent's size times the anchor span plus the size delta, and the pivot lies at the
 * anchor point plus the anchored position. rect() is relative to that pivot; worldRect() is the
 * upright box around the result in world space.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Objects.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

void ExpectRectNear(const Rect& actual, const Rect& expected, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

// A 400 x 200 panel centred on (1000, 500) in world space, without a canvas.
class RectTransformTest : public testing_support::WorldTest {
protected:
    // The world belongs to the base class and is built before the members, so the reference can be
    // bound here. The panel then covers x 800 to 1200 and y 400 to 600.
    RectTransformTest() : panelObject(world.CreateObject("panel")) {
        panel = &panelObject.AddComponent<RectTransform>();
        panel->SetSizeDelta({400, 200});
        panel->SetAnchoredPosition({1000, 500});
    }

    // The new child has its default layout: centred anchors and pivot, 100 x 100.
    RectTransform& Child(GameObject& parent, const char* name = "child") {
        return parent.CreateChild(name).AddComponent<RectTransform>();
    }

    GameObject& panelObject;
    RectTransform* panel;
};

struct LayoutCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Relative to the pivot, so its corner is minus pivot times size.
    Rect local;
    Rect world;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    // In the inset case the anchor is the panel's corner (1200, 600). The offset puts the pivot,
    // here the upper-right corner, at (1195, 595), and 50 less on both axes gives (1145, 545). In
    // the stretched case the size delta is what the panel's size changes by: 400 - 20 = 380 and
    // 200 - 10 = 190.
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {-50, -25, 100, 50},
         {950, 475, 100, 50}},
        {"from the lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {10, 20},
         {0, 0, 100, 50},
         {810, 420, 100, 50}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {-190, -95, 380, 190},
         {810, 405, 380, 190}},
        {"upper-right corner inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {50, 50},
         {-5, -5},
         {-50, -50, 50, 50},
         {1145, 545, 50, 50}},
        {"horizontal band on the middle",
         {0, 0.5f},
         {1, 0.5f},
         {0, 0.5f},
         {0, 30},
         {0, 0},
         {0, -15, 400, 30},
         {800, 485, 400, 30}},
        {"off-centre pivot moves the rect, not the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 1},
         {100, 40},
         {0, 0},
         {-25, -40, 100, 40},
         {975, 460, 100, 40}},
    };
    for (const LayoutCase& c : cases) {
        // The children pile up on the panel but don't influence each other, so one panel serves
        // all the cases.
        RectTransform& child = Child(panelObject, c.label);
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchoredPosition);
        ExpectRectNear(child.rect(), c.local, c.label);
        ExpectRectNear(child.worldRect(), c.world, c.label);
        // Reading the anchored position back shows that the place derived from it is consistent
        // with the value set.
        EXPECT_TRUE(Vector2::Approximately(child.anchoredPosition(), c.anchoredPosition))
            << c.label;
    }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentChanges) {
    RectTransform& corner = Child(panelObject, "corner");
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({50, 50});
    corner.SetAnchoredPosition({-5, -5});
    // A full stretch without margin makes this grandchild a copy of the corner's rectangle, so it
    // shows whether a change of the panel travels down two levels.
    RectTransform& fill = Child(corner.gameObject(), "fill");
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetSizeDelta({0, 0});
    fill.SetAnchoredPosition({0, 0});

    panel->SetSizeDelta({600, 300});  // now spans x 700..1300, y 350..650
    // The panel's upper-right corner is now (1300, 650). Inset by 5 and less the size of 50, the
    // child starts at (1245, 595).
    ExpectRectNear(corner.worldRect(), {1245, 595, 50, 50}, "after resize");
    ExpectRectNear(fill.worldRect(), {1245, 595, 50, 50}, "grandchild after resize");

    // The anchored position stays at (1000, 500) and now names the lower-left corner, so the panel
    // covers 1000 to 1600 by 500 to 800 and takes its children along.
    panel->SetPivot({0, 0});  // the panel's lower-left corner moves to its pivot
    ExpectRectNear(panel->worldRect(), {1000, 500, 600, 300}, "panel after pivot");
    ExpectRectNear(corner.worldRect(), {1545, 745, 50, 50}, "after pivot");
    EXPECT_TRUE(Vector2::Approximately(corner.anchoredPosition(), {-5, -5}));

    // Moving one anchor keeps the size delta of 50, which now adds to the panel's whole size: 600
    // + 50 by 300 + 50. The pivot is still the upper-right corner, hence the negative local
    // origin.
    corner.SetAnchorMin({0, 0});  // now stretches from the panel's lower-left to upper-right
    ExpectRectNear(corner.rect(), {-650, -350, 650, 350}, "stretched corner");
    ExpectRectNear(fill.rect(), {-325, -175, 650, 350}, "grandchild follows the stretch");
}

TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors) {
    RectTransform& inset = Child(panelObject);
    inset.SetAnchorMin({0, 0});
    inset.SetAnchorMax({1, 1});
    inset.SetOffsetMin({10, 20});
    inset.SetOffsetMax({-30, -40});
    // The lower-left corner is 800 + 10, 400 + 20 and the upper-right one 1200 - 30, 600 - 40,
    // which leaves 360 x 140.
    ExpectRectNear(inset.worldRect(), {810, 420, 360, 140}, "inset");
    // The size delta is the difference of the offsets, -30 - 10 = -40 and -40 - 20 = -60. The
    // anchored position is the lower offset plus pivot times that: 10 - 20 = -10 and 20 - 30 =
    // -10.
    EXPECT_TRUE(Vector2::Approximately(inset.sizeDelta(), {-40, -60}));
    EXPECT_TRUE(Vector2::Approximately(inset.anchoredPosition(), {-10, -10}));
    EXPECT_TRUE(Vector2::Approximately(inset.offsetMin(), {10, 20}));
    EXPECT_TRUE(Vector2::Approximately(inset.offsetMax(), {-30, -40}));

    // The width asked for is the final one, so the size delta has to make up for the stretched
    // anchors: 100 - 400 = -300. The other axis is left alone.
    inset.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(inset.rect().width, 100, 1e-4f);
    EXPECT_NEAR(inset.rect().height, 140, 1e-4f);
}

TEST_F(RectTransformTest, ScreenPointsMapThroughRotationAndScale) {
    RectTransform& child = Child(panelObject);
    child.SetSizeDelta({100, 20});
    child.transform().SetLocalEulerAngles({0, 0, 90});
    child.transform().SetLocalScale({2, 2, 1});
    // Rotated a quarter turn and doubled: 40 wide, 200 tall around (1000, 500).
    ExpectRectNear(child.worldRect(), {980, 400, 40, 200}, "rotated");
    const auto corners = child.GetWorldCorners();
    // Local (-50, -10) doubles to (-100, -20), and the quarter turn carries it to (20, -100) from
    // the centre. The corners keep their local order, so the first one is not the lower-left
    // corner on screen.
    EXPECT_NEAR(corners[0].x, 1020, 1e-3f);  // the local lower-left corner
    EXPECT_NEAR(corners[0].y, 400, 1e-3f);

    // Both points are chosen to fail without the rotation: lying flat, the doubled child would
    // cover 900 to 1100 by 480 to 520, which leaves out the first point and takes in the second.
    EXPECT_TRUE(child.ContainsScreenPoint({1000, 590}));
    EXPECT_FALSE(child.ContainsScreenPoint({1040, 500}));
    const auto local = child.ScreenPointToLocalPoint({1010, 550});
    ASSERT_TRUE(local.has_value());
    // The way back from the centre: (10, 50) turned back is (50, -10), and half of that is (25,
    // -5).
    EXPECT_NEAR(local->x, 25, 1e-3f);
    EXPECT_NEAR(local->y, -5, 1e-3f);

    // A zero scale flattens the child and can't be undone, so no local point exists even for its
    // own centre, and the hit test says no instead of dividing by zero.
    child.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(child.ScreenPointToLocalPoint({1000, 500}).has_value());
    EXPECT_FALSE(child.ContainsScreenPoint({1000, 500}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalOne) {
    GameObject& other = world.CreateObject("other");
    RectTransform& second = other.AddComponent<RectTransform>();
    second.SetSizeDelta({100, 100});
    second.SetAnchoredPosition({0, 0});

    RectTransform& child = Child(panelObject);
    child.SetSizeDelta({40, 40});
    child.SetAnchoredPosition({30, 10});
    // With true the world place is kept and the anchored position worked out anew. The second
    // rectangle is centred on the origin, so the child's centre (1030, 510) becomes its anchored
    // position.
    child.transform().SetParent(&second.transform(), true);
    ExpectRectNear(child.worldRect(), {1010, 490, 40, 40}, "world position stays");
    EXPECT_TRUE(Vector2::Approximately(child.anchoredPosition(), {1030, 510}));

    child.transform().SetParent(&panel->transform(), false);
    // The anchor is now the middle of the panel's left edge, (800, 500). The pivot goes 20 to the
    // right of it, which is half the child's width, so the child touches the edge.
    child.SetAnchorMin({0, 0.5f});
    child.SetAnchorMax({0, 0.5f});
    child.SetAnchoredPosition({20, 0});
    ExpectRectNear(child.worldRect(), {800, 480, 40, 40}, "placed anew in the panel");
}

TEST_F(RectTransformTest, CopiesKeepTheLayout) {
    auto templateRoot = engine::CreateTemplate("template");
    RectTransform& root = templateRoot->AddComponent<RectTransform>();
    root.SetSizeDelta({200, 100});
    RectTransform& badge = templateRoot->CreateChild("badge").AddComponent<RectTransform>();
    badge.SetAnchorMin({1, 1});
    badge.SetAnchorMax({1, 1});
    badge.SetSizeDelta({20, 20});
    badge.SetAnchoredPosition({-10, -10});

    GameObject& copy = engine::Instantiate(*templateRoot, &panel->transform());
    auto* copiedBadge = copy.child(0).GetComponent<RectTransform>();
    ASSERT_NE(copiedBadge, nullptr);
    // The copy lands centred on the panel and covers 900 to 1100 by 450 to 550. The badge's centre
    // is 10 inside its upper-right corner, at (1090, 540), so the badge starts at (1080, 530).
    ExpectRectNear(copiedBadge->worldRect(), {1080, 530, 20, 20}, "copied badge");
    EXPECT_TRUE(Vector2::Approximately(copiedBadge->anchoredPosition(), {-10, -10}));
}

TEST_F(RectTransformTest, RequireAddsOnlyWhenMissing) {
    EXPECT_EQ(&RectTransform::Require(panelObject), panel);
    GameObject& bare = world.CreateObject("bare");
    RectTransform& added = RectTransform::Require(bare);
    EXPECT_EQ(bare.GetComponent<RectTransform>(), &added);
    // Counting the components makes sure that Require added exactly one.
    EXPECT_EQ(bare.GetComponents<RectTransform>().size(), 1u);
}

TEST_F(RectTransformTest, ValuesThatAreNotFiniteAreRejected) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    RectTransform& child = Child(panelObject);
    EXPECT_THROW(child.SetAnchorMin({nan, 0}), std::invalid_argument);
    EXPECT_THROW(child.SetAnchorMax({0, inf}), std::invalid_argument);
    EXPECT_THROW(child.SetPivot({nan, nan}), std::invalid_argument);
    EXPECT_THROW(child.SetSizeDelta({-inf, 0}), std::invalid_argument);
    EXPECT_THROW(child.SetAnchoredPosition({0, nan}), std::invalid_argument);
    EXPECT_THROW(child.SetOffsetMin({nan, 0}), std::invalid_argument);
    EXPECT_THROW(child.SetOffsetMax({0, inf}), std::invalid_argument);
    EXPECT_THROW(child.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, nan),
                 std::invalid_argument);
    // The default layout is intact, so each setter rejects its value before storing any part of
    // it. A single NaN let through would spread to the children's rectangles.
    ExpectRectNear(child.rect(), {-50, -50, 100, 100}, "unchanged");
}

}  // namespace
