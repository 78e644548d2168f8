/*
 * Drives PageScrollRect through its buttons, direct calls and simulated drags, and checks that it
 * comes to rest on a whole page. Build wires a viewport, a strip of pages, two buttons and a row
 * of indicators together and steps once, so it has to run before any other helper. After that a
 * test starts a movement, lets Settle step the world until the glide ends, and compares the
 * position, buttons and indicators through ExpectPage.
 */
#include "base/ui/PageScrollRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using BaseModule::Tools::UI::PageScrollRect;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// A 400 x 200 viewport at (100, 100) over a strip of `pages` pages of its size, with both
// buttons and a row of indicators.
class PageScrollRectTest : public ui_test::UiTest {
protected:
    PageScrollRectTest() {
        dotTemplate = engine::CreateTemplate("Dot");
        RectTransform::Require(*dotTemplate);
        dotTemplate->AddComponent<engine::Toggle>();
    }

    // The strip, buttons and indicator row are made first, because the setup callbacks hand them
    // to the components. The closing step lets PageScrollRect start, so callers find its pages
    // already counted.
    void Build(int pages) {
        GameObject& view = Element("viewport", {100, 100, 400, 200});
        GameObject& strip = Element("content", {0, 0, 400.0f * pages, 200}, &view, false);
        content = strip.GetComponent<RectTransform>();
        for (int i = 0; i < pages; ++i)
            Element("page", {400.0f * i, 0, 400, 200}, &strip);
        scroll = view.AddComponentWith<engine::ScrollRect>([&](engine::ScrollRect& s) {
            s.content = content;
            s.vertical = false;
        });
        next = Element("next", {700, 100, 100, 100}).AddComponent<engine::Button>();
        prev = Element("prev", {700, 300, 100, 100}).AddComponent<engine::Button>();
        dots =
            Element("dots", {100, 20, 400, 40}, nullptr, false).AddComponent<engine::ToggleGroup>();
        paged = view.AddComponentWith<PageScrollRect>([&](PageScrollRect& p) {
            p.scrollRect = scroll;
            p.nextPageButton = next;
            p.prevPageButton = prev;
            p.paginationContainer = dots;
            p.paginationTemplate = dotTemplate->GetComponent<engine::Toggle>();
        });
        world.Step();
    }

    float x() const { return content->anchoredPosition().x; }
    // Steps until the glide is over (at most ten seconds).
    void Settle() {
        for (int frame = 0; frame < 600 && paged->movingToPage(); ++frame)
            world.Step();
        // A failed ASSERT leaves only this helper; the calling test still goes on to its own
        // checks.
        ASSERT_FALSE(paged->movingToPage());
    }
    // Page n rests at x = -400 * n. For page 2 of 3 that means x = -800, the previous button
    // shown, the next one hidden, and only the last indicator on.
    void ExpectPage(int page) const {
        EXPECT_EQ(paged->CurrentPage(), page);
        EXPECT_NEAR(x(), -400.0f * page, 1e-3f);
        EXPECT_EQ(prev->gameObject().activeSelf(), page != 0);
        EXPECT_EQ(next->gameObject().activeSelf(), page < paged->PagesCount() - 1);
        const auto& indicators = paged->paginations();
        ASSERT_EQ(static_cast<int>(indicators.size()), paged->PagesCount());
        for (int i = 0; i < paged->PagesCount(); ++i)
            EXPECT_EQ(indicators[static_cast<size_t>(i)]->isOn(), i == page) << i;
    }

    // Presses at `from`, moves by each of `moves` in its own frame, releases where it ended. The
    // drag begins at the first move, where the pointer is then.
    void Drag(Vector2 from, const std::vector<float>& moves) {
        // The press gets a frame of its own, so the first move is seen as a separate event.
        MouseDown(from);
        world.Step();
        Vector2 at = from;
        for (float dx : moves) {
            at.x += dx;
            MouseMove(at);
            world.Step();
        }
        MouseUp(at);
        world.Step();
    }

    // Owned by the fixture; Build passes on just its toggle as the pattern for the indicators.
    std::unique_ptr<GameObject> dotTemplate;
    engine::Ref<RectTransform> content;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Button> next, prev;
    engine::Ref<engine::ToggleGroup> dots;
    engine::Ref<PageScrollRect> paged;
};

TEST_F(PageScrollRectTest, StartsOnTheFirstPageWithAnIndicatorPerPage) {
    Build(3);
    EXPECT_EQ(paged->PagesCount(), 3);
    ExpectPage(0);
    EXPECT_EQ(dots->transform().childCount(), 3);
}

TEST_F(PageScrollRectTest, TheButtonsStepOnePageAndHideAtTheEnds) {
    Build(3);
    next->Press();
    // The page number changes at once, while the content is still gliding there.
    EXPECT_EQ(paged->CurrentPage(), 1);
    EXPECT_TRUE(paged->movingToPage());
    Settle();
    ExpectPage(1);
    next->Press();
    Settle();
    ExpectPage(2);
    paged->NextPage();  // past the last page
    Settle();
    ExpectPage(2);
    // Page numbers out of range are clamped: -4 becomes 0 and 7 becomes 2. Without animation the
    // page is reached inside the call, so no Settle is needed.
    paged->SnapTo(-4, false);
    ExpectPage(0);
    paged->SnapTo(7, true);
    Settle();
    ExpectPage(2);
}

