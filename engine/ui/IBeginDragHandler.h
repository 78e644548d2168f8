#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer pressed on this element has moved past the drag threshold. Any component may
// implement it; the event system calls it on active, enabled components only.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
