/*
 * Holds the canvas walk that a world keeps between frames to the answers of one built from
 * scratch. The fixture builds a scene of overlapping, masked, nested and grouped elements and
 * files its objects by name; ExpectAsFresh then compares the kept and the fresh walk entry by
 * entry and hit by hit. One test runs a chain of changes with a comparison after each, and another
 * counts walks to show that unchanged frames reuse the result. The last two move elements in the
 * middle of a frame and check which element the pointer finds.
 */
#include "engine/ui/CanvasWalk.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::CanvasWalk;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::Vector2;
using ui_test::Journal;
using ui_test::UiTest;

using Entries = std::vector<std::string>;

// Moves its element once, in its Update, when armed.
class Mover : public engine::Behaviour {
public:
    Ref<engine::RectTransform> target;
    Vector2 to;
    bool armed = false;

protected:
    void Update() override {
        // Disarming at the end limits each arming to one move, and an armed mover without a target
        // does nothing.
        if (armed && target)
            target->SetAnchoredPosition(to);
        armed = false;
    }
};

// Steps aside as soon as it is pressed.
class Dodger : public ui_test::PointerRecorder {
public:
    // The base records the press first; then the element leaves, so a release handled later in the
    // same frame has to be tested against the new place.
    void OnPointerDown(const engine::PointerEventData& e) override {
        PointerRecorder::OnPointerDown(e);
        GetComponent<engine::RectTransform>()->SetAnchoredPosition({900, 1800});
    }
};

class CanvasWalkTest : public UiTest {
protected:
    // Overlapping panels, a masked scroll view, a nested canvas, a canvas group, a bar as wide
    // as the screen, a text and a second root canvas under an object with a group of its own.
    void BuildScene() {
        Add(Element("back", {0, 0, 1080, 1920}));
        GameObject& panel = Add(Element("panel", {100, 100, 500, 500}));
        Add(Element("left", {20, 20, 200, 200}, &panel));
        // Left covers 20 to 220 and right 150 to 350 on both axes of the panel, so they share the
        // square from 150 to 220, where sibling order decides which is hit first.
        Add(Element("right", {150, 150, 200, 200}, &panel));
        GameObject& viewport = Add(Element("viewport", {600, 100, 300, 300}, nullptr, false));
        viewport.AddComponent<engine::RectMask2D>();
        // The content is twice as wide as its viewport, so part of it lies outside the mask until
        // it is scrolled.
        GameObject& content = Add(Element("content", {0, 0, 600, 300}, &viewport));
        Add(Element("item", {250, 50, 100, 100}, &content));  // across the mask's edge
        GameObject& nested = Add(Element("nested", {100, 700, 400, 400}));
        nested.AddComponent<engine::Canvas>();
        Add(Element("inner", {50, 50, 100, 100}, &nested));
        GameObject& grouped = Add(Element("grouped", {600, 700, 300, 300}));
        grouped.AddComponent<engine::CanvasGroup>();
        Add(Element("free", {10, 10, 100, 100}, &grouped));
        // The width of 0 is added to the span between the anchors, so with anchorMax at 1 across,
        // the bar takes its width from its parent. A screen resize therefore changes it though
        // nothing touches its own transform.
        Add(Element("bar", {0, 1500, 0, 50}))
            .GetComponent<engine::RectTransform>()
            ->SetAnchorMax({1, 0});
        Add(Element("label", {100, 1200, 300, 100}, nullptr, false))
            .AddComponent<engine::Text>()
            .text = "hi";

        // The group sits above the root canvas, outside the canvas's own subtree, so a change to
        // it has to reach the walk from there.
        GameObject& holder = Add(world.CreateObject("holder"));
        holder.AddComponent<engine::CanvasGroup>();
        GameObject& top = Add(holder.CreateChild("top canvas"));
        top.AddComponent<engine::Canvas>();
        Add(Element("overlay", {0, 0, 300, 300}, &top));
    }

    // Files the object under its name and hands it back for chaining. A second object with the
    // same name would replace the first in the map, so names in the scene have to differ.
    GameObject& Add(GameObject& object) {
        objects[object.name()] = Ref<GameObject>(object);
        return object;
    }
    // Throws std::out_of_range for a name that was never added.
    GameObject& Object(const std::string& name) { return *objects.at(name); }
    engine::RectTransform& RectOf(const std::string& name) {
        return *Object(name).GetComponent<engine::RectTransform>();
    }
    template <class T>
    T& Part(const std::string& name) {
        return *Object(name).GetComponent<T>();
    }