TEST_F(PageScrollRectTest, WithoutPagesNothingMovesAndBothButtonsHide) {
    Build(0);
    // The calls are repeated over several frames, since a movement could also begin in the step
    // that follows them.
    for (int i = 0; i < 3; ++i) {
        paged->SnapTo(2, true);
        paged->NextPage();
        paged->PrevPage();
        world.Step();
        EXPECT_EQ(paged->CurrentPage(), 0);
        EXPECT_FALSE(paged->movingToPage());
        EXPECT_FALSE(prev->gameObject().activeSelf());
        EXPECT_FALSE(next->gameObject().activeSelf());
        EXPECT_EQ(x(), 0);
    }
}

TEST_F(PageScrollRectTest, SwipesAndDragsEndOnAPage) {
    struct Case {
        const char* what;
        int startPage;
        std::vector<float> moves;
        int expected;
    };
    // The drag begins with the first move; `count` more follow it, a frame each.
    auto moves = [](float first, int count, float each) {
        std::vector<float> out{first};
        out.insert(out.end(), static_cast<size_t>(count), each);
        return out;
    };
    // Thirty moves of about -8.7 make -260. The first only begins the drag, so the content travels
    // about -251, which is past the half page of 200.
    const std::vector<float> slow(30, -260.0f / 30);
    // What counts is the travel after the first move, and for how long. A swipe steps one page on
    // from the nearest: {-20, -120, -120} travels -240, so the nearest is page 1 and the swipe
    // ends on 2. No net travel counts as a step back, as in {30, 10, -10}. With eleven moves after
    // the first the drag is still a swipe; with twelve it is not, and its -60 snaps back to page
    // 0. The slow short drag travels -140, less than half a page, and stays.
    const Case cases[] = {
        {"a swipe to the left steps on", 0, {-20, -20, -20}, 1},
        {"a swipe to the right on the first page stays", 0, {20, 20, 20}, 0},
        {"a swipe to the left on the last page stays", 2, {-20, -20, -20}, 2},
        {"a swipe to the right steps back", 2, {20, 20, 20}, 1},
        {"a swipe past half a page counts from the nearest", 0, {-20, -120, -120}, 2},
        {"back where the drag began counts as a swipe back", 1, {30, 10, -10}, 0},
        {"a drag of just the swipe time is a swipe", 0, moves(-10, 11, -5), 1},
        {"a frame longer it is not", 0, moves(-10, 12, -5), 0},
        {"a slow drag snaps to the nearest page", 0, slow, 1},
        {"a slow short drag snaps back", 1, std::vector<float>(15, -10), 1},
    };
    Build(3);
    for (const Case& c : cases) {
        paged->SnapTo(c.startPage, false);
        world.Step();
        Drag({300, 200}, c.moves);
        Settle();
        SCOPED_TRACE(c.what);
        ExpectPage(c.expected);
        // Speed left over from the drag would carry the content off its page again.
        EXPECT_EQ(scroll->velocity(), Vector2::zero());
    }
}

TEST_F(PageScrollRectTest, AddingAPageDuringAGlideSnapsAtTheEndOfTheFrame) {
    Build(3);
    paged->NextPage();
    world.StepFrames(3);
    ASSERT_TRUE(paged->movingToPage());
    const float gliding = x();
    GameObject& extra = Element("extra page", {900, 900, 400, 200});
    auto& extraRect = *extra.GetComponent<RectTransform>();
    const engine::Vector3 before = extra.transform().position();
    // Reparenting keeps the world position. The snap waits for the end of the frame, so x must not
    // change inside this call.
    paged->AddChild(extraRect);
    EXPECT_EQ(extra.transform().parent(), &content->transform());
    EXPECT_EQ(extra.transform().position(), before);
    EXPECT_EQ(x(), gliding);  // not before the end of the frame
    world.Step();
    // The content jumps to page 1, the target of the glide, instead of finishing the movement.
    EXPECT_FLOAT_EQ(x(), -400);
    EXPECT_EQ(paged->PagesCount(), 4);
    ExpectPage(1);
    // More frames show that the interrupted glide does not resume.
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(x(), -400);
    EXPECT_FALSE(paged->movingToPage());
}

TEST_F(PageScrollRectTest, ClearRemovesEveryPageAndIndicator) {
    Build(3);
    paged->Clear();
    // The counts drop inside the call, but the child objects are checked only after a step.
    EXPECT_EQ(paged->PagesCount(), 0);
    EXPECT_TRUE(paged->paginations().empty());
    world.Step();
    EXPECT_EQ(content->transform().childCount(), 0);
    EXPECT_EQ(dots->transform().childCount(), 0);

    // A page added after Clear must be counted from zero, with a single indicator and none left
    // from before.
    GameObject& page = Element("new page", {0, 0, 400, 200});
    paged->AddChild(*page.GetComponent<RectTransform>());
    world.Step();
    EXPECT_EQ(paged->PagesCount(), 1);
    EXPECT_EQ(paged->paginations().size(), 1u);
}

}  // namespace
