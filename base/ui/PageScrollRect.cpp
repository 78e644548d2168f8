/*
 * Keeps a list of pages read from the content and moves the content so that one of them sits at
 * the scroll area's origin. Buttons, swipes and drag ends all go through SnapTo, which either
 * places the content at once or leaves a destination for Update to glide to. SetCurrentPage is the
 * one place that changes the page number, and it refreshes the indicator and buttons with it.
 * Pages are read at the end of a frame, so the list lags behind the content's children until then.
 */
#include "base/ui/PageScrollRect.h"

#include <algorithm>

#include "base/extensions/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace BaseModule::Tools::UI {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Share of the remaining distance covered per second: a 0.02 s frame covers 5 * 0.02 = 0.1 of what
// is left, so the glide slows as it nears the page.
constexpr float kGlideRate = 5.0f;

}  // namespace

engine::RectTransform* PageScrollRect::Content() const {
    const engine::ScrollRect* scroll = scrollRect.Get();
    return scroll ? scroll->content.Get() : nullptr;
}

void PageScrollRect::Start() {
    StartCoroutine(Begin());
}

engine::Routine PageScrollRect::Begin() {
    // The buttons are followed only after the first read, so a click cannot arrive before the
    // pages are known.
    co_await UpdatePages();
    if (engine::Button* next = nextPageButton.Get())
        _nextClick = next->onClick.Subscribe([this] { NextPage(); });
    if (engine::Button* prev = prevPageButton.Get())
        _prevClick = prev->onClick.Subscribe([this] { PrevPage(); });
    SetCurrentPage(0);
}

engine::Routine PageScrollRect::UpdatePages() {
    // Waiting lets one read take in the children added earlier in the same frame.
    co_await engine::WaitForEndOfFrame{};
    // This still uses the old list, to put the content back on the current page before the pages
    // are read again. The list must not be empty here, or the clamp's upper bound would be -1.
    if (!_pages.empty())
        SnapTo(_pages[static_cast<size_t>(std::clamp(_currentPage, 0, PagesCount() - 1))].Get(),
               false);
    const size_t indicatorsBefore = _paginations.size();
    _pages.clear();
    if (const RectTransform* content = Content())
        for (RectTransform* page :
             Extensions::Extensions::GetAllChildren<RectTransform>(content->transform()))
            _pages.emplace_back(page);
    engine::ToggleGroup* container = paginationContainer.Get();
    const engine::Toggle* indicator = paginationTemplate.Get();
    if (!container || !indicator)
        co_return;
    // Only the missing indicators are made, so several reads in a row, as after repeated AddChild
    // calls, do not duplicate them: with 2 indicators and 5 pages, 3 are added.
    for (size_t i = indicatorsBefore; i < _pages.size(); ++i) {
        engine::Toggle& copy = engine::Instantiate(*indicator, &container->transform());
        copy.SetGroup(container);
        _paginations.emplace_back(copy);
    }
}

void PageScrollRect::AddChild(RectTransform& child) {
    if (RectTransform* content = Content())
        child.transform().SetParent(&content->transform(), true);
    StartCoroutine(UpdatePages());
}

void PageScrollRect::Clear() {
    _pages.clear();
    _paginations.clear();
    if (engine::ToggleGroup* container = paginationContainer.Get())
        Extensions::Extensions::Clear(container->transform());
    if (RectTransform* content = Content())
        Extensions::Extensions::Clear(content->transform());
}

void PageScrollRect::SetCurrentPage(int page) {
    // Without pages the inner max keeps the upper bound at 0; std::clamp is undefined when the
    // upper bound is below the lower one.
    _currentPage = std::clamp(page, 0, std::max(0, PagesCount() - 1));
    if (!_pages.empty() && _paginations.size() == _pages.size())
        if (engine::Toggle* toggle = _paginations[static_cast<size_t>(_currentPage)].Get())
            toggle->SetIsOn(true);
    UpdateButtons();
}

// Of three pages, page 0 shows only next, page 1 both and page 2 only prev. With no pages both are
// hidden, as 0 < -1 is false.
void PageScrollRect::UpdateButtons() {
    if (engine::Button* prev = prevPageButton.Get())
        prev->gameObject().SetActive(_currentPage != 0);
    if (engine::Button* next = nextPageButton.Get())
        next->gameObject().SetActive(_currentPage < PagesCount() - 1);
}