    // Names keep the order of the hits, so comparing two lists also compares what lies in front of
    // what.
    static Entries Names(const std::vector<engine::RaycastResult>& hits) {
        Entries names;
        for (const auto& hit : hits)
            names.push_back(hit.gameObject->name());
        return names;
    }

    // The kept walk, brought up to date as drawing or a query would, against a walk made
    // afresh: the same graphics drawn the same way and the same hits all over the screen.
    void ExpectAsFresh(const std::string& label) {
        // The kept walk is read straight from Of, while a walk constructed directly needs its own
        // Update before its entries mean anything.
        CanvasWalk& kept = CanvasWalk::Of(world);
        CanvasWalk fresh(world);
        fresh.Update();
        // The loop indexes both lists with the same i, so a difference in length has to stop the
        // check here.
        ASSERT_EQ(kept.entries().size(), fresh.entries().size()) << label;
        for (size_t i = 0; i < fresh.entries().size(); ++i) {
            const CanvasWalk::Entry& a = kept.entries()[i];
            const CanvasWalk::Entry& b = fresh.entries()[i];
            const bool same = a.graphic == b.graphic && a.matrix == b.matrix && a.area == b.area &&
                              a.clip == b.clip && a.visible == b.visible &&
                              a.raycastsAllowed == b.raycastsAllowed;
            ASSERT_TRUE(same) << label << ": entry " << i << " of "
                              << b.graphic->gameObject().name();
        }
        std::vector<engine::RaycastResult> keptHits, freshHits;
        // The grid has 27 columns (5 to 1045) and 48 rows (5 to 1885). It keeps that extent after
        // the screen is made smaller, so points beyond the new edges are compared too.
        for (float x = 5; x < 1080; x += 40)
            for (float y = 5; y < 1920; y += 40) {
                kept.RaycastAll({x, y}, keptHits);
                fresh.RaycastAll({x, y}, freshHits);
                ASSERT_EQ(Names(keptHits), Names(freshHits)) << label << " at " << x << ", " << y;
            }
    }

    // Names of destroyed objects stay in the map, so a change listed after the destruction of
    // "right" or "item" must not look them up.
    std::map<std::string, Ref<GameObject>> objects;
};

