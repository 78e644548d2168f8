#include "engine/ui/UIRaycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::Input;
using engine::Vector2;
using ui_test::UiTest;

struct HitCase {
    Vector2 point;
    const char* expected;  // "" for nothing
};

class UIRaycasterTest : public UiTest {
protected:
    // Two overlapping panels, the later one drawn over the earlier, with children that overlap
    // each other, and elements that must not take hits: inactive, disabled, not a target.
    void BuildPanels() {
        GameObject& a = Element("A", {100, 100, 400, 400});
        Element("A1", {50, 50, 100, 100}, &a);
        Element("A2", {100, 100, 100, 100}, &a);
        GameObject& b = Element("B", {300, 300, 400, 400});
        Element("hidden", {300, 300, 100, 100}, &b).SetActive(false);
        Element("disabled", {20, 20, 50, 50}, &b).GetComponent<Image>()->SetEnabled(false);
        Element("not a target", {100, 100, 100, 100}, &b).GetComponent<Image>()->raycastTarget =
            false;
        GameObject& label = Element("label", {200, 0, 100, 50}, &b, false);
        label.AddComponent<engine::Text>().text = "hi";
    }

    void ExpectHits(const std::vector<HitCase>& cases) {
        for (const HitCase& c : cases)
            EXPECT_EQ(HitName(c.point), c.expected) << "at " << c.point;
    }
};

TEST_F(UIRaycasterTest, TheTopmostActiveTargetWins) {
    BuildPanels();
    ExpectHits({
        {{220, 220}, "A2"},     // overlap of two children: the later sibling
        {{160, 160}, "A1"},     // a child over its parent
        {{120, 120}, "A"},      // the parent alone
        {{350, 350}, "B"},      // the later panel over the earlier; a disabled image is ignored
        {{450, 450}, "B"},      // an image that is not a raycast target lets the hit through
        {{650, 650}, "B"},      // an inactive child is ignored
        {{550, 320}, "label"},  // texts are targets too
        {{300, 300}, "B"},      // lower-left edges belong to the element
        {{299.9f, 299.9f}, "A2"},
        {{700, 700}, ""},  // upper-right edges do not
        {{50, 50}, ""},
        {{-5, 10}, ""},
    });
}

TEST_F(UIRaycasterTest, AllHitsComeTopmostFirst) {
    BuildPanels();
    std::vector<std::string> names;
    for (const auto& hit : events->RaycastAll({220, 220}))
        names.push_back(hit.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A2", "A1", "A"}));
    const auto top = events->Raycast({220, 220});
    ASSERT_TRUE(top.IsValid());
    EXPECT_EQ(top.graphic.Get(), top.gameObject->GetComponent<Image>());
    EXPECT_GT(top.depth, events->RaycastAll({220, 220}).back().depth);
}

TEST_F(UIRaycasterTest, CanvasGroupsCanLetHitsThrough) {
    BuildPanels();
    GameObject& b = canvasObject->transform().Find("B")->gameObject();
    GameObject& pass = Element("pass", {50, 300, 50, 50}, &b);  // screen (350..400, 600..650)
    auto& group = b.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    ExpectHits({{{350, 350}, "A"}, {{650, 650}, ""}, {{360, 610}, ""}});

    auto& own = pass.AddComponent<engine::CanvasGroup>();
    own.ignoreParentGroups = true;
    ExpectHits({{{360, 610}, "pass"}, {{350, 350}, "A"}});

    own.blocksRaycasts = false;
    ExpectHits({{{360, 610}, ""}});

    group.SetEnabled(false);  // only enabled groups count
    own.SetEnabled(false);
    ExpectHits({{{350, 350}, "B"}, {{360, 610}, "pass"}});
}

TEST_F(UIRaycasterTest, AMaskHidesWhatLiesOutsideIt) {
    GameObject& back = Element("back", {0, 0, 1080, 1920});
    GameObject& viewport = Element("viewport", {100, 100, 200, 200}, nullptr, false);
    viewport.AddComponent<engine::RectMask2D>();
    GameObject& content = Element("content", {0, 0, 600, 200}, &viewport);
    Element("item", {400, 50, 50, 50}, &content);  // screen (500..550, 150..200), outside
    (void)back;
    ExpectHits({{{150, 150}, "content"}, {{520, 160}, "back"}, {{350, 150}, "back"}});

    viewport.GetComponent<engine::RectMask2D>()->SetEnabled(false);
    ExpectHits({{{520, 160}, "item"}, {{350, 150}, "content"}});
}

TEST_F(UIRaycasterTest, CanvasesStackBySortingOrder) {
    Element("below", {0, 0, 500, 500});
    GameObject& otherCanvas = world.CreateObject("other canvas");
    auto& other = otherCanvas.AddComponent<engine::Canvas>();
    GameObject& above = otherCanvas.CreateChild("above");
    auto& rect = above.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 200});
    rect.SetAnchoredPosition({0, 0});
    above.AddComponent<Image>();

    ExpectHits({{{100, 100}, "above"}, {{300, 300}, "below"}});  // equal orders: scene order
    other.sortingOrder = -1;
    ExpectHits({{{100, 100}, "below"}});
    other.sortingOrder = 1;
    canvas->sortingOrder = 2;
    ExpectHits({{{100, 100}, "below"}});
    canvas->SetEnabled(false);  // a disabled canvas takes no hits
    ExpectHits({{{100, 100}, "above"}, {{300, 300}, ""}});
    otherCanvas.SetActive(false);
    ExpectHits({{{100, 100}, ""}});
}

TEST_F(UIRaycasterTest, HitsFollowScaleRotationAndTheCanvasScaler) {
    GameObject& spun = Element("spun", {500, 500, 200, 20});
    spun.transform().SetLocalEulerAngles({0, 0, 90});  // pivot at its lower-left corner
    ExpectHits({{{490, 600}, "spun"}, {{600, 510}, ""}});

    GameObject& flat = Element("flat", {100, 100, 100, 100});
    flat.transform().SetLocalScale({0, 1, 1});
    ExpectHits({{{100, 150}, ""}, {{150, 150}, ""}});

    engine::Screen::SetResolution(540, 960);
    canvasObject->AddComponent<engine::CanvasScaler>();  // reference 1080 x 1920: scale 0.5
    flat.transform().SetLocalScale({1, 1, 1});
    ExpectHits({{{60, 60}, "flat"}, {{110, 110}, ""}});
}

TEST_F(UIRaycasterTest, TheEventSystemAnswersWhetherAPointerIsOverTheUi) {
    Element("button", {100, 100, 200, 200});
    Input::PointerMove(150, 150);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    Input::PointerMove(600, 600);
    EXPECT_FALSE(events->IsPointerOverGameObject());

    // The first finger drives the mouse and rests outside; the second rests on the button.
    Input::TouchDown(0, 700, 700);
    Input::TouchDown(1, 150, 150);
    world.Step();
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    EXPECT_FALSE(events->IsPointerOverGameObject(7));
    EXPECT_EQ(engine::EventSystem::current(), events.Get());

    Input::TouchMove(0, 120, 120);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_TRUE(events->IsPointerOverGameObject(engine::PointerEventData::kMousePointerId));
}

}  // namespace
