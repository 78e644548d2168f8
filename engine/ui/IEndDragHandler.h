#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer dragging this element was released. Any component may implement it; the event system
// calls it on active, enabled components only.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