// Also makes the page it finds the current one, or page 0 when there is none; callers rely on that
// side effect. Destroyed pages are skipped, and on equal distances the lower index wins.
std::optional<int> PageScrollRect::FindClosestPage() {
    std::optional<int> closest;
    if (const engine::ScrollRect* scroll = scrollRect.Get()) {
        const Vector3 center = scroll->transform().position();
        float best = 0.0f;
        for (size_t i = 0; i < _pages.size(); ++i) {
            const RectTransform* page = _pages[i].Get();
            if (!page)
                continue;
            const float distance = Vector3::Distance(page->transform().position(), center);
            if (!closest || distance < best) {
                closest = static_cast<int>(i);
                best = distance;
            }
        }
    }
    SetCurrentPage(closest.value_or(0));
    return closest;
}

void PageScrollRect::SnapTo(RectTransform* target, bool smooth) {
    engine::ScrollRect* scroll = scrollRect.Get();
    // Leftover scrolling is stopped even when there is no target, and before the positions are
    // read.
    if (scroll)
        scroll->StopMovement();
    RectTransform* content = Content();
    // Content is null whenever the scroll area is, so this check also covers the use of scroll
    // below.
    if (!target || !content)
        return;
    const engine::Transform& area = scroll->transform();
    const Vector3 contentPoint = area.InverseTransformPoint(content->transform().position());
    const Vector3 targetPoint = area.InverseTransformPoint(target->transform().position());
    // Shifts the content by the page's offset from the area's origin: content at x = -100 with the
    // page at x = 200 goes to -300, which brings the page to 0.
    const Vector2 destination(contentPoint.x - targetPoint.x, contentPoint.y - targetPoint.y);
    _nextPagePosition = destination;
    if (smooth) {
        _movingToPage = true;
        return;
    }
    content->SetAnchoredPosition(destination);
    FindClosestPage();
}

void PageScrollRect::SnapTo(int pageNumber, bool smooth) {
    if (_pages.empty())
        return;
    // The indicator and buttons change right away, even if the content then glides for some
    // frames.
    SetCurrentPage(std::clamp(pageNumber, 0, PagesCount() - 1));
    SnapTo(_pages[static_cast<size_t>(_currentPage)].Get(), smooth);
}

void PageScrollRect::NextPage() {
    // Stepping past the last page is clamped back to it, so the glide then just settles on the
    // same page.
    SetCurrentPage(_currentPage + 1);
    SnapTo(_currentPage, true);
}

void PageScrollRect::PrevPage() {
    SetCurrentPage(_currentPage - 1);
    SnapTo(_currentPage, true);
}

void PageScrollRect::Update() {
    if (!_movingToPage)
        return;
    RectTransform* content = Content();
    if (!content) {
        _movingToPage = false;
        return;
    }
    const Vector2 current = content->anchoredPosition();
    // The cap makes a frame longer than 0.2 s land on the destination instead of passing it.
    const float t = std::min(engine::Time::deltaTime() * kGlideRate, 1.0f);
    Vector2 next = Vector2::Lerp(current, _nextPagePosition, t);
    // Points closer than 0.00001 count as equal. Close to the end a float step can round back
    // to where it was; the glide is over then too.
    const bool stuck = next == current;
    if (stuck || Vector2::Approximately(next, _nextPagePosition)) {
        next = _nextPagePosition;
        _movingToPage = false;
    }
    content->SetAnchoredPosition(next);
}

void PageScrollRect::OnBeginDrag(const engine::PointerEventData& eventData) {
    // A glide still running would overwrite the dragged position in Update.
    _movingToPage = false;
    _swipeStartPoint = eventData.position;
    _swipeStartTime = engine::Time::time();
}

void PageScrollRect::OnDrag(const engine::PointerEventData& /*eventData*/) {
    FindClosestPage();
}

void PageScrollRect::OnEndDrag(const engine::PointerEventData& eventData) {
    const std::optional<int> closest = FindClosestPage();
    // Without a page this passes null, which only stops the scrolling.
    SnapTo(closest ? _pages[static_cast<size_t>(*closest)].Get() : nullptr, true);
    if (engine::Time::time() - _swipeStartTime > swipeDurationTrashHold)
        return;
    const int step = _swipeStartPoint.x > eventData.position.x ? 1 : -1;
    // A quick swipe counts from the page nearest at release, set by FindClosestPage above, and its
    // glide replaces the one just begun. From x = 300 to x = 200 the step is +1.
    SetCurrentPage(_currentPage + step);
    SnapTo(_currentPage, true);
}

}  // namespace BaseModule::Tools::UI