TEST_F(CanvasWalkTest, AKeptWalkAnswersAsAFreshOneAfterEveryKindOfChange) {
    BuildScene();
    ExpectAsFresh("built");
    const struct {
        const char* label;
        // Objects are looked up when the change runs, not when the table is built, so each change
        // finds the scene as the earlier ones left it.
        std::function<void()> change;
    } changes[] = {
        {"moved",
         [&] {
             RectOf("left").SetAnchoredPosition({300, 10});
         }},
        {"resized",
         [&] {
             RectOf("panel").SetSizeDelta({600, 450});
         }},
        {"turned",
         [&] {
             Object("right").transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"scaled flat",
         [&] {
             // A zero scale across flattens the matrix so that it has no inverse, and a screen
             // point cannot be mapped back into the element.
             Object("inner").transform().SetLocalScale({0, 1, 1});
         }},
        {"sibling order", [&] { Object("right").transform().SetAsFirstSibling(); }},
        {"reparented under the mask",
         [&] { Object("left").transform().SetParent(&Object("content").transform(), false); }},
        {"scrolled",
         [&] {
             // Takes the item from 250 to 350, across the mask's edge at 300, to 50 to 150, inside
             // it.
             RectOf("content").SetAnchoredPosition({-200, 0});
         }},
        {"deactivated", [&] { Object("panel").SetActive(false); }},
        {"image disabled", [&] { Part<Image>("back").SetEnabled(false); }},
        {"not a raycast target", [&] { Part<Image>("content").raycastTarget = false; }},
        {"mask disabled", [&] { Part<engine::RectMask2D>("viewport").SetEnabled(false); }},
        {"mask enabled", [&] { Part<engine::RectMask2D>("viewport").SetEnabled(true); }},
        {"nested canvas disabled", [&] { Part<engine::Canvas>("nested").SetEnabled(false); }},
        {"nested canvas enabled", [&] { Part<engine::Canvas>("nested").SetEnabled(true); }},
        {"nested canvas disabled again", [&] { Part<engine::Canvas>("nested").SetEnabled(false); }},
        {"disabled nested canvas destroyed",
         [&] { world.DestroyImmediate(Part<engine::Canvas>("nested")); }},
        {"group lets raycasts through",
         [&] { Part<engine::CanvasGroup>("grouped").blocksRaycasts = false; }},
        {"child ignores the group",
         [&] { Object("free").AddComponent<engine::CanvasGroup>().ignoreParentGroups = true; }},
        {"group above a root canvas",
         [&] { Part<engine::CanvasGroup>("holder").blocksRaycasts = false; }},
        {"sorting order", [&] { Part<engine::Canvas>("top canvas").sortingOrder = -1; }},
        {"screen resized", [&] { engine::Screen::SetResolution(900, 1600); }},
        {"scaler added",
         [&] {
             // The new screen size and the new scaler reach the walk together, as one update.
             engine::Screen::SetResolution(540, 960);
             canvasObject->AddComponent<engine::CanvasScaler>();
         }},
        {"reactivated", [&] { Object("panel").SetActive(true); }},
        {"image added", [&] { Object("viewport").AddComponent<Image>(); }},
        {"mask added", [&] { Object("panel").AddComponent<engine::RectMask2D>(); }},
        {"destroyed at once", [&] { world.DestroyImmediate(Object("right")); }},
        {"destroyed at the frame's end",
         [&] {
             // Destroy waits for the end of the frame, so a step has to pass before the
             // comparison.
             world.Destroy(Object("item"));
             world.Step();
         }},
        {"copied", [&] { world.Instantiate(Object("panel"), &canvasObject->transform()); }},
        {"canvas disabled", [&] { canvas->SetEnabled(false); }},
    };
    // Order matters, because changes pile up: the panel is reactivated only after it was
    // deactivated, and disabling the main canvas comes last because it affects nearly the whole
    // scene. A failed ASSERT leaves only ExpectAsFresh, so the changes after it still run.
    for (const auto& c : changes) {
        c.change();
        ExpectAsFresh(c.label);
    }
}

TEST_F(CanvasWalkTest, QuietFramesAndRepeatedQueriesWalkTheCanvasesOnce) {
    BuildScene();
    canvasObject->AddComponent<engine::CanvasScaler>();
    // These frames and the call to Of below come before the count is read, so walks caused by
    // building the scene are not held against the loop.
    world.StepFrames(2);
    const CanvasWalk& walk = CanvasWalk::Of(world);
    const uint64_t walks = walk.walks();
    for (int frame = 0; frame < 5; ++frame) {
        // The pointer moves in each frame and several queries follow, but no element changes, so
        // the count must stay where it was.
        engine::Input::PointerMove(400, 400 + frame);
        world.Step();
        EXPECT_EQ(HitName({400, 400}), "right");
        EXPECT_TRUE(events->IsPointerOverGameObject());
    }
    EXPECT_EQ(CanvasWalk::Of(world).walks(), walks);

    // Right goes from 250..450 to 450..650 on screen. The point 400 then falls through to the
    // panel, which covers 100 to 600, and 500 finds right in its new place. Two queries after one
    // change may cost only one walk.
    RectOf("right").SetAnchoredPosition({350, 350});
    EXPECT_EQ(HitName({400, 400}), "panel");
    EXPECT_EQ(HitName({500, 500}), "right");
    EXPECT_EQ(walk.walks(), walks + 1);
}

TEST_F(CanvasWalkTest, APressFindsAnElementWhereAnUpdateOfItsFrameMovedIt) {
    GameObject& button = Element("button", {100, 100, 100, 100});
    button.AddComponent<ui_test::PointerRecorder>().label = "b";
    auto& mover = world.CreateObject("mover").AddComponent<Mover>();
    mover.target = button.GetComponent<engine::RectTransform>();
    mover.to = {600, 600};
    // An event system made after the mover updates after it.
    events->SetEnabled(false);
    world.CreateObject("later events").AddComponent<engine::EventSystem>();
    world.Step();
    // This query leaves a kept walk with the button in its old place; without it there would be no
    // stale answer for the press to run into.
    EXPECT_EQ(HitName({150, 150}), "button");

    mover.armed = true;
    // At this moment nothing lies under the point. The button covers 600 to 700 only once the
    // mover has updated, within the step that also handles the press.
    MouseDown({650, 650});
    world.Step();
    EXPECT_EQ(Journal(), (Entries{"b:Down"}));
}

TEST_F(CanvasWalkTest, AReleaseInThePressFrameSeesWhatThePressHandlerMoved) {
    Element("dodger", {100, 100, 100, 100}).AddComponent<Dodger>().label = "d";
    EXPECT_EQ(HitName({150, 150}), "dodger");
    // Press and release are both queued before the step, so a single frame handles them one after
    // the other.
    MouseDown({150, 150});
    MouseUp({150, 150});
    world.Step();
    // The release still goes to the object that took the press.
    EXPECT_EQ(Journal(), (Entries{"d:Down", "d:Up"}));  // released elsewhere: no click
    EXPECT_EQ(HitName({950, 1850}), "dodger");
}

}  // namespace
