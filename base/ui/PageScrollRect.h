#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace BaseModule::Tools::UI {

// A scroll area whose content's direct children are pages: a drag snaps to the nearest page
// when it ends, a quick swipe steps one page, the buttons step too and are shown only where
// there is a page to go to, and a row of indicator toggles follows the current page. Put it on
// the scroll area's object so it gets the same drags.
class PageScrollRect : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    PageScrollRect() = default;
    // Editor-set values are copied; pages, indicators and a glide are the copy's own.
    PageScrollRect(const PageScrollRect& other)
        : engine::Behaviour(other),
          engine::IBeginDragHandler(other),
          engine::IDragHandler(other),
          engine::IEndDragHandler(other),
          nextPageButton(other.nextPageButton),
          prevPageButton(other.prevPageButton),
          scrollRect(other.scrollRect),
          paginationContainer(other.paginationContainer),
          paginationTemplate(other.paginationTemplate),
          swipeDurationTrashHold(other.swipeDurationTrashHold) {}

    // Editor-set; all but the scroll area are optional.
    engine::Ref<engine::Button> nextPageButton;
    engine::Ref<engine::Button> prevPageButton;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::ToggleGroup> paginationContainer;
    engine::Ref<engine::Toggle> paginationTemplate;
    // A drag that ends no later than this many seconds after it began is a swipe.
    float swipeDurationTrashHold = 0.2f;

    // Moves the child under the content, keeping its place on screen, and reads the pages
    // again at the end of the frame.
    void AddChild(engine::RectTransform& child);
    // Destroys every page and indicator (at the end of the frame).
    void Clear();
    void SnapTo(int pageNumber, bool smooth);
    void NextPage();
    void PrevPage();

    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;

    // Read-only, for tools and tests.
    int CurrentPage() const { return _currentPage; }
    int PagesCount() const { return static_cast<int>(_pages.size()); }
    bool movingToPage() const { return _movingToPage; }
    const std::vector<engine::Ref<engine::Toggle>>& paginations() const { return _paginations; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetCurrentPage(int page);

    // Reads the pages, then starts following the buttons.
    engine::Routine Begin();
    engine::Routine UpdatePages();
    std::optional<int> FindClosestPage();
    void SnapTo(engine::RectTransform* target, bool smooth);
    void UpdateButtons();
    engine::RectTransform* Content() const;

    float _swipeStartTime = 0.0f;
    engine::Vector2 _swipeStartPoint;
    std::vector<engine::Ref<engine::RectTransform>> _pages;
    int _currentPage = 0;
    bool _movingToPage = false;
    engine::Vector2 _nextPagePosition;
    std::vector<engine::Ref<engine::Toggle>> _paginations;
    engine::Subscription _nextClick;
    engine::Subscription _prevClick;
};

}  // namespace BaseModule::Tools::UI
